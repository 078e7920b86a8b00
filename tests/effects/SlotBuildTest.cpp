// Slots build only the effects they need: prepare builds the small effects on the slot's shared
// memory and the effect of the type the slot holds, the hand-over builds
// the effect of a type a slot is switched to, and the audio thread takes it without allocating and
// plays it as a slot built with that type from the start.
#include "FxTestRig.h"
#include "effects/FxEffectRegistry.h"
#include <gtest/gtest.h>
#include <thread>

using namespace fxtest;

namespace
{
std::vector<int> slotResidentTypes()
{
    std::vector<int> types;
    for (int t = 1; t < kFxSlotTypeCount; ++t)
        if (FxEffectRegistry::get (t).home == FxEffectHome::slot && FxEffectRegistry::get (t).createInSlot != nullptr)
            types.push_back (t);
    return types;
}

void setSlot (FxSlotChain& chain, int type)
{
    auto& s = chain.slots[0];
    s.type = type;
    s.enabled = true;
    s.mix = 0.7f;
    s.knobMod0.lfo[0] = 0.3f;
}

/** Renders the same noise through both chains in 256-sample blocks; the largest difference. */
float largestDifference (FxSlotChain& a, FxSlotChain& b, int blocks, unsigned seed)
{
    float worst = 0.0f;
    for (int k = 0; k < blocks; ++k)
    {
        auto x = noise (2, 256, 0.5f, seed + (unsigned) k);
        auto y = x;
        a.context.lfo[0] = b.context.lfo[0] = (float) (k % 5) * 0.5f - 1.0f;
        a.processBlock (x);
        b.processBlock (y);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                worst = std::max (worst, std::abs (x.getSample (c, i) - y.getSample (c, i)));
    }
    return worst;
}
} // namespace

TEST (SlotBuild, PrepareBuildsOnlyTheEffectOfEachSlotsType)
{
    FxSlotChain chain;
    chain.slots[2].type = (int) FxSlotType::Compressor;
    chain.slots[5].type = (int) FxSlotType::Reverb;
    chain.prepare (48000.0, 256);
    for (int j = 0; j < FxSlotChain::numSlots; ++j)
        for (int t : slotResidentTypes())
        {
            const bool expected = FxEffectRegistry::get (t).sharesSlotMemory
                                  || (j == 2 && t == (int) FxSlotType::Compressor) || (j == 5 && t == (int) FxSlotType::Reverb);
            EXPECT_EQ (chain.dsp[(size_t) j].latestSlotEffect (t) != nullptr, expected) << "slot " << j << " type " << t;
        }
    juce::String why;
    chain.slots[0].type = (int) FxSlotType::Phaser;
    EXPECT_FALSE (chain.builtEffectsInUse (why));
    EXPECT_TRUE (why.contains ("slot 1") && why.contains ("not built yet")) << why;
    chain.syncBuiltEffects();
    EXPECT_NE (chain.dsp[0].latestSlotEffect ((int) FxSlotType::Phaser), nullptr);
    EXPECT_TRUE (chain.builtEffectsInUse (why)) << why;
    EXPECT_EQ (chain.dsp[0].latestSlotEffect ((int) FxSlotType::Compressor), nullptr);
    EXPECT_NE (chain.dsp[0].latestSlotEffect ((int) FxSlotType::GuitarAmp), nullptr) << "effects on the shared memory are always built";
}

TEST (SlotBuild, ATypeChosenLaterSoundsAsOneBuiltFromTheStart)
{
    // From an empty slot, and from another type after a reset, for every slot-resident type.
    for (int t : slotResidentTypes())
        for (int from : { 0, (int) FxSlotType::Delay, (int) FxSlotType::Chorus, (int) FxSlotType::Compressor })
        {
            FxSlotChain fromStart, later;
            setSlot (fromStart, t);
            fromStart.prepare (48000.0, 256);
            setSlot (later, from);
            later.prepare (48000.0, 256);
            auto warm = noise (2, 256, 0.5f, 99);
            for (int k = 0; k < 4; ++k)
                later.processBlock (warm);
            setSlot (later, t);
            if (from != 0)
                later.reset();
            later.syncBuiltEffects();
            ASSERT_NE (later.dsp[0].latestSlotEffect (t), nullptr);
            EXPECT_EQ (largestDifference (fromStart, later, 24, 7), 0.0f) << "type " << t << " after " << from;
        }
}

TEST (SlotBuild, UntilItsEffectIsBuiltASwitchedSlotPassesAudioThrough)
{
    FxSlotChain chain;
    chain.prepare (48000.0, 256);
    setSlot (chain, (int) FxSlotType::Reverb);
    const auto in = noise (2, 256, 0.5f, 3);
    auto b = in;
    chain.processBlock (b);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (std::memcmp (b.getReadPointer (c), in.getReadPointer (c), sizeof (float) * 256), 0);
    chain.syncBuiltEffects();
    b = in;
    chain.processBlock (b);
    EXPECT_GT (rmsOf (b, 0, 0, 256) / rmsOf (in, 0, 0, 256), 0.0);
    EXPECT_FALSE (std::memcmp (b.getReadPointer (0), in.getReadPointer (0), sizeof (float) * 256) == 0);
}

TEST (SlotBuild, TypesChangedWhileAudioRunsNeverAllocateOnTheAudioThread)
{
    // The audio thread counts its own allocations while the message side switches every slot
    // through every type (slot-resident and built) and runs the hand-over after each change.
    FxSlotChain chain;
    chain.prepare (48000.0, 128);
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<long> allocations { -1 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, 128);
        auto in = noise (2, 128, 0.3f, 5);
        b.makeCopyOf (in);
        chain.processBlock (b);   // warm-up: the first block takes the prepared state
        testsupport::ScopedAllocationCount count;
        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                b.copyFrom (c, 0, in, c, 0, 128);
            chain.processBlock (b);
            ++blocks;
        }
        allocations = count.count();
    });
    bool audioRuns = true;
    for (int round = 0; round < 2 && audioRuns; ++round)
        for (int t = 1; t < kFxSlotTypeCount && audioRuns; ++t)
        {
            for (int j = 0; j < FxSlotChain::numSlots; ++j)
            {
                auto& s = chain.slots[(size_t) j];
                s.type = (t + j * 5) % kFxSlotTypeCount;
                s.enabled = true;
                s.mix = 0.5f;
            }
            chain.syncBuiltEffects();
            const int seen = blocks.load();
            const auto waited = testsupport::waitFor ("three audio blocks after the change", [&] { return blocks.load() >= seen + 3; });
            EXPECT_TRUE (waited);
            audioRuns = (bool) waited;
        }
    stop = true;
    audio.join();
    EXPECT_EQ (allocations.load(), 0);
    for (auto& s : chain.slots) s.type = 0;
    chain.syncBuiltEffects();
}
