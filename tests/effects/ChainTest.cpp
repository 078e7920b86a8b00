// The chain and the slot frame: transparency, latency, block splitting, mix smoothing,
// modulation slews, reset requests and the hand-over of objects built on the message thread.
#include "FxTestRig.h"
#include "effects/FxEffectRegistry.h"
#include "effects/FxSlotParams.h"
#include <gtest/gtest.h>
#include <set>

using namespace fxtest;

namespace
{
bool bitEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST (Chain, EmptyBypassedAndNotYetBuiltSlotsAreBitTransparent)
{
    const auto in = noise (2, 4096, 0.8f);
    {
        Rig rig;
        auto b = in;
        rig.run (b);
        EXPECT_TRUE (bitEqual (b, in)) << "all slots empty";
        for (auto& c : rig.chain.slotCostMs) EXPECT_EQ (c.load(), 0.0f);
    }
    for (int type = 1; type < kFxSlotTypeCount; ++type)
    {
        Rig rig;
        for (int j = 0; j < FxSlotChain::numSlots; ++j)
        {
            rig.slot (type, 0.5f, j);
            rig.chain.slots[(size_t) j].enabled = false;
        }
        auto b = in;
        rig.run (b);
        EXPECT_TRUE (bitEqual (b, in)) << "bypassed type " << type;
        if (! FxEffectRegistry::isAvailable (type))
        {
            for (int j = 0; j < FxSlotChain::numSlots; ++j) rig.chain.slots[(size_t) j].enabled = true;
            rig.chain.syncBuiltEffects();
            auto c = in;
            rig.run (c);
            EXPECT_TRUE (bitEqual (c, in)) << "type without code yet " << type;
        }
    }
    {
        FxSlotChain unprepared;
        unprepared.slots[0].type = (int) FxSlotType::Delay;
        unprepared.slots[0].enabled = true;
        auto b = in;
        unprepared.processBlock (b);
        EXPECT_TRUE (bitEqual (b, in)) << "not prepared";
    }
}

TEST (Chain, SlotsWalkEightDistinctRecordsInIndexOrderAndPlayTheIndexedOne)
{
    Rig rig;
    auto& slots = rig.chain.slots;
    std::set<const FxSlotParams*> seen;
    size_t j = 0;
    for (auto& s : slots)
    {
        ASSERT_LT (j, slots.size());
        EXPECT_EQ (&s, &slots[j]) << j;
        seen.insert (&s);
        ++j;
    }
    EXPECT_EQ (j, (size_t) FxSlotChain::numSlots);
    EXPECT_EQ (seen.size(), (size_t) FxSlotChain::numSlots);
    const auto& fixed = slots;
    j = 0;
    for (const auto& s : fixed)
        EXPECT_EQ (&s, &fixed[j++]);

    // What is written through the index is what that slot's frame plays: a muted utility in the
    // last slot fades the chain out (a 5 ms fade, over long before the end of the buffer).
    auto& last = rig.slot (22, 1.0f, FxSlotChain::numSlots - 1);
    last.utMute = true;
    rig.chain.syncBuiltEffects();
    auto b = noise (2, 8192, 0.5f);
    rig.run (b);
    EXPECT_GT (b.getMagnitude (0, 16), 0.1f);
    EXPECT_LT (b.getMagnitude (7168, 1024), 1.0e-6f);
}

TEST (Chain, LatencyReportMatchesTheMeasuredDelayOfAnImpulse)
{
    Rig rig;
    const int types[] = { (int) FxSlotType::Filter, (int) FxSlotType::Compressor, (int) FxSlotType::StereoWidth,
                          (int) FxSlotType::Distortion, (int) FxSlotType::Multiband, (int) FxSlotType::Limiter,
                          (int) FxSlotType::ZavAV, (int) FxSlotType::ConvReverb };
    for (int j = 0; j < 8; ++j)
        rig.slot (types[j], 1.0f, j);
    rig.chain.slots[0].filtCutoff = 20000.0f;
    rig.chain.slots[3].distDrive = 0.0f;
    rig.chain.slots[3].distTone = 1.0f;
    auto b = impulse (2, 2048, 100, 0.5f);
    rig.run (b);
    EXPECT_EQ (argMaxAbs (b, 0) - 100, rig.chain.latence());
    EXPECT_EQ (rig.chain.latence(), 0);
}

TEST (Chain, LongBlocksAreSplitIntoPreparedSizes)
{
    // A block longer than prepared gives the same result as the same audio in prepared blocks.
    const auto in = noise (2, 3000, 0.5f);
    auto setUp = [] (Rig& r) {
        r.slot ((int) FxSlotType::Delay, 0.5f, 0).delayMs = 20.0f;
        r.slot ((int) FxSlotType::Chorus, 0.5f, 1);
        r.slot ((int) FxSlotType::PitchShift, 0.5f, 2);
        r.slot ((int) FxSlotType::Compressor, 1.0f, 3);
    };
    Rig whole (48000.0, 64), pieces (48000.0, 64);
    setUp (whole);
    setUp (pieces);
    auto a = in, b = in;
    whole.chain.processBlock (a);
    pieces.run (b);
    EXPECT_TRUE (bitEqual (a, b));
}

// The frame's crossfade: the dry share is 1 - mix and the wet share is mix, with no loudness
// law on top. A 0.5 impulse comes out at 0.5 x (1 - mix) before the effect has answered, and a
// Delay's first echo (no feedback) at 0.5 x mix.
TEST (Frame, DryShareIsOneMinusMixAndWetShareIsMix)
{
    struct Case { FxSlotType type; float mix; };
    for (const auto& c : { Case { FxSlotType::Delay, 0.0f }, Case { FxSlotType::Delay, 0.5f }, Case { FxSlotType::Delay, 1.0f },
                           Case { FxSlotType::Chorus, 0.0f }, Case { FxSlotType::Chorus, 0.5f }, Case { FxSlotType::Chorus, 1.0f },
                           Case { FxSlotType::PitchShift, 0.0f }, Case { FxSlotType::PitchShift, 0.5f },
                           Case { FxSlotType::PitchShift, 1.0f } })
    {
        Rig rig;
        auto& s = rig.slot ((int) c.type, c.mix);
        s.delayMs = 10.0f;   // 480 samples
        s.delayFb = 0.0f;
        auto b = impulse (2, 1024, 0, 0.5f);
        rig.run (b);
        const auto name = juce::String ((int) c.type) + " at mix " + juce::String (c.mix, 2);
        EXPECT_FLOAT_EQ (b.getSample (0, 0), 0.5f * (1.0f - c.mix)) << name;
        EXPECT_FLOAT_EQ (b.getSample (1, 0), 0.5f * (1.0f - c.mix)) << name;
        if (c.type == FxSlotType::Delay)
            EXPECT_FLOAT_EQ (b.getSample (0, 480), 0.5f * c.mix) << name;
    }
}

TEST (Frame, MixStartsWithoutRampAndMovesAtMostEightPerSecond)
{
    for (int block : { 32, 1024 })
    {
        Rig rig (48000.0, block);
        auto& s = rig.slot ((int) FxSlotType::Delay, 0.25f);
        s.delayMs = 2000.0f;
        s.delayFb = 0.0f;
        // Constant 1 in, nothing has come out of the delay yet: the output is the dry share.
        juce::AudioBuffer<float> b (1, 48000);
        for (int i = 0; i < 48000; ++i) b.setSample (0, i, 1.0f);
        juce::AudioBuffer<float> first (b.getArrayOfWritePointers(), 1, 0, block);
        rig.chain.processBlock (first);
        EXPECT_NEAR (b.getSample (0, 0), 0.75f, 1e-6f) << "first block takes the mix at once";
        s.mix = 1.0f;
        juce::AudioBuffer<float> rest (b.getArrayOfWritePointers(), 1, block, 48000 - block);
        for (int pos = 0; pos < rest.getNumSamples(); pos += block)
        {
            juce::AudioBuffer<float> v (rest.getArrayOfWritePointers(), 1, pos, std::min (block, rest.getNumSamples() - pos));
            rig.chain.processBlock (v);
        }
        // 0.75 of travel at 8 per second takes at least 94 ms.
        EXPECT_GT (b.getSample (0, block + (int) (0.085 * 48000)), 0.0f) << block;
        EXPECT_LT (b.getSample (0, 24000), 1e-3f) << block;
    }
}

TEST (Frame, KnobModulationRisesWithItsSlewAndFallsAtOnce)
{
    Rig rig (48000.0, 480);   // 10 ms blocks
    auto& s = rig.slot ((int) FxSlotType::StereoWidth);
    s.widthAmount = 0.0f;
    s.knobMod0.lfo[0] = 1.0f;
    s.knobMod0.slewRise = 100.0f;
    auto widthAfterBlock = [&rig] {
        juce::AudioBuffer<float> b (2, 480);
        for (int i = 0; i < 480; ++i) { b.setSample (0, i, 1.0f); b.setSample (1, i, 0.0f); }
        rig.chain.processBlock (b);
        return b.getSample (0, 0) * 2.0f - 1.0f;   // L = 0.5 + 0.5 x width
    };
    EXPECT_NEAR (widthAfterBlock(), 0.0f, 1e-6f);
    rig.chain.context.lfo[0] = 1.0f;
    EXPECT_NEAR (widthAfterBlock(), 1.0f - std::exp (-0.1f), 1e-4f);
    for (int i = 0; i < 9; ++i) widthAfterBlock();
    EXPECT_NEAR (widthAfterBlock(), 1.0f - std::exp (-1.1f), 1e-3f);
    rig.chain.context.lfo[0] = 0.0f;
    EXPECT_NEAR (widthAfterBlock(), 0.0f, 1e-6f);
}

TEST (Frame, ResetRequestIsCarriedOutByTheNextBlock)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Delay, 1.0f);
    s.delayMs = 100.0f;
    s.delayFb = 0.0f;
    auto b = impulse (2, 2400);
    rig.run (b);   // the impulse sits in the line, 2400 samples from coming out
    rig.chain.reset();
    juce::AudioBuffer<float> later (2, 4800);
    later.clear();
    rig.run (later);
    EXPECT_EQ (peakAbsAll (later), 0.0f);
}

namespace
{
/** A stand-in for an object built on the message thread: a gain that counts its live copies. */
struct CountedGain final : FxEffect
{
    CountedGain (float g, int m, std::atomic<int>& a) : gain (g), mode (m), alive (a) { ++alive; }
    ~CountedGain() override { --alive; }
    void reset() noexcept override {}
    void process (FxBlockContext& b) noexcept override
    {
        for (int i = 0; i < b.n; ++i) b.left[i] *= gain;
        if (b.right != nullptr) for (int i = 0; i < b.n; ++i) b.right[i] *= gain;
    }
    bool matches (const FxSlotParams& p) const override { return p.csMode.load() == mode; }
    float gain;
    int mode;
    std::atomic<int>& alive;
};
} // namespace

TEST (Handover, BuiltObjectIsFreedOnlyAfterTheAudioThreadLetGo)
{
    std::atomic<int> alive { 0 };
    Rig rig;
    rig.chain.setEffectBuilder ([&alive] (int type, const FxSlotParams& p, double, int) -> std::unique_ptr<FxEffect> {
        return type == (int) FxSlotType::CloudSeed ? std::make_unique<CountedGain> (0.5f, p.csMode.load(), alive) : nullptr;
    });
    auto& s = rig.slot ((int) FxSlotType::CloudSeed);
    auto b = impulse (2, 64);
    rig.run (b);
    EXPECT_EQ (b.getSample (0, 0), 1.0f) << "dry until the hand-over has built the object";

    rig.chain.syncBuiltEffects();
    EXPECT_EQ (alive.load(), 1);
    b = impulse (2, 64);
    rig.run (b);
    EXPECT_EQ (b.getSample (0, 0), 0.5f);

    s.csMode = 3;                       // a new mode needs a new object
    rig.chain.syncBuiltEffects();
    rig.chain.syncBuiltEffects();
    EXPECT_EQ (alive.load(), 2) << "the old object is in use by the audio thread until its next block";
    rig.run (b);
    rig.chain.syncBuiltEffects();
    EXPECT_EQ (alive.load(), 1);

    s.type = (int) FxSlotType::Delay;   // a type without a built object retires it
    rig.chain.syncBuiltEffects();
    EXPECT_EQ (alive.load(), 1);
    rig.run (b);
    rig.chain.syncBuiltEffects();
    EXPECT_EQ (alive.load(), 0);
}

TEST (Handover, PrepareWhileAudioHoldsTheOldStateKeepsItUntilAcknowledged)
{
    Rig rig;
    rig.slot ((int) FxSlotType::Delay);
    auto b = impulse (2, 256);
    rig.run (b);
    const auto heldBefore = rig.chain.dsp[0].heldObjects();
    rig.chain.prepare (96000.0, 256);
    EXPECT_EQ (rig.chain.dsp[0].heldObjects(), heldBefore + 1) << "old state kept: the audio thread may be in it";
    rig.run (b);
    rig.chain.syncBuiltEffects();
    EXPECT_EQ (rig.chain.dsp[0].heldObjects(), heldBefore);
    EXPECT_EQ (rig.chain.dsp[0].getSampleRate(), 96000.0);
}
