// The undo history ticks, steps back and forth and applies whole states while another thread
// renders notes and the MOD page's envelope and LFO records are edited: the output stays finite
// and every step lands. Run under the thread sanitizer (scripts/sanitize.sh thread instrument)
// this is the check that the snapshot copies of those records race with nothing the audio reads.
#include "instrument/InstrumentService.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "state/history/HistoriqueEdition.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
bool runUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    return testsupport::waitUntil (condition, timeoutMs, testsupport::WhileWaiting::runMessages);
}
} // namespace

TEST (HistoryWhilePlaying, SnapshotsAndStepsWhileNotesPlayAndTheModulationRecordsChange)
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);
    InstrumentService service { *owned };
    const ModulationRecords records (*owned);

    double now = 0;
    HistoriqueEdition history;
    history.horloge = [&now] { return now; };
    history.identite = [] { return juce::File(); };
    history.fournirPhoto = [&service] { return service.getHistorySnapshot(); };
    history.appliquer = [&service] (const juce::XmlElement& xml, std::function<void()> done)
    {
        service.applyHistorySnapshot (xml, std::move (done));
    };

    std::atomic<bool> stop { false }, finite { true };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> b (2, 256);
        for (int i = 0; ! stop.load(); ++i)
        {
            juce::MidiBuffer m;
            if (i % 6 == 0)
                m.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 48 + i % 24, (juce::uint8) 100), 0);
            if (i % 6 == 3)
                m.addEvent (juce::MidiMessage::noteOff (2 + (i - 3) % 15, 48 + (i - 3) % 24), 0);
            b.clear();
            p.processBlock (b, m);
            if (! testsupport::allFinite (b))
                finite = false;
            ++blocks;
        }
    });

    auto tick = [&] (double ms)
    {
        now += ms;
        history.tic();
    };

    for (int round = 0; round < 24; ++round)
    {
        // The MOD page's knobs, as a drag writes them.
        auto& env = records.modEnvs[(size_t) (round % 4)];
        env.attack = 0.01f + 0.02f * (float) round;
        env.sustain = (float) (round % 5) / 4.0f;
        auto& lfo = records.modLfos[(size_t) (round % 4)];
        lfo.rate = 0.5f + (float) round;
        lfo.wave = round % 6;
        history.gesteTermine();
        for (int t = 0; t < 4; ++t)
            tick (100);
        if (round % 6 == 5)
        {
            history.aller (-1);
            tick (200);
            ASSERT_TRUE (runUntil ([&] { history.tic(); return ! history.enAttente(); }));
            history.aller (+1);
            tick (200);
            ASSERT_TRUE (runUntil ([&] { history.tic(); return ! history.enAttente(); }));
        }
    }
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_TRUE (finite.load());
    EXPECT_GE (history.getSize(), 2);
    EXPECT_EQ (history.getPosition(), history.getSize() - 1);
}
