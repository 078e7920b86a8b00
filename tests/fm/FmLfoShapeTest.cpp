// How a saw LFO goes back at the end of its cycle, as the reference player has it. The figures
// were measured once from hexter (Debian's DSSI six-operator synth, build/bin/dssi-render
// --voices on voices packed as here, 48 kHz, blocks of 512, one note alone per render, held 2 s).
#include "engines/fm/FmBanque.h"
#include "engines/fm/FmEngine.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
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

} // namespace

TEST (FmLfoShape, ASawGoesBackEvenlyAsTheReferencesDoes)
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
