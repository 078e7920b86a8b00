/*
 * Checks wavetables from file to sample: how audio is cut into frames of 2048 points, how the
 * band-limited levels are built, and how they are read with warp and spectral blending. Most tests
 * build a table from generated frames and compare its stored levels or single reads with values
 * worked out here. The file tests write small WAVs into a shared test folder, load them, and check
 * the frame count or the error text. Damaged and mislabelled files go the same way, to show that
 * sizes claimed in a header do not decide how much is read.
 */
#include "SynthTestHelpers.h"
#include "engines/synth/VoiceSources.h"
#include "engines/synth/Wavetable.h"
#include "engines/synth/WavetableFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <complex>
#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr int N = 2048;

/** Magnitudes of bins 0..N/2 of one frame. */
std::vector<double> spectrum (const float* frame)
{
    // A direct Fourier sum, about two million terms per frame, which is slow but does not depend
    // on an FFT library. It is not normalised: a sine of amplitude a shows up as a x N / 2 in its
    // bin.
    std::vector<double> mags (N / 2 + 1);
    for (int b = 0; b <= N / 2; ++b)
    {
        std::complex<double> s;
        for (int i = 0; i < N; ++i)
            s += (double) frame[i] * std::polar (1.0, -2.0 * M_PI * b * i / N);
        mags[(size_t) b] = std::abs (s);
    }
    return mags;
}

// The folder stays between tests, so file names are shared by all of them and a test must write a
// file before it reads it.
class WavetableFiles : public ::testing::Test
{
protected:
    juce::File dir = testsupport::testHome().getChildFile ("tables");
    void SetUp() override { dir.createDirectory(); }
    juce::File file (const char* name) const { return dir.getChildFile (name); }
};
} // namespace

TEST (WavetableMips, TopLevelIsASineAndEachLevelKeepsOnlyItsHarmonics)
{
    Wavetable t;
    t.loadFromFrames (synthtest::sawFrames (1, N), 1);
    ASSERT_EQ (t.numFrames, 1);

    // Level 0 is the frame itself.
    const auto src = synthtest::sawFrames (1, N);
    for (int i = 0; i < N; i += 97)
        EXPECT_NEAR (t.mips[0][(size_t) i], src[(size_t) i], 1e-5);

    for (int level : { 3, 7, 10 })
    {
        const auto mags = spectrum (t.mips[(size_t) level].data());
        const int H = Wavetable::highestHarmonic (level);
        double kept = 0.0, removed = 0.0;
        // Starts at bin 1 because a level may keep a constant offset, which is no harmonic. The
        // removed energy must lie 90 dB under the kept energy.
        for (int b = 1; b <= N / 2; ++b)
            (b <= H ? kept : removed) += mags[(size_t) b] * mags[(size_t) b];
        EXPECT_LT (removed, kept * 1e-9) << level;
    }
    // At level 10 the frame is a sine at the fundamental (plus its offset).
    const float* top = t.mips[10].data();
    const auto mags = spectrum (top);
    // Undoes the scale of spectrum(). The angle of bin 1 below gives the phase of the matching
    // cosine, so the test does not assume where in the frame the sine begins.
    const double a = mags[1] * 2.0 / N;
    double err = 0.0;
    const double phase = std::arg ([&] { std::complex<double> s; for (int i = 0; i < N; ++i) s += (double) top[i] * std::polar (1.0, -2.0 * M_PI * i / N); return s; }());
    double mean = 0.0;
    for (int i = 0; i < N; ++i) mean += top[i] / (double) N;
    for (int i = 0; i < N; ++i)
        err = std::max (err, std::abs (top[i] - (mean + a * std::cos (2.0 * M_PI * i / N + phase))));
    EXPECT_LT (err, 1e-4);
}

TEST (WavetableMips, SweepingAnOscillatorKeepsAliasingLow)
{
    Wavetable t;
    t.loadFromFrames (synthtest::sawFrames (1, N), 1);
    constexpr double sr = 48000.0;
    constexpr int len = 16384;
    // Thirteen pitches from 220 Hz to about 9.6 kHz, spaced by a ratio that is no simple interval.
    for (double f0 = 220.0; f0 < 12000.0; f0 *= 1.37)
    {
        const double step = f0 / sr;
        // The level comes from the function in VoiceSources, so a wrong choice of level fails here
        // just as a badly filtered table does.
        const int level = VoiceSources::mipLevelFor (step, 1.0);
        std::vector<double> y (len);
        double phase = 0.0;
        for (int i = 0; i < len; ++i)
        {
            // A Hann window. Most pitches fall between FFT bins, and without the window their
            // leakage would be counted as aliasing.
            const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * i / (len - 1));
            y[(size_t) i] = w * t.sample (0.0f, (float) phase, level, false);
            phase += step;
            phase -= std::floor (phase);
        }
        // Energy away from the harmonics of f0 (and their neighbourhoods) is aliasing.
        juce::dsp::FFT fft (14);
        // The transform of order 14 covers 16384 samples and works in place, and JUCE asks for a
        // buffer of twice that length.
        std::vector<float> work (2 * len, 0.0f);
        for (int i = 0; i < len; ++i) work[(size_t) i] = (float) y[(size_t) i];
        fft.performFrequencyOnlyForwardTransform (work.data());
        double total = 0.0, alias = 0.0;
        for (int b = 1; b < len / 2; ++b)
        {
            const double e = (double) work[(size_t) b] * work[(size_t) b];
            // The bin's frequency in multiples of f0. Bins are 2.93 Hz apart: at 220 Hz, bin 150
            // is 439.5 Hz, within 12 Hz of harmonic 2, while bin 113 at 331 Hz is 109 Hz from any
            // harmonic and counts as aliasing.
            const double h = b * sr / len / f0;
            const bool nearHarmonic = std::abs (h - std::round (h)) * f0 < 12.0 && std::round (h) >= 1.0;
            total += e;
            if (! nearHarmonic) alias += e;
        }
        EXPECT_LT (10.0 * std::log10 (alias / total), -40.0) << f0 << " Hz, level " << level;
    }
}

TEST (WavetableRead, WarpClampsPositionAndSpectralFallback)
{
    Wavetable t;
    t.loadFromFrames (synthtest::sawFrames (3, N), 3);
    EXPECT_EQ (t.spectralCount, 127);  // (3 - 1) x 63 + 1
    for (float ph : { 0.1f, 0.37f, 0.8f })
    {
        // Equal results at 0 and 0.02, and at 1 and 0.98, show that mode 3 limits its warp amount
        // at both ends. Exact comparison is right here, as both calls should reach the same
        // arithmetic.
        EXPECT_EQ (t.sampleWarped (0.4f, ph, 2, 3, 0.0f, false), t.sampleWarped (0.4f, ph, 2, 3, 0.02f, false));
        EXPECT_EQ (t.sampleWarped (0.4f, ph, 2, 3, 1.0f, false), t.sampleWarped (0.4f, ph, 2, 3, 0.98f, false));
        EXPECT_EQ (t.sample (1.7f, ph, 0, false), t.sample (1.0f, ph, 0, false));
        EXPECT_EQ (t.sampleWarped (0.2f, ph, 0, 0, 0.3f, true), t.sample (0.2f, ph, 0, true));
    }
    Wavetable many;
    many.loadFromFrames (synthtest::sawFrames (65, N), 65);
    // With 65 frames no blended set is built, and a spectral read must then give exactly the plain
    // result.
    EXPECT_EQ (many.spectralCount, 0);
    EXPECT_EQ (many.sample (0.5f, 0.3f, 1, true), many.sample (0.5f, 0.3f, 1, false));
    Wavetable two;
    two.loadFromFrames (synthtest::sawFrames (2, N), 2);
    // A single gap between frames is divided into 127 steps, where three frames get 63 per gap.
    EXPECT_EQ (two.spectralCount, 128);
    Wavetable empty;
    EXPECT_EQ (empty.sample (0.5f, 0.5f, 0, true), 0.0f);
}

TEST (WavetableRead, SpectralEndsAreTheBSplineMixOfTheFirstAndLastFrames)
{
    // Two sines of different amplitude: the first blended frame is 5/6 a + 1/6 b.
    std::vector<float> frames (2 * N);
    for (int i = 0; i < N; ++i)
    {
        // At N / 4 both sines are at their peak, so the stored sample shows the mix of amplitudes
        // directly: 0.3 in the first blended frame and 0.7 in the last, which starts at 127 x N.
        frames[(size_t) i] = 0.2f * (float) std::sin (2.0 * M_PI * i / N);
        frames[(size_t) (N + i)] = 0.8f * (float) std::sin (2.0 * M_PI * i / N);
    }
    Wavetable t;
    t.loadFromFrames (frames, 2);
    EXPECT_NEAR (t.spectralMips[0][N / 4], 0.2f * 5.0f / 6.0f + 0.8f / 6.0f, 1e-4);
    EXPECT_NEAR (t.spectralMips[0][(size_t) (127 * N + N / 4)], 0.2f / 6.0f + 0.8f * 5.0f / 6.0f, 1e-4);
}

TEST_F (WavetableFiles, FramingFollowsTheFileLengthAndTheClmChunk)
{
    struct Case { const char* name; int samples; const char* clm; int frames; };
    // Without a usable frame size the file is cut into 2048s: 48000 samples give 23 whole frames
    // and the rest is dropped, while 1000 samples still make one. A valid 256 gives 2560 / 256 =
    // 10. Sizes that are too small, too large or unreadable fall back to 2048, so 4096 samples
    // make 2 frames. The count stops at 256, though the long file has 300.
    const Case cases[] = {
        { "plain48000.wav", 48000, nullptr, 23 },
        { "short1000.wav", 1000, nullptr, 1 },
        { "clm256.wav", 2560, "<!>256 10000000 wavetable (www.serumsynth.com)", 10 },
        { "clmBlank.wav", 2560, "<!>   256", 10 },
        { "clmTooSmall.wav", 4096, "<!>3", 2 },
        { "clmTooLarge.wav", 4096, "<!>70000", 2 },
        { "clmJunk.wav", 4096, "hello", 2 },
        { "long.wav", 2048 * 300, nullptr, 256 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> s ((size_t) c.samples);
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * (float) std::sin ((double) i * 0.05);
        synthtest::writeWav (file (c.name), s, c.clm);
        Wavetable t;
        juce::String error;
        ASSERT_TRUE (t.loadFromFile (file (c.name), error)) << c.name << error;
        EXPECT_EQ (t.numFrames, c.frames) << c.name;
        // Frames are stored at 2048 points whatever their size in the file.
        EXPECT_EQ (t.mips[0].size(), (size_t) c.frames * N) << c.name;
        EXPECT_EQ (t.name, juce::File (c.name).getFileNameWithoutExtension());
    }

    // 1000 samples stretched over 2048 by linear interpolation.
    Wavetable t;
    juce::String error;
    ASSERT_TRUE (t.loadFromFile (file ("short1000.wav"), error));
    // Point 1000 of the stretched frame lies at 488.28 in the file, so the expected value is
    // sample 488 plus 0.28 of the way to sample 489.
    const double p = 1000.0 * 1000.0 / 2048.0;
    const int i = (int) p;
    const float expected = 0.5f * (float) std::sin (i * 0.05) + (0.5f * (float) std::sin ((i + 1) * 0.05) - 0.5f * (float) std::sin (i * 0.05)) * (float) (p - i);
    EXPECT_NEAR (t.mips[0][1000], expected, 2e-4);
}

TEST_F (WavetableFiles, BadFilesFailWithTheirMessageAndLyingSizesAreBounded)
{
    Wavetable t;
    juce::String error;
    file ("text.wav").replaceWithText ("not audio at all");
    EXPECT_FALSE (t.loadFromFile (file ("text.wav"), error));
    EXPECT_EQ (error, "Unsupported audio file: text.wav");
    EXPECT_FALSE (t.loadFromFile (file ("missing.wav"), error));
    EXPECT_EQ (t.numFrames, 0);

    synthtest::writeWav (file ("empty.wav"), {});
    EXPECT_FALSE (t.loadFromFile (file ("empty.wav"), error));
    EXPECT_EQ (error, "Empty audio file (no samples): empty.wav");

    // A "clm " chunk that claims 4 GB of text and a data chunk that claims far more samples than
    // the file holds: the reader stays within the bytes present.
    std::vector<float> s (4096, 0.25f);
    synthtest::writeWav (file ("lyingClm.wav"), s, "<!>512", -1, 0x7fffff00);
    EXPECT_EQ (wavetablefile::readFrameSize (file ("lyingClm.wav")), 512);
    synthtest::writeWav (file ("lyingData.wav"), s, nullptr, 0x7ffffff0);
    {
        testsupport::ScopedAllocationCount c;
        ASSERT_TRUE (t.loadFromFile (file ("lyingData.wav"), error)) << error;
        c.count();
    }
    // The 4096 samples really present make at most two frames, whatever the header claims.
    EXPECT_LE (t.numFrames, 2);
    // Leading blanks and a plus sign are accepted and reading stops at the first character that is
    // no digit. Overflow and negative numbers give 0.
    EXPECT_EQ (wavetablefile::parseClmText ("<!>  +2048 x"), 2048);
    EXPECT_EQ (wavetablefile::parseClmText ("<!>99999999999999999999"), 0);
    EXPECT_EQ (wavetablefile::parseClmText ("<!>-256"), 0);
}

TEST (WavetableRealShapes, LmmsSingleCycleShapesLoad)
{
    int loaded = 0;
    for (const char* name : { "saw1.flac", "10sqr.flac", "w2_angrysaw.flac", "w2_hexagon.flac", "sinesaw.flac" })
    {
        const auto f = testsupport::systemFile ((std::string ("/usr/share/lmms/samples/waveforms/") + name).c_str());
        // A shape that is not installed is skipped, but the count at the end fails the test if
        // none was found, so it cannot pass without loading anything.
        if (f == juce::File()) continue;
        Wavetable t;
        juce::String error;
        ASSERT_TRUE (t.loadFromFile (f, error)) << name << ": " << error;
        EXPECT_GE (t.numFrames, 1);
        float peak = 0.0f;
        for (float v : t.mips[0]) { ASSERT_TRUE (std::isfinite (v)); peak = std::max (peak, std::abs (v)); }
        EXPECT_GT (peak, 0.05f) << name;
        // Spreads 64 phases over warp modes 0 to 5 with spectral reading on; the concern is just
        // that no mode yields NaN or infinity.
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE (std::isfinite (t.sampleWarped (0.5f, i / 64.0f, 4, i % 6, 0.7f, true)));
        ++loaded;
    }
    EXPECT_GT (loaded, 0) << "lmms-common shapes are missing";
}

TEST_F (WavetableFiles, DamagedFilesAreRefusedOrReadWithinTheirBytes)
{
    std::vector<float> s (3 * 512);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * (float) std::sin ((double) i * 0.1);
    synthtest::writeWav (file ("good.wav"), s, "<!>512");
    juce::MemoryBlock original;
    ASSERT_TRUE (file ("good.wav").loadFileAsData (original));

    // The fixed seed makes a failing round repeatable. Each round starts from the intact bytes, so
    // damage does not pile up.
    juce::Random rng (99);
    for (int round = 0; round < 80; ++round)
    {
        juce::MemoryBlock bytes (original);
        auto* d = static_cast<juce::uint8*> (bytes.getData());
        // Overwrites one to six bytes, anywhere in the header or the samples.
        for (int k = rng.nextInt (6) + 1; --k >= 0;)
            d[rng.nextInt ((int) bytes.getSize())] = (juce::uint8) rng.nextInt (256);
        // Every third round also cuts the file short, possibly to nothing.
        if (round % 3 == 0)
            bytes.setSize ((size_t) rng.nextInt ((int) bytes.getSize()));
        ASSERT_TRUE (file ("damaged.wav").replaceWithData (bytes.getData(), bytes.getSize()));
        Wavetable t;
        juce::String error;
        if (t.loadFromFile (file ("damaged.wav"), error))
        {
            ASSERT_GE (t.numFrames, 1);
            // Ties the frame count to the bytes present, one frame per eight bytes: a file of 800
            // bytes may give at most 100. The minimum of 1 leaves room for tiny files that still
            // load.
            ASSERT_LE ((size_t) t.numFrames, std::max<size_t> (1, bytes.getSize() / 4 / 2));
            for (float v : t.mips[0]) ASSERT_TRUE (std::isfinite (v));
        }
        else
        {
            // A refused file has to leave the table empty and name one of the two known reasons.
            EXPECT_EQ (t.numFrames, 0);
            EXPECT_TRUE (error.startsWith ("Unsupported audio file: ") || error.startsWith ("Empty audio file (no samples): ")) << error;
        }
    }
}
