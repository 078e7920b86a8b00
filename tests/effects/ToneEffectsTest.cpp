// Filter, biquad section, stereo width, distortion and Quick Dist.
#include "FxTestRig.h"
#include "core/dsp/Biquad.h"
#include "effects/FxSlotDsp.h"
#include <gtest/gtest.h>

using namespace fxtest;

namespace
{
/** Gain in dB of a slot on a steady sine, measured after it settled. */
double sineGainDb (int type, double freq, const std::function<void (FxSlotParams&)>& set, double rate = 48000.0)
{
    Rig rig (rate);
    set (rig.slot (type));
    const int len = (int) rate;
    auto b = sine (1, len, freq, rate, 0.1f);
    rig.run (b);
    return toDb (rmsOf (b, 0, len / 2, len) / (0.1 / std::sqrt (2.0)));
}
} // namespace

struct FilterCase { int mode; float reso; double freq; double lo, hi; };

class FilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P (FilterResponse, GainAtFrequency)
{
    const auto c = GetParam();
    const double db = sineGainDb ((int) FxSlotType::Filter, c.freq, [&] (FxSlotParams& p) {
        p.filtCutoff = 1000.0f;
        p.filtMode = c.mode;
        p.filtReso = c.reso;
        p.mix = 0.0f;   // the filter ignores the mix
    });
    EXPECT_GE (db, c.lo);
    EXPECT_LE (db, c.hi);
}

INSTANTIATE_TEST_SUITE_P (Effects, FilterResponse, ::testing::Values (
    FilterCase { 0, 0.0f, 100.0, -0.5, 0.5 },      // low-pass passes the lows
    FilterCase { 0, 0.0f, 10000.0, -60.0, -35.0 }, // and cuts two octaves per 12 dB
    FilterCase { 0, 0.0f, 1000.0, -0.5, 0.5 },     // Q 1 at the corner: 0 dB
    FilterCase { 1, 0.0f, 100.0, -60.0, -35.0 },   // high-pass
    FilterCase { 1, 0.0f, 10000.0, -0.5, 0.5 },
    FilterCase { 2, 0.0f, 1000.0, -0.5, 0.5 },     // band-pass: 0 dB at the centre
    FilterCase { 2, 0.0f, 10000.0, -30.0, -15.0 },
    FilterCase { 5, 0.0f, 10000.0, -60.0, -35.0 }, // an unknown mode filters as low-pass
    FilterCase { 0, 0.99f, 1000.0, 17.0, 21.0 })); // resonance raises the corner (Q about 9.2)

TEST (Filter, CutoffAboveNyquistAtALowRateStaysStable)
{
    for (double rate : { 22050.0, 32000.0 })
    {
        Rig rig (rate);
        auto& s = rig.slot ((int) FxSlotType::Filter);
        s.filtCutoff = 20000.0f;
        s.filtReso = 0.99f;
        auto b = noise (2, (int) rate, 0.5f);
        rig.run (b);
        EXPECT_TRUE (testsupport::allFinite (b));
        EXPECT_LT (peakAbsAll (b), 20.0f) << rate;
    }
}

TEST (Biquad, SettersMatchTheCookbookAtKeyFrequencies)
{
    const double rate = 48000.0;
    Biquad q;
    q.setPeak (1000.0f, 1.0f, 6.0f, rate);
    EXPECT_NEAR (q.magnitudeAt (1000.0, rate), std::pow (10.0, 6.0 / 20.0), 1e-3);
    q.setLowShelf (200.0f, 12.0f, rate);
    EXPECT_NEAR (q.magnitudeAt (5.0, rate), std::pow (10.0, 12.0 / 20.0), 0.02);
    EXPECT_NEAR (q.magnitudeAt (20000.0, rate), 1.0, 0.02);
    q.setHighShelf (5000.0f, -12.0f, rate);
    EXPECT_NEAR (q.magnitudeAt (23000.0, rate), std::pow (10.0, -12.0 / 20.0), 0.02);
    EXPECT_NEAR (q.magnitudeAt (20.0, rate), 1.0, 0.02);
    q.setBP (3000.0f, 2.0f, rate);
    EXPECT_NEAR (q.magnitudeAt (3000.0, rate), 1.0, 1e-3);
    q.setLP (1000.0f, 0.707f, rate);
    EXPECT_NEAR (q.magnitudeAt (1000.0, rate), 0.707, 1e-3);
    q.setHP (1000.0f, 0.707f, rate);
    EXPECT_NEAR (q.magnitudeAt (1000.0, rate), 0.707, 1e-3);
}

TEST (StereoWidth, ScalesTheSideSignal)
{
    struct { float width; float l, r; } cases[] = { { 0.0f, 0.6f, 0.6f }, { 1.0f, 1.0f, 0.2f }, { 2.0f, 1.4f, -0.2f },
                                                    { 5.0f, 1.4f, -0.2f } };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.slot ((int) FxSlotType::StereoWidth, 0.25f).widthAmount = c.width;
        juce::AudioBuffer<float> b (2, 64);
        for (int i = 0; i < 64; ++i) { b.setSample (0, i, 1.0f); b.setSample (1, i, 0.2f); }
        rig.run (b);
        EXPECT_NEAR (b.getSample (0, 10), c.l, 1e-6f) << c.width;
        EXPECT_NEAR (b.getSample (1, 10), c.r, 1e-6f) << c.width;
    }
    Rig mono;
    mono.slot ((int) FxSlotType::StereoWidth).widthAmount = 0.0f;
    auto b = noise (1, 256, 0.5f);
    const auto in = b;
    mono.run (b);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ (b.getSample (0, i), in.getSample (0, i));
}

TEST (Distortion, DriveAndToneBehaveAsDesigned)
{
    // At 0 dB drive and tone 1 a small sine passes at about unity.
    EXPECT_NEAR (sineGainDb ((int) FxSlotType::Distortion, 440.0, [] (FxSlotParams& p) { p.distDrive = 0.0f; p.distTone = 1.0f; }), 0.0, 0.2);
    // Tone 0 puts the corner at 400 Hz: a 4 kHz sine falls by about 20 dB.
    EXPECT_NEAR (sineGainDb ((int) FxSlotType::Distortion, 4000.0, [] (FxSlotParams& p) { p.distDrive = 0.0f; p.distTone = 0.0f; }), -20.0, 1.0);
}

TEST (Distortion, LevelFollowsTheDriveAndItsCompensation)
{
    // A -20 dBFS (0.1 peak) 220 Hz sine at tone 1 and mix 1: tanh(g x) / sqrt(g). At 0 dB the sine
    // passes (RMS -23.0 dBFS); at 20 dB it is driven into the curve's knee and comes out louder;
    // at 40 dB it is nearly a square of peak 0.1.
    struct { float driveDb; double rmsDb; } cases[] = { { 0.0f, -23.0 }, { 20.0f, -14.8 }, { 40.0f, -20.3 } };
    for (const auto& c : cases)
    {
        Rig rig;
        auto& s = rig.slot ((int) FxSlotType::Distortion);
        s.distDrive = c.driveDb;
        s.distTone = 1.0f;
        auto b = sine (2, 48000, 220.0, 48000.0, 0.1f);
        rig.run (b);
        EXPECT_NEAR (toDb (rmsOf (b, 0, 24000, 48000)), c.rmsDb, 0.3) << c.driveDb;
        // |tanh| stays under 1, so the compensation bounds the peak (0.1 at 40 dB).
        EXPECT_LE (peakOf (b, 0, 0, 48000), 1.0f / std::sqrt (std::pow (10.0f, c.driveDb / 20.0f)) + 1e-4f) << c.driveDb;
    }
}

TEST (QuickDist, HardclipAtFullDriveStaysUnderATenth)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::QuickDist);
    s.filtMode = 1;
    s.distDrive = 40.0f;
    s.distTone = 1.0f;
    auto b = sine (2, 24000, 200.0, 48000.0, 1.0f);
    rig.run (b);
    EXPECT_LE (peakAbsAll (b), 0.1f + 1e-6f);
    EXPECT_GT (peakAbsAll (b), 0.09f);
}

TEST (QuickDist, ShapeTable)
{
    const float g1 = 1.0f;
    EXPECT_EQ (FxSlotDsp::quickDistShape (0, 0.0f, 10.0f, 20.0f), 0.0f);  // Tube keeps silence silent
    EXPECT_EQ (FxSlotDsp::quickDistShape (1, 2.0f, g1, 0.0f), 1.0f);
    EXPECT_NEAR (FxSlotDsp::quickDistShape (2, 1.0f, g1, 0.0f), std::atan (1.0f), 1e-6f);
    EXPECT_NEAR (FxSlotDsp::quickDistShape (8, 0.12345f, g1, 0.0f), 0.123f, 1e-6f);   // steps of 0.001
    EXPECT_NEAR (FxSlotDsp::quickDistShape (10, 0.3f, g1, 0.0f), std::tanh (0.3f), 1e-6f);
    EXPECT_NEAR (FxSlotDsp::quickDistShape (11, 0.3f, g1, 0.0f), std::tanh (0.3f), 1e-6f);
    EXPECT_EQ (FxSlotDsp::quickDistShape (25, 0.3f, g1, 0.0f), FxSlotDsp::quickDistShape (11, 0.3f, g1, 0.0f));
    for (int m = 0; m < 12; ++m)
        for (float x : { -1.0f, -0.01f, 0.0f, 0.5f, 1.0f })
            for (float d : { 0.0f, 40.0f })
                EXPECT_TRUE (std::isfinite (FxSlotDsp::quickDistShape (m, x, std::pow (10.0f, d / 20.0f), d))) << m;
}

TEST (QuickDist, SwitchingFromDistortionCarriesTheToneFilterOn)
{
    // Same drive curve (Quick Dist mode 1 at 0 dB is a clamp, equal to tanh for tiny input):
    // the first sample after the switch continues from the shared tone state, not from zero.
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::Distortion);
    s.distDrive = 0.0f;
    s.distTone = 0.0f;
    juce::AudioBuffer<float> b (1, 256);
    b.clear();
    for (int i = 0; i < 256; ++i) b.setSample (0, i, 0.01f);
    rig.run (b);
    const float before = b.getSample (0, 255);
    s.type = (int) FxSlotType::QuickDist;
    s.filtMode = 1;
    juce::AudioBuffer<float> z (1, 1);
    z.clear();
    rig.chain.processBlock (z);
    EXPECT_GT (z.getSample (0, 0), before * 0.9f);
}
