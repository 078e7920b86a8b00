#pragma once
#include "engines/fm/FmEngine.h"
#include <algorithm>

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
} // namespace fmtest
