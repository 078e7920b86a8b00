// Slot rows edited while another thread plays the chain: every type chosen in turn through the
// row, knobs and toggles moved, the output stays finite and nothing on the audio side allocates.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "effects/FxSlotChain.h"
#include "ui/effects/FxSlotRowEditor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <thread>

// One thread plays noise through the chain in 256-sample blocks while the test thread edits three
// rows bound to the chain's first three slots. The two sides share the chain and a few atomics:
// the block count paces the edits, and the counts of bad samples and allocations are judged after
// the join.
TEST (RowWhilePlaying, EveryTypeChosenWhileTheChainRuns)
{
    FxSlotChain chain;
    chain.prepare (48000.0, 256);
    std::vector<std::unique_ptr<FxSlotRowEditor>> rows;
    for (int i = 0; i < 3; ++i)
    {
        chain.slots[(size_t) i].enabled.store (true);
        rows.push_back (std::make_unique<FxSlotRowEditor> (i, chain.slots[(size_t) i]));
        rows.back()->setSize (1000, 72);
    }

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, notFinite { 0 };
    std::atomic<long> allocations { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::Random random (7);
        for (int b = 0; ! stop.load(); ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
            {
                // The counter's scope covers processBlock alone, so the noise fill and the finite
                // check are not counted.
                testsupport::ScopedAllocationCount count;
                chain.processBlock (buffer);
                // Blocks 0 to 8 are left out as warm-up; counting begins with the tenth.
                if (b > 8)
                    allocations += count.count();
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        ++notFinite;
            ++blocks;
        }
    });

    juce::Random random (3);
    bool audioRuns = true;
    for (int type = 0; type <= 43 && audioRuns; ++type)
        for (size_t r = 0; r < rows.size() && audioRuns; ++r)
        {
            auto& row = *rows[r];
            // Ids run from 1 to 44, and each row meets all of them in a different order. At type 0
            // the rows take ids 1, 16 and 31; at type 43, row 2 wraps to (43 + 30) % 44 + 1 = 30.
            row.typeCombo.setSelectedId ((type + (int) r * 15) % 44 + 1, juce::sendNotificationSync);
            for (auto& k : row.knobSet.knobs)
                if (k.isVisible())
                    k.setValue (k.getMinimum() + random.nextDouble() * (k.getMaximum() - k.getMinimum()), juce::sendNotificationSync);
            row.knobSet.mixKnob.setValue (random.nextDouble(), juce::sendNotificationSync);
            row.syncButton.setToggleState (random.nextBool(), juce::sendNotificationSync);
            chain.syncBuiltEffects();
            // One block may already be under way when the edit lands, so only the second one to
            // finish is certain to have started after it.
            const int until = blocks.load() + 2;
            const auto waited = testsupport::waitFor ("two audio blocks after the change", [&] { return blocks.load() >= until; });
            EXPECT_TRUE (waited);
            // A timeout ends both loops instead of returning, because destroying a std::thread
            // that has not been joined terminates the process.
            audioRuns = (bool) waited;
        }
    stop.store (true);
    audio.join();

    EXPECT_EQ (notFinite.load(), 0);
    EXPECT_EQ (allocations.load(), 0) << "the audio thread allocated";
    // 44 types on 3 rows make 132 waits of at least two blocks each, so a full run passes 264.
    EXPECT_GT (blocks.load(), 100);
}
