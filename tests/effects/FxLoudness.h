#pragma once
#include "core/metering/LUFSMeter.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <vector>

namespace fxtest
{
/** Integrated loudness in LUFS of the first two channels of a buffer (a mono buffer counts on both
    sides), read from the project's momentary meter every 100 ms: 400 ms blocks, the absolute gate
    at -70 LUFS and the relative one 10 LU below; -70 for silence. */
inline double integratedLufs (const juce::AudioBuffer<float>& b, double rate)
{
    LUFSMeter meter;
    meter.prepare (rate);
    const int step = (int) (rate / 10.0);
    const float* left = b.getReadPointer (0);
    const float* right = b.getNumChannels() > 1 ? b.getReadPointer (1) : nullptr;
    std::vector<double> powers;
    for (int pos = 0; pos + step <= b.getNumSamples(); pos += step)
    {
        meter.processBlock (left + pos, right != nullptr ? right + pos : nullptr, step, 1.0f);
        if (pos + step >= 4 * step && meter.getLufs() > -70.0f)
            powers.push_back (std::pow (10.0, (meter.getLufs() + 0.691) / 10.0));
    }
    const auto gatedMean = [&] (double floor) {
        double sum = 0.0;
        int count = 0;
        for (double q : powers)
            if (q > floor) { sum += q; ++count; }
        return count > 0 ? sum / count : 0.0;
    };
    const double mean = gatedMean (gatedMean (0.0) * 0.1);
    return mean > 0.0 ? 10.0 * std::log10 (mean) - 0.691 : -70.0;
}

/** The larger of the two channel means over a buffer: the offset a render carries. */
inline double largestOffset (const juce::AudioBuffer<float>& b)
{
    double worst = 0.0;
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        double sum = 0.0;
        const float* x = b.getReadPointer (c);
        for (int i = 0; i < b.getNumSamples(); ++i) sum += x[i];
        worst = std::max (worst, std::abs (sum / std::max (1, b.getNumSamples())));
    }
    return worst;
}
} // namespace fxtest
