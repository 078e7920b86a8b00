// What lies between the partials of modulated operators, and how a saw LFO goes back at the end
// of its cycle, against the reference player. Its figures were measured once from hexter
// (Debian's DSSI six-operator synth, build/bin/dssi-render --voices on voices packed as here,
// 48 kHz, blocks of 512, one note alone per render, held 2 s).
#include "engines/fm/FmBanque.h"
#include "engines/fm/FmEngine.h"
#include "FmBlockRender.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

/** A packed voice at steady levels (rates 99, levels 99 99 99 0, ratio 1, no scaling), keys and
    LFO synced, operator n at output level `levels[n - 1]` (0: silent). */
FmBanque::Voix steadyVoice (int algorithm, int feedback, std::array<int, 6> levels)
{
    FmBanque::Voix v {};
    for (int n = 6; n >= 1; --n)
    {
        unsigned char* b = v.data() + (6 - n) * 17;
        for (int k = 0; k < 4; ++k)
        {
            b[k] = 99;
            b[4 + k] = k < 3 ? 99 : 0;
        }
        b[8] = 39;
        b[12] = 7 << 3;   // no detune
        b[14] = (unsigned char) levels[(size_t) (n - 1)];
        b[15] = 1 << 1;   // ratio 1
    }
    for (int k = 0; k < 4; ++k)
    {
        v[(size_t) (102 + k)] = 99;   // pitch envelope: no change
        v[(size_t) (106 + k)] = 50;
    }
    v[110] = (unsigned char) (algorithm - 1);
    v[111] = (unsigned char) (feedback | (1 << 3));
    v[112] = 35;
    v[116] = 1;
    v[117] = 24;
    for (size_t k = 0; k < 10; ++k)
        v[118 + k] = (unsigned char) "PROBE     "[k];
    return v;
}

/** Two seconds of one note of `v` held throughout, from a fresh engine; channel 0. */
std::vector<float> play (const FmBanque::Voix& v, int key)
{
    FmEngine e;
    e.prepare (rate, block);
    FmBanque::versParams (v, e.params);
    e.params.set (FmIdx::enabled, 1.0f);
    const int total = (int) (2.0 * rate);
    std::vector<float> out ((size_t) total);
    juce::AudioBuffer<float> b (2, block);
    for (int pos = 0; pos < total; pos += block)
    {
        juce::MidiBuffer m;
        if (pos == 0)
            m.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
        b.clear();
        e.processBlock (b, m);
        std::copy (b.getReadPointer (0), b.getReadPointer (0) + std::min (block, total - pos), out.begin() + pos);
    }
    return out;
}

/** What a held note of key `key` has besides its voice, from a Hann window of 65536 samples from
    0.3 s: the floor between its partials from 1 to 2 kHz, dB under its strongest partial (the
    median of the bins from a quarter to three quarters of the way from each partial to the
    next), and the power above 12 kHz against the whole window's, dB. */
struct Floor
{
    double between = 0.0, above12k = 0.0;
};

Floor floorOf (const std::vector<float>& x, int key)
{
    constexpr int order = 16, n = 1 << order;
    const auto f = fmtest::hannMagnitudes (x, (size_t) (0.3 * rate), order);
    const double bin = rate / n, f0 = 440.0 * std::exp2 ((key - 69) / 12.0);
    double top = 0.0;
    for (double h = f0; h < 20000.0; h += f0)
        for (int k = (int) (h / bin) - 3; k <= (int) (h / bin) + 3; ++k)
            top = std::max (top, (double) f[(size_t) k]);
    std::vector<double> between;
    for (double h = f0 * std::ceil (1000.0 / f0); h < 2000.0; h += f0)
        for (int k = (int) ((h + 0.25 * f0) / bin); k < (int) ((h + 0.75 * f0) / bin); ++k)
            between.push_back (f[(size_t) k]);
    std::nth_element (between.begin(), between.begin() + (long) between.size() / 2, between.end());
    double above = 0.0, all = 0.0;
    for (int k = 1; k < n / 2; ++k)
    {
        const double p = (double) f[(size_t) k] * f[(size_t) k];
        all += p;
        if (k * bin >= 12000.0)
            above += p;
    }
    return { 20.0 * std::log10 (between[between.size() / 2] / top + 1e-30), 10.0 * std::log10 (above / all + 1e-30) };
}
} // namespace

TEST (FmModulationFloor, LiesFarUnderTheSteppedSinesFloor)
{
    // Velocity 100. One modulator into a carrier (algorithm 1: 2 into 1), a chain of two (6 - 5 -
    // 4 - 3 with 6 silent; algorithm 17: 4 - 3 into 1), an operator fed back on itself alone
    // (algorithm 32) or into a carrier (algorithm 2), and a lone carrier. The operators read
    // their sine with linear interpolation and take their modulation unrounded, which leaves a
    // floor between the partials and an error above 12 kHz far under the reference player's,
    // whose sine steps at each 1/4096 of a cycle and whose modulation goes in steps (its floor
    // hardly follows one modulator's level, grows with a chain and with feedback, and turns to
    // noise 40 to 60 dB down between levels 86 and 89 at feedback 7; above 12 kHz, where these
    // notes have no partials of their own, its steps leave 68 dB under a lone sine, 49 dB with
    // one modulator at 99 and 30 dB with a low chain of two). Both the reference's figures and
    // ours are recorded (0: not measured, the note's own partials reaching 12 kHz); ours hold
    // within 6 dB over their measured figure, and under the reference's.
    struct Case
    {
        const char* what;
        int key, algorithm, feedback;
        std::array<int, 6> levels;
        double referenceBetween, referenceAbove, between, above12k;
    };
    for (const Case c : { Case { "one modulator at 70", 60, 1, 0, { 99, 70, 0, 0, 0, 0 }, -109.0, 0.0, -174.0, 0.0 },
                          Case { "one modulator at 99", 60, 1, 0, { 99, 99, 0, 0, 0, 0 }, -101.0, -49.3, -152.7, -123.5 },
                          Case { "a chain of two at 99", 60, 1, 0, { 0, 0, 99, 99, 99, 0 }, -76.0, 0.0, -127.1, 0.0 },
                          Case { "a chain of two at 90", 60, 1, 0, { 0, 0, 99, 90, 90, 0 }, -89.0, 0.0, -146.0, 0.0 },
                          Case { "a low chain of two at 99", 24, 17, 0, { 99, 0, 99, 99, 0, 0 }, -75.0, -30.5, -106.0, -106.8 },
                          Case { "feedback 4 alone at 70", 60, 32, 4, { 0, 0, 0, 0, 0, 70 }, -113.0, 0.0, -176.7, 0.0 },
                          Case { "feedback 7 at 86 into a carrier", 60, 2, 7, { 99, 86, 0, 0, 0, 0 }, -87.0, 0.0, -170.1, 0.0 },
                          Case { "feedback 7 at 89 into a carrier", 60, 2, 7, { 99, 89, 0, 0, 0, 0 }, -56.0, 0.0, -159.8, 0.0 },
                          Case { "a lone carrier", 60, 32, 0, { 99, 0, 0, 0, 0, 0 }, 0.0, -67.7, 0.0, -137.4 } })
    {
        const Floor f = floorOf (play (steadyVoice (c.algorithm, c.feedback, c.levels), c.key), c.key);
        std::printf ("%-32s between %7.1f dB (reference %6.1f), above 12 kHz %7.1f dB (reference %6.1f)\n", c.what,
                     f.between, c.referenceBetween, f.above12k, c.referenceAbove);
        if (c.between != 0.0)
        {
            EXPECT_LT (f.between, c.between + 6.0) << c.what;
            EXPECT_LT (f.between, c.referenceBetween) << c.what;
        }
        if (c.above12k != 0.0)
        {
            EXPECT_LT (f.above12k, c.above12k + 6.0) << c.what;
            EXPECT_LT (f.above12k, c.referenceAbove) << c.what;
        }
    }
    // An unmodulated carrier has no floor to speak of between its partials (the reference's lies
    // 153 dB down).
    EXPECT_LT (floorOf (play (steadyVoice (32, 0, { 0, 0, 0, 0, 0, 99 }), 60), 60).between, -140.0);
}

TEST (FmModulationFloor, ASawLfoGoesBackEvenlyAsTheReferencesDoes)
{
    // A lone carrier at key 96 bent by a key-synced saw (pitch depth 99, sensitivity 3, about
    // 1.5 semitones each way): the samples from the last period (rising zero crossings) under
    // 10 % of the swing to the first over 90 % as the saw goes back at the end of its first
    // cycle, from hexter: 228 samples at speeds 30, 44 and 60 for the saw down, 232 for the saw
    // up; a saw that jumped back would take about one period (21 samples).
    struct Case { int wave, speed; double samples; };
    for (const Case c : { Case { 1, 30, 228.0 }, Case { 1, 44, 228.0 }, Case { 1, 60, 228.0 }, Case { 2, 44, 232.0 } })
    {
        auto v = steadyVoice (32, 0, { 99, 0, 0, 0, 0, 0 });
        v[112] = (unsigned char) c.speed;
        v[114] = 99;
        v[116] = (unsigned char) (1 | (c.wave << 1) | (3 << 4));
        const auto x = play (v, 96);
        std::vector<std::pair<double, double>> periods;   // (time, frequency), the saw down's way up
        double previous = -1.0;
        for (size_t i = (size_t) (0.05 * rate); i + 1 < x.size(); ++i)
            if (x[i] < 0.0f && x[i + 1] >= 0.0f)
            {
                const double crossing = (double) i + (double) x[i] / ((double) x[i] - (double) x[i + 1]);
                if (previous >= 0.0)
                    periods.emplace_back (crossing, (c.wave == 1 ? 1.0 : -1.0) * rate / (crossing - previous));
                previous = crossing;
            }
        ASSERT_FALSE (periods.empty());
        double lo = periods[0].second, hi = lo;
        for (const auto& p : periods)
        {
            lo = std::min (lo, p.second);
            hi = std::max (hi, p.second);
        }
        const double low = lo + 0.1 * (hi - lo), high = lo + 0.9 * (hi - lo);
        double lastLow = -1.0, samples = -1.0;
        for (const auto& p : periods)
            if (p.second < low)
                lastLow = p.first;
            else if (lastLow >= 0.0 && p.second > high)
            {
                samples = p.first - lastLow;
                break;
            }
        EXPECT_NEAR (samples, c.samples, 35.0) << "wave " << c.wave << ", speed " << c.speed;
    }
}
