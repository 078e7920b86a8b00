// Preset loads and factory patterns applied from another thread while the audio thread arpeggiates.
#include "ArpTestRig.h"
#include "sequencing/ArpPresetFile.h"
#include "sequencing/ArpPresets.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

// The editor thread rewrites the settings in place while this thread plays from the same object,
// so the checks at the end are on ranges that hold for every preset, not on exact notes.
TEST (ArpConcurrency, PresetLoadsWhileArpeggiating)
{
    auto dir = testsupport::testHome().getChildFile ("arp-threads");
    dir.createDirectory();
    std::vector<juce::File> files;
    for (int p = 0; p < ArpPresets::numFactory; ++p)
    {
        ArpData d;
        ArpPresets::factory()[(size_t) p].apply (d);
        // Cycles through 1 to 4 octaves, so successive loads also change the pattern length.
        d.octaves = 1 + p % 4;
        files.push_back (ArpPresetFile::save (d, dir.getChildFile ("p" + juce::String (p))));
        ASSERT_NE (files.back(), juce::File());
    }

    arptest::Rig r (48000.0);
    r.data.synced = true;
    // 32 keys from 30 to 92 on channels 2 to 16. Channel 1 is left out, so a note-on there could
    // not have come from a held key.
    for (int i = 0; i < 32; ++i)
        r.input.push_back (arptest::on (0, 30 + 2 * i, 2 + i % 15));

    std::atomic<bool> stop { false };
    std::atomic<int> loads { 0 };
    std::thread editor ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
        {
            const auto k = (size_t) (i % ArpPresets::numFactory);
            // Even rounds apply a factory pattern from memory and odd ones read a file, so both
            // ways of changing the settings meet the playing.
            if (i % 2 == 0)
                ArpPresets::factory()[k].apply (r.data);
            else
                ArpPresetFile::load (files[k], r.data);
            r.data.syncDiv = i % 2;   // short steps, so the audio side steps often
            loads.fetch_add (1);
        }
    });
    // Plays for 1.5 s and at least 50 loads; a stalled editor thread ends the run at the bound.
    const auto start = juce::Time::getMillisecondCounter();
    const auto elapsed = [start] { return (int) (juce::Time::getMillisecondCounter() - start); };
    constexpr int boundMs = 120000;
    while ((elapsed() < 1500 || loads.load() < 50) && elapsed() < boundMs)
        r.run (1);
    stop = true;
    // Joined before the results are read and before `r`, which the thread uses by reference, goes
    // away.
    editor.join();
    EXPECT_GE (loads.load(), 50) << testsupport::timedOut ("50 preset loads beside the playing", boundMs);

    EXPECT_GT (r.count (true), 100);
    for (const auto& e : r.out)
        if (e.message.isNoteOn())
        {
            EXPECT_GE (e.message.getVelocity(), 1);
            EXPECT_GE (e.message.getChannel(), 2);
        }
    EXPECT_LE (r.engine.patternLength(), ArpeggiatorEngine::maxPattern);
}
