#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace fxtest
{
/** Integrated loudness in LUFS of every channel of a buffer (ITU-R BS.1770: K-weighting, 400 ms
    blocks every 100 ms, the absolute gate at -70 LUFS and the relative one 10 LU below); -70 for
    silence. */
inline double integratedLufs (const juce::AudioBuffer<float>& b, double rate)
{
    struct Section { double b0, b1, b2, a1, a2, z1 = 0.0, z2 = 0.0;
        double run (double x) { const double y = b0 * x + z1; z1 = b1 * x - a1 * y + z2; z2 = b2 * x - a2 * y; return y; } };
    const auto shelf = [rate] {
        const double k = std::tan (juce::MathConstants<double>::pi * 1681.974450955533 / rate), q = 0.7071752369554196;
        const double vh = std::pow (10.0, 3.999843853973347 / 20.0), vb = std::pow (vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        return Section { (vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                         2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
    };
    const auto highPass = [rate] {
        const double k = std::tan (juce::MathConstants<double>::pi * 38.13547087602444 / rate), q = 0.5003270373238773;
        const double a0 = 1.0 + k / q + k * k;
        return Section { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
    };
    const int n = b.getNumSamples(), hop = (int) (rate * 0.1), block = 4 * hop;
    std::vector<double> power ((size_t) std::max (0, n / hop), 0.0);   // K-weighted energy per 100 ms
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        auto s1 = shelf();
        auto s2 = highPass();
        const float* x = b.getReadPointer (c);
        for (int i = 0; i < (int) power.size() * hop; ++i)
        {
            const double y = s2.run (s1.run (x[i]));
            power[(size_t) (i / hop)] += y * y;
        }
    }
    std::vector<double> blocks;
    for (size_t j = 0; j + 4 <= power.size(); ++j)
        blocks.push_back ((power[j] + power[j + 1] + power[j + 2] + power[j + 3]) / block);
    const auto lufs = [] (double p) { return p > 0.0 ? -0.691 + 10.0 * std::log10 (p) : -1000.0; };
    const auto gatedMean = [&] (double gate) {
        double sum = 0.0;
        int count = 0;
        for (double p : blocks)
            if (lufs (p) > gate) { sum += p; ++count; }
        return count > 0 ? sum / count : 0.0;
    };
    const double ungated = gatedMean (-70.0);
    if (ungated <= 0.0) return -70.0;
    return std::max (-70.0, lufs (gatedMean (lufs (ungated) - 10.0)));
}
} // namespace fxtest
