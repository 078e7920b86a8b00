#include "app/core/LUFSMeter.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <complex>

namespace
{
// Magnitude squared of one biquad stage at a normalised angular frequency.
double gain2 (const LUFSMeter::Biquad& b, double w)
{
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
    const auto h = ((double) b.b0 + (double) b.b1 * z1 + (double) b.b2 * z2)
                 / (1.0 + (double) b.a1 * z1 + (double) b.a2 * z2);
    return std::norm (h);
}

std::vector<float> sine (double freq, double fs, int n)
{
    std::vector<float> s ((size_t) n);
    for (int i = 0; i < n; ++i)
        s[(size_t) i] = (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * i / fs);
    return s;
}

void feed (LUFSMeter& m, const float* l, const float* r, int n, float gain = 1.0f, int block = 512)
{
    for (int i = 0; i < n; i += block)
        m.processBlock (l != nullptr ? l + i : nullptr, r != nullptr ? r + i : nullptr, std::min (block, n - i), gain);
}

void expectCoefficients (const LUFSMeter::Biquad& b, std::array<double, 5> e)
{
    EXPECT_NEAR (b.b0, e[0], 1e-5);
    EXPECT_NEAR (b.b1, e[1], 1e-5);
    EXPECT_NEAR (b.b2, e[2], 1e-5);
    EXPECT_NEAR (b.a1, e[3], 1e-5);
    EXPECT_NEAR (b.a2, e[4], 1e-5);
}
} // namespace

TEST (LUFSMeter, CoefficientsAndWindowAt48k)
{
    LUFSMeter m;
    m.prepare (48000.0);
    expectCoefficients (m.shelf(), { 1.53517, -2.69171, 1.19836, -1.69064, 0.73246 });
    expectCoefficients (m.highPass(), { 0.99503, -1.99006, 0.99503, -1.99005, 0.99007 });
    EXPECT_EQ (m.getWindow(), 19200);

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
    const double weighted = gain2 (m.shelf(), w) * gain2 (m.highPass(), w);
    // Mean square of a full-scale sine is 1/2 per channel.
    const double bothChannels = 10.0 * std::log10 (2.0 * 0.5 * weighted) - 0.691;
    const double leftOnly = 10.0 * std::log10 (0.5 * weighted) - 0.691;

    const int n = (int) fs;   // 1 s: the filters settle and a whole window follows
    const auto s = sine (997.0, fs, n);
    feed (m, s.data(), s.data(), n);
    EXPECT_NEAR (m.getLufs(), bothChannels, 0.02);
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
    m.takePeak(); m.takePeakL(); m.takePeakR();

    feed (m, s.data(), s.data(), 48000, 0.0f);   // a muted part
    EXPECT_EQ (m.getLufs(), -70.0f);
    EXPECT_EQ (m.takePeak(), 0.0f);

    feed (m, nullptr, nullptr, 48000);           // no signal at all
    EXPECT_EQ (m.getLufs(), -70.0f);
    EXPECT_EQ (m.takePeakL(), 0.0f);
}

TEST (LUFSMeter, PeaksAreScaledAndTakenOnce)
{
    LUFSMeter m;
    m.prepare (48000.0);
    const float l[4] = { 0.1f, -0.8f, 0.2f, 0.0f };
    const float r[4] = { 0.3f, 0.1f, -0.4f, 0.0f };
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
    testsupport::ScopedAllocationCount count;
    feed (m, s.data(), nullptr, 4096);
    m.setSilence();
    EXPECT_EQ (count.count(), 0);
}
