// A 64-note chord on the FM engine played the way the live shell plays it: the notes reach the
// processor through the framework's MIDI collector, filled from another thread while an audio
// thread takes blocks of 128 and 64 samples at the pace of a real device, with the editor open
// on the FM page. The chord comes as the voices of a released chord still ring, and sounds in
// every run with every voice the engine has.
#include <gtest/gtest.h>
#include "support/EditorHarness.h"
#include "support/TestSupport.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "ui/editor/PluginEditor.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>
#include <iostream>
#include <limits>
#include <thread>

namespace
{
constexpr double sr = 48000.0;

struct Resultat
{
    double energie = 0.0;   ///< the output's energy over the held chord after its first 20 ms
    int voix = 0;           ///< voices holding a key of the chord at the end of the hold
    /** The audio thread was held back longer than the framework's collector keeps events: it
        keeps those of the last 32 blocks before a late block and drops the older ones, so some
        of the chord's notes (or their releases) may never have reached the processor. */
    bool retenu = false;
};

/** One run: 16 keys struck and released, then, while they ring, the chord's note-ons come from
    a MIDI thread as the audio thread plays; the chord is held `tenue` seconds, then released and
    left to die away. */
Resultat jouerAccord (OndavellProcessor& processor, int bloc, int run, double tenue)
{
    juce::AudioProcessor& p = audioProcessor (processor);
    FmEngine& fmEngine = SoundEngines (processor).fmEngine;
    juce::MidiMessageCollector collecteur;
    collecteur.reset (sr);
    std::atomic<int> blocsJoues { 0 }, etape { 0 };   // 1: play the chord, 2: release it
    std::atomic<bool> fini { false }, accordEnvoye { false };
    Resultat res;
    const int debutAccord = (int) (0.12 * sr) / bloc, blocsTenus = (int) (tenue * sr) / bloc, blocsFin = (int) (0.25 * sr) / bloc;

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
            if (e == 1)
                accordEnvoye = true;
        }
    });

    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, bloc);
        const double msParBloc = 1000.0 * bloc / sr;
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        // The hold lasts `tenue` from the block in which the last of the chord's notes was sent
        // (a busy machine may hold the MIDI thread back), 20 s of blocks at most.
        int finTenue = -1, fin = std::numeric_limits<int>::max();
        const int auPlus = debutAccord + (int) (20.0 * sr) / bloc;
        double precedent = t0;
        for (int i = 0; i < fin && i < auPlus + blocsFin; ++i)
        {
            if (i == debutAccord) etape = 1;
            if (finTenue < 0 && i > debutAccord && (accordEnvoye.load() || i >= auPlus))
            {
                finTenue = i + blocsTenus;
                fin = finTenue + blocsFin;
            }
            if (i == finTenue) etape = 2;
            juce::MidiBuffer m;
            const double maintenant = juce::Time::getMillisecondCounterHiRes();
            if (i >= debutAccord && maintenant - precedent > 30.0 * msParBloc)
                res.retenu = true;
            precedent = maintenant;
            collecteur.removeNextBlockOfMessages (m, bloc);
            if (i == fin - 1 && res.retenu)
                for (int c = 1; c <= 16; ++c)
                    m.addEvent (juce::MidiMessage::allNotesOff (c), bloc - 1);   // releases that may have been dropped
            for (int k = 0; k < 16 && (i == 0 || i == debutAccord - 1); ++k)
                m.addEvent (i == 0 ? juce::MidiMessage::noteOn (1, 100 + k, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, 100 + k), 0);
            b.clear();
            p.processBlock (b, m);
            if (i >= debutAccord + (int) (0.02 * sr) / bloc && (finTenue < 0 || i < finTenue))
                for (int c = 0; c < 2; ++c)
                    for (int j = 0; j < bloc; ++j)
                        res.energie += (double) b.getSample (c, j) * b.getSample (c, j);
            if (i == finTenue - 1)
                for (auto* v : fmEngine.voix)
                    res.voix += v->isActive() && v->getCurrentlyPlayingNote().keyState != juce::MPENote::off ? 1 : 0;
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
    return res;
}
} // namespace

TEST (FmLiveChord, SixtyFourHeldKeysSoundWithEveryVoiceInEveryRun)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    juce::AudioProcessor& p = audioProcessor (h.processor);
    SoundEngines (h.processor).fmEngine.params.set (FmIdx::enabled, 1.0f);
    ASSERT_TRUE (h.editor->getPageOpener().open ("fm"));
    guitest::runFor (50);

    int run = 0, checked = 0;
    for (int bloc : { 128, 64 })
    {
        p.releaseResources();
        p.setRateAndBufferSizeDetails (sr, bloc);
        p.prepareToPlay (sr, bloc);
        for (int i = 0; i < 10; ++i, ++run)
        {
            SCOPED_TRACE ("blocks of " + std::to_string (bloc) + ", run " + std::to_string (run));
            // A run whose audio thread the machine held back past the collector's memory proves
            // nothing about the engine: it is played again, up to four times.
            auto r = jouerAccord (h.processor, bloc, run, 0.15);
            for (int encore = 0; r.retenu && encore < 4; ++encore)
                r = jouerAccord (h.processor, bloc, run, 0.15);
            if (r.retenu)
            {
                std::cout << "the machine held the audio thread back in every try of this run\n";
                continue;
            }
            ++checked;
            EXPECT_GT (r.energie, 1.0e-3) << "the chord came out silent";
            EXPECT_EQ (r.voix, FmEngine::nombreVoix) << "voices holding the chord's keys";
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "the machine held the audio thread back in every try of every run: nothing was checked";
}
