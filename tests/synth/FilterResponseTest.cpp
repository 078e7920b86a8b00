/*
 * Measures the synth filters from the outside. An impulse is sent through a type from the
 * FiltresSynth table, and the gain at chosen frequencies is read from the resulting response with
 * a single-frequency Fourier sum. The parameterised suites use this path to compare many types
 * with expected decibels. The later tests feed samples directly to MoogLadder or Multimode, to
 * check limits, self-oscillation, the lo-fi kinds and recovery from NaN. A filter keeps state
 * between samples, so each measurement starts with a new object whose sample rate is set before
 * its first sample.
 */
#include "engines/synth/FiltresSynth.h"
#include "engines/synth/MoogLadder.h"
#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
constexpr double sr = 48000.0;

/** Impulse response of a filter type (small impulse so the non-linear kinds stay linear). */
std::vector<float> impulseResponse (int typeId, float cutoff, float reso, int length = 32768)
{
    const auto& t = FiltresSynth::type (typeId);
    // The impulse is scaled down here and the output divided by the same factor, so h reads as the
    // response to a unit impulse while the saturators work near zero, where they are almost
    // linear.
    constexpr float amp = 1.0e-3f;
    std::vector<float> h ((size_t) length);
    // The ladder is a class of its own, with the pole count as a field. The other kinds share
    // Multimode, which receives the table entry with each sample.
    if (t.kind == FiltresSynth::kindLadder)
    {
        MoogLadder l;
        l.setSampleRate (sr);
        l.ladderPoles = t.poles;
        for (int i = 0; i < length; ++i) h[(size_t) i] = l.process (i == 0 ? amp : 0.0f, cutoff, reso) / amp;
    }
    else
    {
        FiltresSynth::Multimode m;
        m.setSampleRate (sr);
        // The last argument is the drive; at 1 it leaves the measured gain unscaled.
        for (int i = 0; i < length; ++i) h[(size_t) i] = m.process (i == 0 ? amp : 0.0f, t, cutoff, reso, 1.0f) / amp;
    }
    return h;
}

// Evaluates the Fourier sum at exactly hz, which need not fall on an FFT bin. The result holds if
// h has died away by its last sample: 32768 samples are about 0.68 s at 48 kHz.
double magnitudeDb (const std::vector<float>& h, double hz)
{
    std::complex<double> sum;
    // Radians per sample: 1000 Hz gives -2 pi x 1000 / 48000, about -0.131.
    const double w = -2.0 * M_PI * hz / sr;
    for (size_t n = 0; n < h.size(); ++n)
        sum += (double) h[n] * std::polar (1.0, w * (double) n);
    // The floor of 1e-12 limits the result to -240 dB, so a perfect null does not become minus
    // infinity.
    return 20.0 * std::log10 (std::max (1e-12, std::abs (sum)));
}

struct ResponseCase
{
    int type;
    double atQuarter;  ///< expected gain at fc / 4 (dB)
    double atCutoff;   ///< expected gain at fc (dB)
    double atFour;     ///< expected gain at 4 fc (dB)
    double tolerance;
};

class SynthFilterResponse : public ::testing::TestWithParam<ResponseCase> {};
} // namespace

TEST_P (SynthFilterResponse, MagnitudeAtQuarterCutoffAndFourTimesCutoff)
{
    const auto c = GetParam();
    constexpr float fc = 1000.0f;
    const auto h = impulseResponse (c.type, fc, 0.0f);
    const auto name = FiltresSynth::type (c.type).name;
    EXPECT_NEAR (magnitudeDb (h, fc / 4.0), c.atQuarter, c.tolerance) << name;
    EXPECT_NEAR (magnitudeDb (h, fc), c.atCutoff, c.tolerance) << name;
    // Two more decibels are allowed at 4 fc, so a row with tolerance 1.0 accepts 3 dB either way
    // there.
    EXPECT_NEAR (magnitudeDb (h, fc * 4.0), c.atFour, c.tolerance + 2.0) << name;
}

// Butterworth cascades: -3 dB at the cutoff and 6 dB per octave per pole beyond it; band-pass
// unity at the centre; notch deep at the centre; all-pass flat. The ladder: four (or two)
// one-pole stages of -3 dB each at the cutoff.
INSTANTIATE_TEST_SUITE_P (Types, SynthFilterResponse, ::testing::Values (
    ResponseCase { 1, -0.26, -3.0, -12.3, 1.0 },   // Low-pass 6
    ResponseCase { 2, 0.0, -3.0, -24.1, 1.0 },     // Low-pass 12
    ResponseCase { 3, 0.0, -3.0, -48.2, 1.0 },     // Low-pass 24
    ResponseCase { 4, 0.0, -3.0, -72.3, 1.5 },     // Low-pass 36
    ResponseCase { 8, -12.3, -3.0, -0.26, 1.0 },   // High-pass 6
    ResponseCase { 9, -24.1, -3.0, 0.0, 1.0 },     // High-pass 12
    ResponseCase { 10, -48.2, -3.0, 0.0, 1.0 },    // High-pass 24
    ResponseCase { 11, -72.3, -3.0, 0.0, 1.5 },    // High-pass 36
    ResponseCase { 5, -9.05, 0.0, -9.6, 1.0 },     // Band-pass 12 (Q 0.707)
    ResponseCase { 15, 0.0, 0.0, 0.0, 0.1 },       // All-pass 12
    ResponseCase { 16, 0.0, 0.0, 0.0, 0.1 },       // All-pass 24
    ResponseCase { 17, 0.0, 0.0, 0.0, 0.1 },       // All-pass 36
    ResponseCase { 0, -0.3, -12.0, -49.0, 2.0 },   // Ladder 24
    ResponseCase { 18, -0.15, -6.0, -24.5, 1.5 }   // Ladder 12
));

TEST (FilterShapes, BandPassAndNotchCentreOnTheCutoffAndSteepenWithPoles)
{
    constexpr float fc = 2000.0f;
    // Starting from 0 dB, the first band-pass must be below -5 dB at 8 fc, and each following one
    // at least 5 dB lower still. The ids must therefore stay in order of rising pole count.
    double previousSkirt = 0.0;
    for (int id : { 5, 6, 7 })
    {
        const auto h = impulseResponse (id, fc, 0.0f);
        EXPECT_NEAR (magnitudeDb (h, fc), 0.0, 0.5) << id;
        const double skirt = magnitudeDb (h, fc * 8.0);
        EXPECT_LT (skirt, previousSkirt - 5.0) << id;
        previousSkirt = skirt;
    }
    for (int id : { 12, 13, 14 })
    {
        const auto h = impulseResponse (id, fc, 0.0f);
        EXPECT_LT (magnitudeDb (h, fc), -40.0) << id;
        EXPECT_NEAR (magnitudeDb (h, fc / 16.0), 0.0, 0.5) << id;
        EXPECT_NEAR (magnitudeDb (h, fc * 8.0), 0.0, 0.5) << id;
    }
}

TEST (FilterShapes, Ms20ModesHaveTheirShapeAndTwoPoleSlope)
{
    constexpr float fc = 1000.0f;
    const auto lp = impulseResponse (19, fc, 0.0f);
    EXPECT_NEAR (magnitudeDb (lp, 50.0), 0.0, 1.0);
    // Two poles: about 12 dB per octave well above the cutoff.
    EXPECT_NEAR (magnitudeDb (lp, 8000.0) - magnitudeDb (lp, 16000.0), 12.0, 3.0);

    const auto hp = impulseResponse (20, fc, 0.0f);
    EXPECT_NEAR (magnitudeDb (hp, 15000.0), 0.0, 1.5);
    EXPECT_LT (magnitudeDb (hp, 60.0), -20.0);

    const auto bp = impulseResponse (21, fc, 0.0f);
    // 60 Hz and 16 kHz are each about four octaves from the centre, so even a gentle slope on both
    // sides clears 15 dB.
    EXPECT_GT (magnitudeDb (bp, fc), magnitudeDb (bp, 60.0) + 15.0);
    EXPECT_GT (magnitudeDb (bp, fc), magnitudeDb (bp, 16000.0) + 15.0);

    // The notch subtracts the band-pass state from the input: a dip at the cutoff.
    const auto no = impulseResponse (22, fc, 0.0f);
    // A dip of 4 dB is enough here, far less than the 40 dB asked of the multimode notches.
    EXPECT_LT (magnitudeDb (no, fc), magnitudeDb (no, 60.0) - 4.0);
    EXPECT_NEAR (magnitudeDb (no, 60.0), 0.0, 1.0);
}

struct ResonanceCase { int type; float reso; double minPeakDb; };
class FilterResonance : public ::testing::TestWithParam<ResonanceCase> {};

TEST_P (FilterResonance, HighResonanceRaisesAPeakNearTheCutoff)
{
    const auto c = GetParam();
    constexpr float fc = 1000.0f;
    const auto flat = impulseResponse (c.type, fc, 0.0f);
    const auto peaked = impulseResponse (c.type, fc, c.reso);
    double best = -1000.0;
    // The peak may sit beside the nominal cutoff, so the range is scanned in 10 Hz steps.
    // Subtracting the response at zero resonance removes the type's own slope and leaves what the
    // resonance adds.
    for (double f = 700.0; f <= 1400.0; f += 10.0)
        best = std::max (best, magnitudeDb (peaked, f) - magnitudeDb (flat, f));
    EXPECT_GT (best, c.minPeakDb) << FiltresSynth::type (c.type).name;
    // The upper bound catches a response that grows instead of ringing down.
    EXPECT_LT (best, 60.0);
}

INSTANTIATE_TEST_SUITE_P (Types, FilterResonance, ::testing::Values (
    ResonanceCase { 0, 0.6f, 6.0 }, ResonanceCase { 18, 0.6f, 3.0 }, ResonanceCase { 2, 0.9f, 15.0 },
    ResonanceCase { 3, 0.9f, 15.0 }, ResonanceCase { 4, 0.9f, 15.0 }, ResonanceCase { 9, 0.9f, 15.0 },
    ResonanceCase { 19, 0.9f, 6.0 }));

TEST (FilterResonanceLadder, NearFullResonanceSelfOscillatesAtBoundedLevel)
{
    MoogLadder l;
    l.setSampleRate (sr);
    float peak = 0.0f;
    for (int i = 0; i < 48000; ++i)
    {
        const float y = l.process (i == 0 ? 0.01f : 0.0f, 1000.0f, 1.0f);
        // The single kick of 0.01 is followed by silence. The first half second is ignored, so a
        // peak found here comes from oscillation that sustains itself.
        if (i > 24000) peak = std::max (peak, std::abs (y));
    }
    EXPECT_GT (peak, 0.05f);
    EXPECT_LT (peak, 2.0f);
}

TEST (FilterTable, LookupFallsBackToTheFirstTypeAndKeepsTheOrder)
{
    // An assertion, because the loop below indexes the table up to 24 without a bounds check.
    ASSERT_EQ (FiltresSynth::types().size(), 25u);
    EXPECT_STREQ (FiltresSynth::type (99).name, "Ladder 24");
    EXPECT_STREQ (FiltresSynth::type (-1).name, "Ladder 24");
    EXPECT_STREQ (FiltresSynth::type (19).name, "MS-20 Low-pass");
    EXPECT_STREQ (FiltresSynth::type (4).name, "Low-pass 36");
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (FiltresSynth::types()[(size_t) i].id, i);
}

TEST (FilterLimits, CutoffsAreHeldToTheirRanges)
{
    // Ladder: 5 Hz behaves as 10 Hz, 30 kHz as 0.47 sr; multimode: 30 kHz as 0.45 sr.
    auto same = [] (int type, float a, float b)
    {
        const auto ha = impulseResponse (type, a, 0.3f, 2048);
        const auto hb = impulseResponse (type, b, 0.3f, 2048);
        for (size_t i = 0; i < ha.size(); ++i)
            if (ha[i] != hb[i]) return false;
        return true;
    };
    EXPECT_TRUE (same (0, 5.0f, 10.0f));
    EXPECT_TRUE (same (0, 30000.0f, 22560.0f));
    // Both values lie within the ladder's range and must differ, which proves the comparison can
    // fail.
    EXPECT_FALSE (same (0, 20000.0f, 22560.0f));
    EXPECT_TRUE (same (3, 30000.0f, 21600.0f));
    EXPECT_TRUE (same (19, 1.0f, 10.0f));
}

TEST (FilterLimits, LadderResonanceAboveOneAndBassCompensation)
{
    MoogLadder a, b;
    a.setSampleRate (sr); b.setSampleRate (sr);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (a.process (i == 0 ? 0.3f : 0.0f, 800.0f, 2.0f), b.process (i == 0 ? 0.3f : 0.0f, 800.0f, 1.0f));

    MoogLadder c;
    c.setSampleRate (sr);
    c.bassComp = 0.5f;
    for (int i = 0; i < 200; ++i)
    {
        const float y = c.process (0.2f, 800.0f, 0.5f);
        // With resonance 0.5 the feedback gain is 4 x 0.5 = 2, so the make-up factor is 1 + 2 x
        // 0.5 = 2. The stage is read after process, when it already holds this sample's value.
        EXPECT_FLOAT_EQ (y, (1.0f + 2.0f * 0.5f) * c.stage (3));
    }
}

TEST (LoFi, DecimatorHoldsAtTwiceTheCutoffAndQuantisesByResonance)
{
    FiltresSynth::Multimode m;
    m.setSampleRate (48000.0);
    const auto& dec = FiltresSynth::type (23);
    // Cutoff 1000 Hz: a new sample every 24 input samples.
    int changes = 0;
    // Outside the sine's range, so the first output counts as a change. The expected total is 4800
    // / 24 = 200.
    float last = -2.0f;
    for (int i = 0; i < 4800; ++i)
    {
        const float y = m.process ((float) std::sin (i * 0.001), dec, 1000.0f, 0.0f, 1.0f);
        if (y != last) { ++changes; last = y; }
    }
    EXPECT_NEAR (changes, 200, 2);

    for (auto [reso, step] : { std::pair { 0.0f, 1.0f / 32768.0f }, std::pair { 1.0f, 0.25f } })
    {
        FiltresSynth::Multimode q;
        q.setSampleRate (48000.0);
        for (int i = 0; i < 500; ++i)
        {
            const float y = q.process (0.123456f * (float) std::sin (i * 0.37), dec, 20000.0f, reso, 1.0f);
            // An output on the quantiser's grid gives a whole number when divided by the step:
            // 1/32768 at zero resonance, 0.25 at full.
            EXPECT_NEAR (y / step, std::round (y / step), 1e-3) << reso;
        }
    }

    FiltresSynth::Multimode crush;
    crush.setSampleRate (48000.0);
    const auto& cr = FiltresSynth::type (24);
    for (int i = 0; i < 2000; ++i)
    {
        // The input reaches 3, so the bound of 1 shows that the crusher clips as well as
        // quantises.
        const float y = crush.process (3.0f * (float) std::sin (i * 0.05), cr, 3000.0f, 0.9f, 1.0f);
        EXPECT_LE (std::abs (y), 1.0f);
        EXPECT_NEAR (y * 128.0f, std::round (y * 128.0f), 1e-3);
    }
}

TEST (FilterSafety, NoStateKeepsANanOrInfinityAndMs20NeverDivergesUnderHotInput)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> u (0.0f, 1.0f);
    for (const auto& t : FiltresSynth::types())
    {
        FiltresSynth::Multimode m;
        MoogLadder l;
        m.setSampleRate (44100.0);
        l.setSampleRate (44100.0);
        for (int i = 0; i < 20000; ++i)
        {
            float x = (u (rng) * 2.0f - 1.0f) * 40.0f;
            if (i == 5000) x = std::numeric_limits<float>::quiet_NaN();
            if (i == 6000) x = std::numeric_limits<float>::infinity();
            // Spans 1 Hz to 65536 Hz, beyond the cutoff limits at both ends, and jumps at every
            // sample.
            const float fc = std::exp2 (u (rng) * 16.0f);
            const float r = u (rng) * 1.2f;
            const float drive = u (rng) * 6.0f;
            l.drive = drive;
            const float y = t.kind == 0 ? l.process (x, fc, r) : m.process (x, t, fc, r, drive);
            // Checking starts after the infinity at sample 6000, so the bad samples may themselves
            // give any output, but the state must have recovered by the next one.
            if (i > 6000) ASSERT_TRUE (std::isfinite (y)) << t.name << " at " << i;
        }
        // After the bad inputs the filter still passes a plain signal.
        float energy = 0.0f;
        for (int i = 0; i < 4000; ++i)
        {
            // About 140 Hz at this rate, well under the 1000 Hz cutoff, so the high-pass kinds
            // attenuate it.
            const float x = 0.1f * (float) std::sin (i * 0.02);
            const float y = t.kind == 0 ? l.process (x, 1000.0f, 0.2f) : m.process (x, t, 1000.0f, 0.2f, 1.0f);
            ASSERT_TRUE (std::isfinite (y));
            energy += y * y;
        }
        if (t.mode != FiltresSynth::highPass && t.mode != FiltresSynth::notch)
            EXPECT_GT (energy, 0.0f) << t.name;
    }
}
