// Pitch shift and harmonizer: the shifted pitch by FFT peak, the unshifted delay, voice sharing.
#include "FxTestRig.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

using namespace fxtest;

// The input tone is 440 Hz, so expectedHz is 440 * 2^(semis / 12): 7 semitones give 440 * 1.4983,
// about 659.3 Hz.
struct PitchCase { float semis; double expectedHz; };

class PitchShiftPeak : public ::testing::TestWithParam<PitchCase> {};

TEST_P (PitchShiftPeak, MovesTheSpectralPeak)
{
    const auto c = GetParam();
    Rig rig;
    rig.slot ((int) FxSlotType::PitchShift).pitchSemis = c.semis;
    auto b = sine (2, 48000, 440.0, 48000.0, 0.5f);
    rig.run (b);
    // The grain restarts spread the tone into lines 46.875 Hz apart around the shifted pitch:
    // most of the power lies within a few lines of it, next to none at the input's pitch.
    const float* tail = b.getReadPointer (0) + 16000;
    // Skipping 16000 samples leaves out the start-up and leaves 32000, of which bandPowerShare
    // takes the largest power of two that fits: 16384, or bins about 2.9 Hz wide.
    const double near = bandPowerShare (tail, 32000, 48000.0, c.expectedHz - 100.0, c.expectedHz + 100.0);
    // This band must stay clear of the shifted one; the closest case is -5 semitones, whose band
    // ends near 429.6 Hz.
    const double atInput = bandPowerShare (tail, 32000, 48000.0, 430.0, 450.0);
    EXPECT_GT (near, 0.95);
    // The tolerance is one line spacing, 48000 / 1024, as a neighbouring line may be the
    // strongest.
    EXPECT_NEAR (testsupport::peakFrequency (tail, 32000, 48000.0), c.expectedHz, 46.875);
    EXPECT_LT (atInput, 0.05);
    EXPECT_TRUE (testsupport::allFinite (b));
}

INSTANTIATE_TEST_SUITE_P (Effects, PitchShiftPeak, ::testing::Values (
    PitchCase { 12.0f, 880.0 }, PitchCase { -12.0f, 220.0 }, PitchCase { 7.0f, 440.0 * 1.4983071 },
    PitchCase { -5.0f, 440.0 * 0.7491535 }, PitchCase { 24.0f, 1760.0 }));

TEST (PitchShift, UnisonIsTheInputDelayedBy1024Samples)
{
    Rig rig;
    rig.slot ((int) FxSlotType::PitchShift).pitchSemis = 0.0f;
    const auto in = noise (1, 20000, 0.5f);
    auto b = in;
    rig.run (b);
    float worst = 0.0f;
    // Starting at 8000 passes over the start-up and keeps i - 1024 inside the input.
    for (int i = 8000; i < 20000; ++i)
        worst = std::max (worst, std::abs (b.getSample (0, i) - in.getSample (0, i - 1024)));
    EXPECT_LT (worst, 1e-4f);
}

TEST (PitchShift, ExtremeModulatedIntervalStaysFinite)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::PitchShift);
    s.pitchSemis = 24.0f;
    // 1e30 still fits a float, so a non-finite output sample can only arise during processing.
    s.knobMod0.lfo[0] = 1.0e30f;
    rig.chain.context.lfo[0] = 1.0f;
    auto b = noise (2, 20000, 1.0f);
    rig.run (b);
    EXPECT_TRUE (testsupport::allFinite (b));
}

TEST (Harmonizer, EqualIntervalsMatchPitchShift)
{
    auto in = noise (2, 12000, 0.5f);
    auto a = in, h = in;
    Rig shift, harm;
    shift.slot ((int) FxSlotType::PitchShift, 0.7f).pitchSemis = 5.0f;
    auto& s = harm.slot ((int) FxSlotType::Harmonizer, 0.7f);
    s.pitchSemis = 5.0f;
    // With both voices on one interval, their sum has to match the single shifter in level as well
    // as pitch.
    s.harmSemis = 5.0f;
    shift.run (a);
    harm.run (h);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 12000; ++i)
            ASSERT_NEAR (a.getSample (ch, i), h.getSample (ch, i), 1e-5f) << i;
}

TEST (Harmonizer, TwoVoicesGiveTwoPeaks)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Harmonizer);
    s.pitchSemis = 12.0f;
    s.harmSemis = -12.0f;
    // One channel only, so both voices have to show up in the same output.
    auto b = sine (1, 48000, 440.0, 48000.0, 0.5f);
    rig.run (b);
    const float* tail = b.getReadPointer (0) + 16000;
    // Shares are of the total power, so two equal voices would approach 0.5 each.
    EXPECT_GT (bandPowerShare (tail, 32000, 48000.0, 780.0, 980.0), 0.3);
    EXPECT_GT (bandPowerShare (tail, 32000, 48000.0, 120.0, 320.0), 0.3);
    EXPECT_LT (bandPowerShare (tail, 32000, 48000.0, 430.0, 450.0), 0.05);
}
