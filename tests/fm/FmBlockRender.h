#pragma once
#include "engines/fm/FmEngine.h"
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace fmtest
{
/** Plays `midi` through the engine in blocks of `block` samples (the last one shorter), `total`
    samples in all, each event at its sample position; returns the `channels` first channels. */
inline juce::AudioBuffer<float> renderInBlocks (FmEngine& e, const juce::MidiBuffer& midi, int total, int block, int channels = 2)
{
    juce::AudioBuffer<float> out (channels, total), b (channels, block);
    for (int pos = 0; pos < total; pos += block)
    {
        const int n = std::min (block, total - pos);
        b.setSize (channels, n, false, false, true);
        juce::MidiBuffer m;
        for (const auto ev : midi)
            if (ev.samplePosition >= pos && ev.samplePosition < pos + n)
                m.addEvent (ev.getMessage(), ev.samplePosition - pos);
        e.processBlock (b, m);
        for (int c = 0; c < channels; ++c)
            out.copyFrom (c, pos, b, c, 0, n);
    }
    return out;
}

/** The magnitudes of a 2^order-point spectrum of `x` from sample `start`, through a Hann window
    (samples past the end count as 0); bins 0 .. 2^(order - 1) are the ones to read. */
inline std::vector<float> hannMagnitudes (const std::vector<float>& x, size_t start, int order)
{
    const int n = 1 << order;
    std::vector<float> f (2 * (size_t) n, 0.0f);
    for (int i = 0; i < n && start + (size_t) i < x.size(); ++i)
        f[(size_t) i] = x[start + (size_t) i] * (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / n));
    juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (f.data());
    return f;
}
} // namespace fmtest
