/*
 * Tests a loudness meter against fixed coefficients, against levels worked out from its own
 * filters, and against a plain sample-by-sample meter run beside it. ReferenceMeter copies its
 * filters and window from a prepared meter, so it cannot reveal a wrong coefficient; the
 * coefficient test does that with literal numbers. For the comparison both meters get the same
 * blocks, and sameReadings then takes the peaks from both, so each block's peaks are judged alone.
 * A meter has to be prepared before it is fed, because without that it ignores its blocks.
 */
#include "core/metering/LUFSMeter.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>

namespace
{
// Magnitude squared of one biquad stage at a normalised angular frequency.
double gain2 (const LUFSMeter::Biquad& b, double w)
{
    // The transfer function with z on the unit circle: z1 and z2 are delays of one and two
    // samples. The leading 1.0 in the denominator means the coefficients are already divided by
    // a0.
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
    const auto h = ((double) b.b0 + (double) b.b1 * z1 + (double) b.b2 * z2)
                 / (1.0 + (double) b.a1 * z1 + (double) b.a2 * z2);
    // std::norm is the squared magnitude, so the gains of two stages multiply and go into 10 *
    // log10 without another factor of 2.
    return std::norm (h);
}

std::vector<float> sine (double freq, double fs, int n)
{
    std::vector<float> s ((size_t) n);
    for (int i = 0; i < n; ++i)
        s[(size_t) i] = (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / fs);
    return s;
}

// The last block is cut to what remains: 48000 samples in blocks of 512 make 93 full blocks and
// one of 384. A null channel is passed on as null, not as null plus an offset.
void feed (LUFSMeter& m, const float* l, const float* r, int n, float gain = 1.0f, int block = 512)
{
    for (int i = 0; i < n; i += block)
        m.processBlock (l != nullptr ? l + i : nullptr, r != nullptr ? r + i : nullptr, std::min (block, n - i), gain);
}

// The order of e is b0, b1, b2, a1, a2. The tolerance suits literals written with five decimals.
void expectCoefficients (const LUFSMeter::Biquad& b, std::array<double, 5> e)
{
    EXPECT_NEAR (b.b0, e[0], 1e-5);
    EXPECT_NEAR (b.b1, e[1], 1e-5);
    EXPECT_NEAR (b.b2, e[2], 1e-5);
    EXPECT_NEAR (b.a1, e[3], 1e-5);
    EXPECT_NEAR (b.a2, e[4], 1e-5);
}

// The meter measured sample by sample, as it first was: the reference for the block-wise one.
// Coefficients and window come from a prepared meter.
struct ReferenceMeter
{
    LUFSMeter::Biquad shelfL, shelfR, highPassL, highPassR;
    // The weighted power of each of the last `window` samples, both channels added and already
    // divided by the window length, so that the sum of the ring is the mean square itself.
    std::vector<float> ring;
    int ringIndex = 0, window = 0;
    // Samples of unbroken silence processed with the filters at rest. Once it reaches the window,
    // every ring entry is zero.
    int64_t silentRun = 0;
    double sum = 0.0;
    float peak = 0.0f, peakL = 0.0f, peakR = 0.0f, lufs = -70.0f;

    // Build this before the meter has played anything: the ring starts empty, while the filter
    // copies bring along whatever state they have. The ring's size is read from m because `window`
    // is declared after it and is not yet set at that point.
    explicit ReferenceMeter (const LUFSMeter& m)
        : shelfL (m.shelf()), shelfR (m.shelf()), highPassL (m.highPass()), highPassR (m.highPass()),
          ring ((size_t) m.getWindow(), 0.0f), window (m.getWindow()) {}

    static bool silent (const float* x, int n)
    {
        if (x == nullptr)
            return true;
        for (int j = 0; j < n; ++j)
        {
            // The mask drops the sign bit, so -0.0 counts as silence while NaN and the smallest
            // denormal do not.
            uint32_t b;
            std::memcpy (&b, x + j, sizeof (b));
            if ((b & 0x7FFFFFFFu) != 0)
                return false;
        }
        return true;
    }

    void processBlock (const float* left, const float* right, int numSamples, float gain)
    {
        // With all eight states at exactly zero, zero input gives zero output. With any state
        // left, the filters still ring out and the block has to be processed even if its input is
        // silent.
        const bool atRest = shelfL.z1 == 0.0f && shelfL.z2 == 0.0f && shelfR.z1 == 0.0f && shelfR.z2 == 0.0f
                         && highPassL.z1 == 0.0f && highPassL.z2 == 0.0f && highPassR.z1 == 0.0f && highPassR.z2 == 0.0f;
        if (atRest && silent (left, numSamples) && silent (right, numSamples))
        {
            // Silent blocks are still run until the ring has been overwritten with zeros. With a
            // window of 19200 and blocks of 512, 38 blocks (19456 samples) are processed and the
            // 39th returns here, leaving loudness and peaks as they were.
            if (silentRun >= window)
                return;
            silentRun += numSamples;
        }
        else
            silentRun = 0;

        const double invWindow = 1.0 / window;
        float maxL = 0.0f, maxR = 0.0f;
        for (int j = 0; j < numSamples; ++j)
        {
            // A null left channel is silence, but a null right one repeats the left sample with
            // its gain already applied, so it must not be scaled again.
            float xL = (left != nullptr ? left[j] : 0.0f) * gain;
            float xR = right != nullptr ? right[j] * gain : xL;
            // Checked after the gain, which can itself push a finite sample out of range. A bad
            // value let into a recursive filter would stay in its state for good.
            if (! std::isfinite (xL)) xL = 0.0f;
            if (! std::isfinite (xR)) xR = 0.0f;

            const float yL = highPassL.process (shelfL.process (xL));
            const float yR = highPassR.process (shelfR.process (xR));

            // The rounded float is both added to the sum and stored, so what leaves the sum one
            // window later is the very number that went in.
            const float p = (float) (((double) yL * yL + (double) yR * yR) * invWindow);
            sum = (sum - ring[(size_t) ringIndex]) + p;
            ring[(size_t) ringIndex] = p;
            if (++ringIndex >= window)
                ringIndex = 0;

            maxL = std::max (maxL, std::abs (xL));
            maxR = std::max (maxR, std::abs (xR));
        }
        // The peaks keep growing from block to block until sameReadings clears them.
        peak = std::max ({ peak, maxL, maxR });
        peakL = std::max (peakL, maxL);
        peakR = std::max (peakR, maxR);
        // The floor is decided on the float, the logarithm taken from the double. A sum that is
        // NaN fails the comparison and reads -70 as well.
        const float s = (float) sum;
        lufs = s > 1.0e-10f ? (float) (10.0 * std::log10 (sum) - 0.691) : -70.0f;
    }
};

// Comparing bits tells -0.0 from 0.0, which == would not, and lets a NaN equal an identical NaN.
uint32_t bitsOf (float x)
{
    uint32_t b;
    std::memcpy (&b, &x, sizeof (b));
    return b;
}

// The meter's readings and left filter states after a block against the reference's (whose peaks
// are taken here too): peaks and states to the bit, the loudness within 0.01 dB, the floor exactly.
testing::AssertionResult sameReadings (LUFSMeter& m, ReferenceMeter& ref)
{
    // Reading the meter's peaks clears them, so the reference's are cleared too; otherwise the
    // next block would be compared with an older maximum on one side only.
    const float p[3] = { m.takePeak(), m.takePeakL(), m.takePeakR() };
    const float q[3] = { ref.peak, ref.peakL, ref.peakR };
    ref.peak = ref.peakL = ref.peakR = 0.0f;
    for (int k = 0; k < 3; ++k)
        if (bitsOf (p[k]) != bitsOf (q[k]))
            return testing::AssertionFailure() << "peak " << k << ": " << p[k] << " against " << q[k];

    const float states[4] = { m.shelf().z1, m.shelf().z2, m.highPass().z1, m.highPass().z2 };
    const float refStates[4] = { ref.shelfL.z1, ref.shelfL.z2, ref.highPassL.z1, ref.highPassL.z2 };
    for (int k = 0; k < 4; ++k)
        if (bitsOf (states[k]) != bitsOf (refStates[k]))
            return testing::AssertionFailure() << "filter state " << k << ": " << states[k] << " against " << refStates[k];

    const float lufs = m.getLufs();
    // At the floor the match must be exact. Elsewhere the negated <= makes a NaN difference count
    // as a mismatch, which a plain > would let pass.
    if (ref.lufs == -70.0f ? lufs != -70.0f : ! (std::abs (lufs - ref.lufs) <= 0.01f))
        return testing::AssertionFailure() << "loudness " << lufs << " against " << ref.lufs;
    return testing::AssertionSuccess();
}
} // namespace

TEST (LUFSMeter, CoefficientsAndWindowAt48k)
{
    LUFSMeter m;
    m.prepare (48000.0);
    expectCoefficients (m.shelf(), { 1.53517, -2.69171, 1.19836, -1.69064, 0.73246 });
    expectCoefficients (m.highPass(), { 0.99503, -1.99006, 0.99503, -1.99005, 0.99007 });
    EXPECT_EQ (m.getWindow(), 19200);

    // The window is 0.4 s with the fraction dropped: 44100 gives 17640, and a rate of 4 gives 1.6
    // and so 1. The same meter is prepared again each time, so a new rate must replace the old
    // window.
    for (auto [fs, w] : { std::pair { 44100.0, 17640 }, { 96000.0, 38400 }, { 4.0, 1 } })
    {
        m.prepare (fs);
        EXPECT_EQ (m.getWindow(), w) << fs;
    }
}

TEST (LUFSMeter, RateZeroKeepsUsableCoefficients)
{
    // A fresh meter at rate 0 gets the 48 kHz weighting; a prepared one keeps its last.
    LUFSMeter fresh, ref48, ref44, m;
    fresh.prepare (0.0);
    ref48.prepare (48000.0);
    expectCoefficients (fresh.shelf(), { ref48.shelf().b0, ref48.shelf().b1, ref48.shelf().b2, ref48.shelf().a1, ref48.shelf().a2 });

    ref44.prepare (44100.0);
    m.prepare (44100.0);
    // NaN is listed apart from zero and negative rates because it fails every ordered comparison:
    // a guard written as rate <= 0 would let it through. No good rate comes in between, so the
    // 44.1 kHz coefficients must survive all three in a row.
    for (double bad : { 0.0, -1.0, std::nan ("") })
    {
        m.prepare (bad);
        expectCoefficients (m.shelf(), { ref44.shelf().b0, ref44.shelf().b1, ref44.shelf().b2, ref44.shelf().a1, ref44.shelf().a2 });
        expectCoefficients (m.highPass(), { ref44.highPass().b0, ref44.highPass().b1, ref44.highPass().b2, ref44.highPass().a1, ref44.highPass().a2 });
        const auto s = sine (997.0, 44100.0, 4096);
        feed (m, s.data(), s.data(), 4096);
        EXPECT_TRUE (std::isfinite (m.getLufs())) << bad;
    }
}

TEST (LUFSMeter, FullScaleSineReadsKWeightedLevel)
{
    const double fs = 48000.0;
    LUFSMeter m;
    m.prepare (fs);
    const double w = 2.0 * juce::MathConstants<double>::pi * 997.0 / fs;
    // The expected level uses the meter's own coefficients, so this part checks the squaring,
    // averaging and channel sum rather than the filters.
    const double weighted = gain2 (m.shelf(), w) * gain2 (m.highPass(), w);
    // Mean square of a full-scale sine is 1/2 per channel.
    const double bothChannels = 10.0 * std::log10 (2.0 * 0.5 * weighted) - 0.691;
    const double leftOnly = 10.0 * std::log10 (0.5 * weighted) - 0.691;

    const int n = (int) fs;   // 1 s: the filters settle and a whole window follows
    const auto s = sine (997.0, fs, n);
    feed (m, s.data(), s.data(), n);
    EXPECT_NEAR (m.getLufs(), bothChannels, 0.02);
    // The absolute check: at 997 Hz the weighting lifts the level by about the 0.691 dB that the
    // formula takes off, so two full-scale channels read about 0 and one alone about 3 dB less.
    EXPECT_NEAR (m.getLufs(), 0.0, 0.1);

    const std::vector<float> silent ((size_t) n, 0.0f);
    m.prepare (fs);
    feed (m, s.data(), silent.data(), n);
    EXPECT_NEAR (m.getLufs(), leftOnly, 0.02);
    EXPECT_NEAR (m.getLufs(), -3.05, 0.1);

    // A null right channel measures the left one on both sides.
    m.prepare (fs);
    feed (m, s.data(), nullptr, n);
    EXPECT_NEAR (m.getLufs(), bothChannels, 0.02);
}

TEST (LUFSMeter, SilenceAndMutedBlocksFallToFloorWithoutPeaks)
{
    LUFSMeter m;
    m.prepare (48000.0);
    const auto s = sine (440.0, 48000.0, 48000);
    feed (m, s.data(), s.data(), 48000);
    EXPECT_GT (m.getLufs(), -10.0f);
    // Takes away the sine's peaks, so that a peak found below can only come from the muted or
    // missing signal.
    m.takePeak(); m.takePeakL(); m.takePeakR();

    // One second of zeros is two and a half windows, enough to push the whole sine out of the
    // measurement. The reading must then be the exact floor, not just a small remainder of the
    // running sum.
    feed (m, s.data(), s.data(), 48000, 0.0f);   // a muted part
    EXPECT_EQ (m.getLufs(), -70.0f);
    EXPECT_EQ (m.takePeak(), 0.0f);

    feed (m, nullptr, nullptr, 48000);           // no signal at all
    EXPECT_EQ (m.getLufs(), -70.0f);
    // The left peak was last taken before the muted part, so this zero covers both the muted and
    // the null blocks.
    EXPECT_EQ (m.takePeakL(), 0.0f);
}

TEST (LUFSMeter, PeaksAreScaledAndTakenOnce)
{
    LUFSMeter m;
    m.prepare (48000.0);
    const float l[4] = { 0.1f, -0.8f, 0.2f, 0.0f };
    const float r[4] = { 0.3f, 0.1f, -0.4f, 0.0f };
    // The largest left sample is -0.8, giving 0.8 * 0.5 = 0.4; the right one is -0.4, giving 0.2.
    // The overall peak is still 0.4 after the left one was taken, so each of the three is held and
    // cleared on its own.
    m.processBlock (l, r, 4, 0.5f);
    EXPECT_FLOAT_EQ (m.takePeakL(), 0.4f);
    EXPECT_EQ (m.takePeakL(), 0.0f);   // taken
    EXPECT_FLOAT_EQ (m.takePeakR(), 0.2f);
    EXPECT_FLOAT_EQ (m.takePeak(), 0.4f);

    m.processBlock (l, nullptr, 4, 1.0f);
    EXPECT_FLOAT_EQ (m.takePeakR(), 0.8f);   // right taken as left
}

TEST (LUFSMeter, UnpreparedMeterIgnoresBlocks)
{
    LUFSMeter m;
    const auto s = sine (997.0, 48000.0, 1024);
    m.processBlock (s.data(), s.data(), 1024, 1.0f);
    EXPECT_EQ (m.getLufs(), -70.0f);
    EXPECT_EQ (m.takePeak(), 0.0f);
}

TEST (LUFSMeter, NonFiniteInputDoesNotPoisonTheMeter)
{
    LUFSMeter m;
    m.prepare (48000.0);
    // Good samples surround the bad ones. Had either bad value reached a filter state, the clean
    // second that follows could not read 0.
    float bad[8] = { 0.5f, std::nanf (""), std::numeric_limits<float>::infinity(), 0.5f, 0, 0, 0, 0 };
    m.processBlock (bad, bad, 8, 1.0f);
    const auto s = sine (997.0, 48000.0, 48000);
    feed (m, s.data(), s.data(), 48000);
    EXPECT_NEAR (m.getLufs(), 0.0, 0.1);
    EXPECT_TRUE (std::isfinite (m.takePeak()));
}

TEST (LUFSMeter, ProcessDoesNotAllocate)
{
    LUFSMeter m;
    m.prepare (48000.0);
    const auto s = sine (997.0, 48000.0, 4096);
    // Counting starts only after prepare and the test signal have made their allocations, so only
    // block processing and setSilence are held to zero.
    testsupport::ScopedAllocationCount count;
    feed (m, s.data(), nullptr, 4096);
    m.setSilence();
    EXPECT_EQ (count.count(), 0);
}

TEST (LUFSMeter, BlockwiseReadingsMatchTheSampleBySampleMeter)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf ("");
    enum Signal { noise, sines, silenceSoundSilence, bursts, loudNoise };
    struct Case
    {
        const char* name;
        double rate;
        Signal signal;
        double seconds;
        std::vector<int> blocks;   // played in turn; empty: random sizes from 1 to 4096
        float gain;
        bool leftNull, rightNull;
    };
    // At 4 kHz the window is 1600 samples, so blocks of 1599, 1600 and 1601 fall just around it
    // and one of 4096 goes round it more than twice. The 96 kHz case opens with a full second of
    // silence, longer than its window of 38400, and so reaches the early return for silence before
    // the sound begins.
    const Case cases[] = {
        { "noise 48k, 512",                     48000.0, noise, 2.5, { 512 }, 1.0f, false, false },
        { "sines 44.1k, odd blocks",            44100.0, sines, 2.0, { 1, 2, 3, 5, 64, 333, 4096, 7 }, 0.7f, false, false },
        { "silence, sound, silence 96k",        96000.0, silenceSoundSilence, 3.0, { 480 }, 1.0f, false, false },
        { "NaN and Inf bursts 192k",           192000.0, bursts, 1.5, { 1024, 3, 4096 }, 1.0f, false, false },
        { "noise 48k, random blocks",           48000.0, noise, 2.5, {}, 0.5f, false, false },
        { "no right channel 88.2k",             88200.0, sines, 1.5, {}, 2.0f, false, true },
        { "no left channel 48k",                48000.0, bursts, 1.5, { 256, 17 }, 1.0f, true, false },
        { "gain that overflows 44.1k",          44100.0, loudNoise, 1.5, { 4096 }, 3.0e38f, false, false },
        { "window shorter than a block 4k",      4000.0, noise, 12.0, { 4096, 1, 1599, 1600, 1601 }, 1.0f, false, false },
    };

    for (const auto& c : cases)
    {
        const int n = (int) (c.rate * c.seconds);
        std::vector<float> l ((size_t) n), r ((size_t) n);
        // Seeded afresh for each case, so a case's signal does not depend on the ones before it.
        std::mt19937 rng (11);
        std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
        for (int i = 0; i < n; ++i)
        {
            const double t = i / c.rate;
            switch (c.signal)
            {
                case noise: case loudNoise:
                    l[(size_t) i] = uniform (rng);
                    r[(size_t) i] = 0.3f * uniform (rng);
                    break;
                case sines:
                    l[(size_t) i] = (float) std::sin (2.0 * juce::MathConstants<double>::pi * 997.0 * t);
                    r[(size_t) i] = 0.25f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 61.0 * t);
                    break;
                case silenceSoundSilence:
                    l[(size_t) i] = t >= 1.0 && t < 1.5 ? uniform (rng) : 0.0f;
                    r[(size_t) i] = t >= 1.0 && t < 1.5 ? (float) std::sin (2.0 * juce::MathConstants<double>::pi * 3000.0 * t) : 0.0f;
                    break;
                case bursts:
                    l[(size_t) i] = 0.5f * uniform (rng);
                    r[(size_t) i] = 0.5f * uniform (rng);
                    // The three spacings differ, so bad samples fall on the left alone, the right
                    // alone and both together. The last line wins where they overlap: samples 0 to
                    // 39 are infinite on both sides.
                    if (i % 10007 < 3)  l[(size_t) i] = nan;
                    if (i % 7919 < 2)   r[(size_t) i] = -inf;
                    if (i % 30011 < 40) l[(size_t) i] = r[(size_t) i] = inf;
                    break;
            }
        }

        LUFSMeter m;
        m.prepare (c.rate);
        // Made straight after prepare, so both meters start with the same filter states and no
        // history.
        ReferenceMeter ref (m);
        std::mt19937 sizes (5);
        std::uniform_int_distribution<int> randomSize (1, 4096);
        size_t turn = 0;
        for (int at = 0; at < n;)
        {
            const int want = c.blocks.empty() ? randomSize (sizes) : c.blocks[turn++ % c.blocks.size()];
            // Shortens the last block so that neither meter reads past the end of the signal.
            const int len = std::min (want, n - at);
            const float* lp = c.leftNull ? nullptr : l.data() + at;
            const float* rp = c.rightNull ? nullptr : r.data() + at;
            m.processBlock (lp, rp, len, c.gain);
            ref.processBlock (lp, rp, len, c.gain);
            at += len;
            const auto same = sameReadings (m, ref);
            if (! same)
            {
                ADD_FAILURE() << c.name << ", block ending at " << at << ": " << same.message();
                // Once the two differ, later blocks would mostly repeat the same failure, so this
                // case ends here and the next one still runs.
                break;
            }
        }
    }
}
