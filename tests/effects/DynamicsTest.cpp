// Compressor, limiter and multiband: gain at known levels, and the multiband's low-level bounds.
#include "FxTestRig.h"
#include "effects/types/FxMultiband.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

using namespace fxtest;

struct CompCase
{
    const char* name;
    float inDb, thresh, ratio, makeup, expectedDb;
};

class CompressorLevel : public ::testing::TestWithParam<CompCase> {};

TEST_P (CompressorLevel, SteadySineSettlesAtTheStaticCurve)
{
    const auto c = GetParam();
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Compressor, 0.0f);  // the mix has no effect here
    s.compThresh = c.thresh;
    s.compRatio = c.ratio;
    s.compMakeup = c.makeup;
    s.compAttack = 0.1f;
    s.compRelease = 2000.0f;
    auto b = sine (2, 48000, 440.0, 48000.0, std::pow (10.0f, c.inDb / 20.0f));
    rig.run (b);
    EXPECT_NEAR (toDb (peakOf (b, 0, 36000, 48000)), c.expectedDb, 0.3) << c.name;
    EXPECT_NEAR (toDb (peakOf (b, 1, 36000, 48000)), c.expectedDb, 0.3) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Effects, CompressorLevel, ::testing::Values (
    CompCase { "4:1 at 20 dB over", 0.0f, -20.0f, 4.0f, 0.0f, -15.0f },
    CompCase { "2:1 with make-up", 0.0f, -10.0f, 2.0f, 6.0f, 1.0f },
    CompCase { "ratio below 1 acts as 1", -6.0f, -20.0f, 0.5f, 0.0f, -6.0f },
    CompCase { "below threshold: unity times make-up", -30.0f, -20.0f, 8.0f, 6.0f, -24.0f },
    CompCase { "threshold -100 dB compresses everything", -20.0f, -100.0f, 2.0f, 0.0f, -60.0f }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (Limiter, HoldsPeaksAtThresholdFromTheFirstSample)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Limiter, 0.3f);
    s.limThresh = -6.0f;
    auto b = sine (2, 24000, 1000.0, 48000.0, 1.0f);
    rig.run (b);
    const float t = std::pow (10.0f, -6.0f / 20.0f);
    EXPECT_LE (peakAbsAll (b), t + 1e-5f);
    EXPECT_NEAR (peakOf (b, 0, 12000, 24000), t, 0.01f);
}

TEST (Multiband, DepthZeroIsTheInputTimesTheGains)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Multiband);
    s.mbDepth = 0.0f;
    s.mbInGain = 6.0f;
    s.mbOutGain = -6.0f;
    const auto in = noise (2, 20000, 0.5f);
    auto b = in;
    rig.run (b);
    for (int i = 0; i < 20000; ++i)
        ASSERT_NEAR (b.getSample (0, i), in.getSample (0, i), 1e-4f) << i;
}

TEST (Multiband, BandGainPushesTowardMinus20Dbfs)
{
    struct { float envelope, depth, expectedDb; } cases[] = {
        { 0.01f, 1.0f, 16.667f },    // 20 dB under the pivot: raised by 5/6 of it
        { 1.0f, 1.0f, -16.667f },    // 20 dB over: lowered
        { 0.1f, 1.0f, 0.0f },        // at the pivot
        { 0.01f, 0.5f, 8.333f },
        { 0.001f, 1.0f, 33.333f },   // at the floor
        { 1.0e-5f, 1.0f, 0.0f },     // -100 dBFS: below the floor's fade, not raised
        { 0.0f, 1.0f, 0.0f },        // silence
    };
    for (const auto& c : cases)
        EXPECT_NEAR (FxMultiband::bandGainDb (c.envelope, c.depth), c.expectedDb, 0.01) << c.envelope;
}

TEST (Multiband, QuietSineIsRaisedButNoiseFloorAndOnsetsAreNot)
{
    {
        // A 1 kHz sine at -40 dBFS in the mid band comes up by about 16.7 dB.
        Rig rig;
        rig.slot ((int) FxSlotType::Multiband).mbDepth = 1.0f;
        auto b = sine (1, 96000, 1000.0, 48000.0, 0.01f);
        rig.run (b);
        EXPECT_NEAR (toDb (rmsOf (b, 0, 72000, 96000) / rmsOf (sine (1, 96000, 1000.0, 48000.0, 0.01f), 0, 72000, 96000)), 16.7, 2.0);
    }
    {
        // Noise at -120 dBFS stays where it is instead of coming up by tens of decibels.
        Rig rig;
        rig.slot ((int) FxSlotType::Multiband).mbDepth = 1.0f;
        const auto in = noise (2, 48000, 1.0e-6f);
        auto b = in;
        rig.run (b);
        EXPECT_LT (toDb (rmsOf (b, 0, 24000, 48000) / rmsOf (in, 0, 24000, 48000)), 1.0);
    }
    {
        // A loud note after silence: the detector lags, but no band is lifted past the pivot.
        Rig rig;
        rig.slot ((int) FxSlotType::Multiband).mbDepth = 1.0f;
        juce::AudioBuffer<float> b (2, 48000);
        b.clear();
        auto note = sine (2, 24000, 440.0, 48000.0, 0.5f);
        for (int ch = 0; ch < 2; ++ch)
            b.copyFrom (ch, 24000, note, ch, 0, 24000);
        rig.run (b);
        EXPECT_LT (peakAbsAll (b), 0.8f);
    }
}
