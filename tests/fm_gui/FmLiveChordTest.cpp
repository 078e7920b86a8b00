// A 64-note chord on the FM engine played the way the live shell plays it: the notes reach the
// processor through the framework's MIDI collector, filled from another thread while an audio
// thread takes blocks of 128 and 64 samples at the pace of a real device, with the editor open
// on the FM page. The chord sounds in every run.
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "instrument/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>
#include <thread>

namespace
{
constexpr double sr = 48000.0;

/** One run: the chord's note-ons come from a MIDI thread while the audio thread plays; the chord
    is held `tenue` seconds, then released and left to die away. Returns the output's energy
    over the held part after its first 20 ms. */
double jouerAccord (OndavellProcessor& p, int bloc, int run, double tenue)
{
    juce::MidiMessageCollector collecteur;
    collecteur.reset (sr);
    std::atomic<int> blocsJoues { 0 }, etape { 0 };   // 1: play the chord, 2: release it
    std::atomic<bool> fini { false };
    double energie = 0.0;
    const int debutAccord = 8, blocsTenus = (int) (tenue * sr) / bloc, blocsFin = (int) (0.25 * sr) / bloc;

    std::thread midi ([&] {
        for (int e = 1; e <= 2; ++e)
        {
            while (etape.load() < e && ! fini.load())
                std::this_thread::sleep_for (std::chrono::microseconds (100));
            // The notes go in small bursts, as a device driver hands them over, so they land at
            // different offsets and in different blocks from one run to the next.
            for (int k = 0; k < 64; ++k)
            {
                const int touche = 30 + k;
                auto m = e == 1 ? juce::MidiMessage::noteOn (1, touche, (juce::uint8) (70 + (k * 7 + run) % 40))
                                : juce::MidiMessage::noteOff (1, touche);
                m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
                collecteur.addMessageToQueue (m);
                if ((k + run) % 9 == 8)
                    std::this_thread::sleep_for (std::chrono::microseconds (150 + 90 * (run % 5)));
            }
        }
    });

    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, bloc);
        const double msParBloc = 1000.0 * bloc / sr;
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        const int total = debutAccord + blocsTenus + blocsFin;
        for (int i = 0; i < total; ++i)
        {
            if (i == debutAccord) etape = 1;
            if (i == debutAccord + blocsTenus) etape = 2;
            juce::MidiBuffer m;
            collecteur.removeNextBlockOfMessages (m, bloc);
            b.clear();
            p.processBlock (b, m);
            if (i >= debutAccord + (int) (0.02 * sr) / bloc && i < debutAccord + blocsTenus)
                for (int c = 0; c < 2; ++c)
                    for (int j = 0; j < bloc; ++j)
                        energie += (double) b.getSample (c, j) * b.getSample (c, j);
            blocsJoues = i + 1;
            // At the device's pace: the next block starts one period after this one was due.
            while (juce::Time::getMillisecondCounterHiRes() - t0 < (i + 1) * msParBloc)
                std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
        fini = true;
    });

    // The message thread keeps the editor running meanwhile.
    EXPECT_TRUE (guitest::waitFor ("the audio thread played every block", [&] { return fini.load(); }, 60000));
    audio.join();
    midi.join();
    return energie;
}
} // namespace

TEST (FmLiveChord, SixtyFourHeldKeysSoundInEveryRun)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    auto& p = h.processor;
    p.fmEngine.params.set (FmIdx::enabled, 1.0f);
    ASSERT_TRUE (h.editor->afficherPage ("fm"));
    guitest::runFor (50);

    int run = 0;
    for (int bloc : { 128, 64 })
    {
        p.releaseResources();
        p.setRateAndBufferSizeDetails (sr, bloc);
        p.prepareToPlay (sr, bloc);
        for (int r = 0; r < 10; ++r, ++run)
        {
            SCOPED_TRACE ("blocks of " + std::to_string (bloc) + ", run " + std::to_string (run));
            const double e = jouerAccord (p, bloc, run, 0.15);
            EXPECT_GT (e, 1.0e-3) << "the chord came out silent";
        }
    }
}
