// Model presets loaded, reset and knobs moved on this thread while another thread renders: the
// audio thread allocates nothing after its warm-up and its output stays finite.
#include "engines/fm/FmParams.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/PluginProcessor.h"
#include "instrument/operations/PhysicalPresets.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

TEST (PhysicalPresetsWhilePlaying, LoadsAndKnobMovesNeitherAllocateOnTheAudioThreadNorBreakTheOutput)
{
    OndavellProcessor p;
    for (size_t i = 0; i < 4; ++i)
    {
        p.moogActive[i] = false;
        p.layerActive[i] = false;
        p.layerPhysModel[i] = (int) i;
    }
    p.fmEngine.params.set (FmIdx::enabled, 0.0f);
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    p.modelShown = 0;
    p.physiqueEngines[0].params.set (PhysIdx::enabled, 1.0f);

    juce::File objects, ePiano;
    ASSERT_TRUE (PhysicalPresets::save (p, "Objects While Playing", {}, &objects).wasOk());
    p.physEditLayer = 1;
    p.modelShown = 1;
    p.physiqueEngines[1].params.set (PhysIdx::enabled, 1.0f);
    ASSERT_TRUE (PhysicalPresets::save (p, "EPiano While Playing", {}, &ePiano).wasOk());

    std::atomic<bool> warm { false }, stop { false }, finite { true };
    std::atomic<long> allocations { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> b (2, 512);
        for (int i = 0; ! stop.load(); ++i)
        {
            juce::MidiBuffer m;
            if (i % 8 == 0)
                m.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 40 + i % 40, (juce::uint8) 100), 0);
            if (i % 8 == 4)
                m.addEvent (juce::MidiMessage::noteOff (2 + (i - 4) % 15, 40 + (i - 4) % 40), 0);
            b.clear();
            if (i < 40)
                p.processBlock (b, m);
            else
            {
                warm = true;
                testsupport::ScopedAllocationCount counter;
                p.processBlock (b, m);
                allocations += counter.count();
            }
            if (! testsupport::allFinite (b))
                finite = false;
        }
    });
    while (! warm.load())
        std::this_thread::yield();
    for (int k = 0; k < 30; ++k)
    {
        p.physEditLayer = k % 2;
        p.modelShown = k % 2;
        ASSERT_TRUE (PhysicalPresets::load (p, k % 3 == 0 ? ePiano : objects, {}).wasOk());
        auto& e = PhysicalPresets::shownEngine (p);
        for (int j = 0; j < 20; ++j)
            e.params.set (PhysIdx::outLevel, -12.0f + (float) ((k + j) % 12));
        if (k % 10 == 9)
            PhysicalPresets::reset (p);
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
    }
    stop = true;
    audio.join();
    EXPECT_TRUE (finite.load());
    EXPECT_EQ (allocations.load(), 0);
}
