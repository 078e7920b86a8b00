#include "engines/sampler/PlaybackBuffer.h"
#include <algorithm>
#include <cmath>

PlaybackBuffer::PlaybackBuffer (const juce::AudioBuffer<float>& audio, bool as16Bit)
    : channels (std::max (0, audio.getNumChannels())), frames (std::max (0, audio.getNumSamples()))
{
    const size_t total = (size_t) channels * (size_t) frames;
    if (as16Bit)
        pcm16.resize (total);
    else
        pcmFloat.resize (total);
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* src = audio.getReadPointer (ch);
        const size_t base = (size_t) ch * (size_t) frames;
        if (as16Bit)
            for (int i = 0; i < frames; ++i)
                pcm16[base + (size_t) i] = (int16_t) std::clamp (std::lrint (src[i] * 32768.0f), -32768L, 32767L);
        else
            std::copy (src, src + frames, pcmFloat.begin() + (std::ptrdiff_t) base);
    }
}

bool PlaybackBuffer::holds16BitValues (const juce::AudioBuffer<float>& audio) noexcept
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const float* x = audio.getReadPointer (ch);
        // Whole numbers in range, tested without a library call per frame (inside the range the
        // conversion to int is exact, and a whole number is its own truncation); a block at a
        // time, so the loop vectorises.
        const int n = audio.getNumSamples();
        for (int start = 0; start < n; start += 256)
        {
            bool whole = true;
            for (int i = start; i < std::min (n, start + 256); ++i)
            {
                const float t = x[i] * 32768.0f;
                const bool inRange = t >= -32768.0f && t <= 32767.0f;
                whole &= inRange && (float) (int32_t) (inRange ? t : 0.0f) == t;
            }
            if (! whole)
                return false;
        }
    }
    return true;
}
