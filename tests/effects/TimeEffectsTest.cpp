// Delay, chorus, flanger and reverb rendered offline: where the echoes land and how loud.
#include "FxTestRig.h"
#include "effects/FxEffectRegistry.h"
#include <gtest/gtest.h>

using namespace fxtest;

// One delay setting and the sample index where its echo must land. With sync off the index is ms *
// rate / 1000, after limiting: 250 ms at 48 kHz gives 12000.
struct DelayCase
{
    const char* name;
    double rate;
    float ms;
    bool sync;
    int div;
    double bpm;
    int expected;
};

class DelayTime : public ::testing::TestWithParam<DelayCase> {};

TEST_P (DelayTime, ImpulseLandsAtTheDelayTime)
{
    const auto c = GetParam();
    Rig rig (c.rate);
    auto& s = rig.slot ((int) FxSlotType::Delay);
    s.delayMs = c.ms;
    s.delaySync = c.sync;
    s.delaySyncDiv = c.div;
    // Without feedback there is a single echo, so the largest sample after the start is the delay
    // time itself.
    s.delayFb = 0.0f;
    rig.chain.context.bpm = c.bpm;
    auto b = impulse (2, c.expected + 1000, 0);
    rig.run (b);
    for (int ch = 0; ch < 2; ++ch)
    {
        // The search starts at sample 1, leaving out the position of the input impulse.
        EXPECT_EQ (argMaxAbs (b, ch, 1), c.expected) << c.name;
        EXPECT_NEAR (b.getSample (ch, c.expected), 1.0f, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ (b.getSample (ch, 0), 0.0f) << "mix 1 leaves no dry share";
    }
}

// At 120 BPM a beat lasts 0.5 s, or 24000 samples at 48 kHz, and a 1/32 is an eighth of that,
// 3000. No case expects more than 96000 samples: that is 2000 ms at 48 kHz but only one second at
// 96 kHz.
INSTANTIATE_TEST_SUITE_P (Effects, DelayTime, ::testing::Values (
    DelayCase { "250 ms at 48 kHz", 48000, 250, false, 4, 120, 12000 },
    DelayCase { "one beat at 120 BPM", 48000, 250, true, 4, 120, 24000 },
    DelayCase { "1/32 at 120 BPM", 48000, 250, true, 0, 120, 3000 },
    DelayCase { "division index clamped to 2/1", 48000, 250, true, 99, 120, 96000 },
    DelayCase { "2000 ms at 96 kHz held to one second", 96000, 2000, false, 4, 120, 96000 },
    DelayCase { "below 10 ms held to 10 ms", 48000, 1, false, 4, 120, 480 },
    DelayCase { "above 2000 ms held to 2000 ms", 44100, 5000, false, 4, 120, 88200 }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (Delay, FeedbackOfOneIsHeldAt095AndMixSplitsDryAndWet)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Delay, 0.5f);
    s.delayMs = 10.0f;  // 480 samples
    s.delayFb = 1.0f;
    auto b = impulse (1, 2000);
    rig.run (b);
    EXPECT_NEAR (b.getSample (0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR (b.getSample (0, 480), 0.5f, 1e-6f);
    // Feedback acts from the second echo on: the first comes out at the plain wet share of 0.5,
    // the next at 0.475 and the third at 0.45125. An unlimited feedback of 1 would keep all of
    // them at 0.5.
    EXPECT_NEAR (b.getSample (0, 960), 0.5f * 0.95f, 1e-6f);
    EXPECT_NEAR (b.getSample (0, 1440), 0.5f * 0.95f * 0.95f, 1e-6f);
}

TEST (Delay, TimeFollowsModulationOfTheContext)
{
    // LFO 1 at +1 with a depth of 100 ms, pitch bend at rest (0.5) with 40 ms: 250 + 100 + 20.
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Delay);
    s.delayFb = 0.0f;
    s.knobMod0.lfo[0] = 100.0f;
    s.knobMod0.pitchbend = 40.0f;
    rig.chain.context.lfo[0] = 1.0f;
    auto b = impulse (2, 20000);
    rig.run (b);
    // 370 ms at 48 samples per millisecond is sample 17760, inside the 20000 rendered. The base of
    // 250 ms is the slot's default, which this test doesn't set.
    EXPECT_EQ (argMaxAbs (b, 0, 1), 370 * 48);
}

TEST (Delay, KeyFollowUsesTheKeyCurve)
{
    // Key follow 100 ms with the default curve: note 60 subtracts 100 x 60/127 ms.
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Delay);
    s.delayFb = 0.0f;
    s.delayMs = 500.0f;
    // The amount is scaled by curve value over 127, so 127 makes the shift equal to the note
    // number: 500 - 60 = 440 ms, sample 21120. The note is not set here; the result relies on the
    // context starting at 60.
    s.knobMod0.keyFollow = 127.0f;   // -60 ms at note 60
    auto b = impulse (1, 30000);
    rig.run (b);
    EXPECT_EQ (argMaxAbs (b, 0, 1), 440 * 48);
}

// `first` is the sample index of the first echo at 48 kHz; later echoes fall on its multiples.
struct CombCase { int type; float fb; int first; };

class ModulatedDelayAtRest : public ::testing::TestWithParam<CombCase> {};

TEST_P (ModulatedDelayAtRest, DepthZeroIsAFixedDelay)
{
    const auto c = GetParam();
    Rig rig;
    auto& s = rig.slot (c.type);
    s.modDepth = 0.0f;
    s.modFb = c.fb;
    // Long enough to hold the third echo, at 3 * first.
    auto b = impulse (2, 4 * c.first + 10);
    rig.run (b);
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_NEAR (b.getSample (ch, c.first), 1.0f, 1e-5f);
        // Each pass multiplies by the feedback once more: with 0.9 the echoes are 1, 0.9 and 0.81,
        // and with 0 everything after the first is silent.
        EXPECT_NEAR (b.getSample (ch, 2 * c.first), c.fb, 1e-5f);
        EXPECT_NEAR (b.getSample (ch, 3 * c.first), c.fb * c.fb, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P (Effects, ModulatedDelayAtRest, ::testing::Values (
    CombCase { (int) FxSlotType::Chorus, 0.0f, 720 },    // 15 ms, never feeds back
    CombCase { (int) FxSlotType::Flanger, 0.5f, 144 },   // 3 ms comb
    CombCase { (int) FxSlotType::Flanger, 0.9f, 144 }));   // the highest feedback

TEST (Chorus, SidesSweepInOppositeDirections)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Chorus);
    s.modDepth = 1.0f;
    s.modRate = 2.0f;
    auto b = sine (2, 48000, 300.0, 48000.0, 0.5f);
    rig.run (b);
    double diff = 0.0;
    // Both channels receive the same sine, so any difference between them comes from the effect.
    // Only the second half is averaged, after the start has died away.
    for (int i = 24000; i < 48000; ++i)
        diff += std::abs (b.getSample (0, i) - b.getSample (1, i));
    EXPECT_GT (diff / 24000.0, 0.01);
    EXPECT_TRUE (testsupport::allFinite (b));
}

TEST (Reverb, LeavesADecayingTailAndGivesTheFrameworkTheDryShare)
{
    {
        Rig rig;
        rig.slot ((int) FxSlotType::Reverb, 1.0f);
        auto b = impulse (2, 96000, 0);
        rig.run (b);
        // The early window runs from 50 to 500 ms and the late one from 1.5 to 2 s; starting at 50
        // ms keeps the impulse itself out of the measurement.
        const double early = rmsOf (b, 0, 2400, 24000), late = rmsOf (b, 0, 72000, 96000);
        EXPECT_GT (early, 1e-4);
        EXPECT_LT (late, early * 0.5);
    }
    {
        // The dry share 1 - mix goes to the framework's reverb as its dry level, which the
        // framework scales by 2: at mix 0 the input comes out twice as loud.
        Rig rig;
        rig.slot ((int) FxSlotType::Reverb, 0.0f);
        auto b = sine (2, 48000, 440.0, 48000.0, 0.25f);
        rig.run (b);
        // Twice the 0.25 input is 0.5, read over the second half of the buffer once the level has
        // settled.
        EXPECT_NEAR (peakOf (b, 0, 24000, 48000), 0.5f, 0.01f);
    }
}

TEST (Reverb, MonoBufferIsProcessedAsMono)
{
    Rig rig;
    rig.slot ((int) FxSlotType::Reverb, 0.5f);
    auto b = impulse (1, 48000);
    rig.run (b);
    EXPECT_TRUE (testsupport::allFinite (b));
    // The check for finite samples would also pass on silence, so this one requires that a tail is
    // really there.
    EXPECT_GT (rmsOf (b, 0, 2400, 24000), 1e-5);
}
