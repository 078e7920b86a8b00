/*
 * Supplies the steps a mix applies to its parts: filtering a layer's MIDI by zone, delaying audio
 * through a ring, and summing it with gain and balance. LatencyLine alone keeps state between
 * blocks, in its ring and write position; the free functions depend on nothing but their
 * arguments.
 */
#include "core/mixing/MixFrame.h"

namespace MixFrame
{
// Attenuates one side and never boosts the other: p = 0.25 gives left 0.75 and right 1. Values
// outside -1 to 1 are clamped first.
PanFactors balance (float p) noexcept
{
    p = juce::jlimit (-1.0f, 1.0f, p);
    return { p <= 0.0f ? 1.0f : 1.0f - p, p >= 0.0f ? 1.0f : 1.0f + p };
}

void LatencyLine::prepare()
{
    // A new ring comes zeroed from the allocator (fresh pages, not written); only a ring that
    // may have played is cleared.
    if (ring.getNumChannels() != 2 || ring.getNumSamples() != length)
        ring.setSize (2, length, false, true);
    else
        ring.clear();
    writePos = 0;
}

void LatencyLine::process (juce::AudioBuffer<float>& buffer, int n, int delay) noexcept
{
    if (delay <= 0 || ! isPrepared() || n <= 0)
        return;
    const int d = juce::jmin (delay, maxDelay);
    // The length is a power of two, so the mask wraps indices in both directions: position 0 with
    // a delay of 5 reads index 16379.
    constexpr int mask = length - 1;
    const int channels = juce::jmin (2, buffer.getNumChannels());
    for (int c = 0; c < channels; ++c)
    {
        float* x = buffer.getWritePointer (c);
        float* line = ring.getWritePointer (c);
        for (int s = 0; s < n; ++s)
        {
            // The sample is stored before x[s] is overwritten with the delayed one, which is what
            // allows processing in place.
            line[(writePos + s) & mask] = x[s];
            x[s] = line[(writePos + s - d) & mask];
        }
    }
    // Advanced once, after the channel loop, so both channels start from the same position.
    writePos = (writePos + n) & mask;
}

void sumInto (juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& part, int n,
              float g, PanFactors pan, bool spreadMono) noexcept
{
    if (part.hasBeenCleared() || n <= 0 || part.getNumChannels() == 0)
        return;
    const int outCh = out.getNumChannels();
    // Read before the loop because getWritePointer drops the cleared flag; asked later, the second
    // channel would get a different answer from the first.
    const bool outWasClear = out.hasBeenCleared();
    for (int ch = 0; ch < outCh; ++ch)
    {
        int src = ch;
        if (src >= part.getNumChannels())
        {
            if (! spreadMono) continue;
            src = part.getNumChannels() - 1;
        }
        // Chosen by output channel, so a mono part spread over two outputs is still panned.
        const float factor = ch == 0 ? g * pan.left : ch == 1 ? g * pan.right : g;
        if (outWasClear)
            juce::FloatVectorOperations::copyWithMultiply (out.getWritePointer (ch), part.getReadPointer (src), factor, n);
        else
            juce::FloatVectorOperations::addWithMultiply (out.getWritePointer (ch), part.getReadPointer (src), factor, n);
    }
}

juce::MidiBuffer& applyZoneFilter (juce::MidiBuffer& in, juce::MidiBuffer& out,
                                   int keyLo, int keyHi, int velLo, int velHi) noexcept
{
    // A full zone returns the input itself and leaves out untouched, so callers must use the
    // returned reference. Otherwise out is cleared first and must be a different buffer from in.
    if (keyLo <= 0 && keyHi >= 127 && velLo <= 0 && velHi >= 127)
        return in;
    out.clear();
    for (const auto meta : in)
    {
        const auto* d = meta.data;
        const int status = meta.numBytes > 0 ? d[0] & 0xf0 : 0;
        if ((status == 0x90 || status == 0x80) && meta.numBytes >= 3)
        {
            const int key = d[1], vel = d[2];
            const bool keyIn = key >= keyLo && key <= keyHi;
            // Velocity is tested on strikes alone. A release carries an unrelated velocity, and
            // dropping it on that ground would leave its note sounding.
            if (status == 0x90 && vel > 0)
            {
                if (! keyIn || vel < velLo || vel > velHi) continue;
            }
            else if (! keyIn)
                continue;
        }
        out.addEvent (meta.data, meta.numBytes, meta.samplePosition);
    }
    return out;
}
} // namespace MixFrame
