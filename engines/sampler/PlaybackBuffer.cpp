#include "engines/sampler/PlaybackBuffer.h"
#include <algorithm>
#include <cmath>

namespace
{
/** Frames per fixed-length run: loops of a constant count vectorise at every optimisation level. */
constexpr int run = 64;

/** v as the nearest 16-bit value, exactly as clamp (lrint (v x 32768)) in the default rounding
    mode, without a library call: NaN and values past 2^63 (where lrint gives its "indefinite"
    answer, the most negative integer) become -32768, others are clamped and then rounded half to
    even by the float adder (exact for magnitudes below 2^22). */
inline int16_t nearest16 (float v) noexcept
{
    float t = v * 32768.0f;
    t = t < 0x1p63f ? t : -32768.0f;
    t = t < -32768.0f ? -32768.0f : (t > 32767.0f ? 32767.0f : t);
    constexpr float shifter = 0x1.8p23f;
    t = (t + shifter) - shifter;
    return (int16_t) (int32_t) t;
}

/** True when t (= v x 32768) is a whole number in -32768..32767; without a library call (inside the
    range the conversion to int is exact, and a whole number is its own truncation). */
inline bool whole16 (float t) noexcept
{
    const bool inRange = t >= -32768.0f && t <= 32767.0f;
    return inRange && (float) (int32_t) (inRange ? t : 0.0f) == t;
}
} // namespace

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
        {
            int16_t* dst = pcm16.data() + base;
            int i = 0;
            for (; i + run <= frames; i += run)
                for (int k = 0; k < run; ++k)
                    dst[i + k] = nearest16 (src[i + k]);
            for (; i < frames; ++i)
                dst[i] = nearest16 (src[i]);
        }
        else
            std::copy (src, src + frames, pcmFloat.begin() + (std::ptrdiff_t) base);
    }
}

bool PlaybackBuffer::holds16BitValues (const juce::AudioBuffer<float>& audio) noexcept
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const float* x = audio.getReadPointer (ch);
        const int n = audio.getNumSamples();
        int i = 0;
        for (; i + run <= n; i += run)
        {
            bool whole = true;
            for (int k = 0; k < run; ++k)
                whole &= whole16 (x[i + k] * 32768.0f);
            if (! whole)
                return false;
        }
        for (; i < n; ++i)
            if (! whole16 (x[i] * 32768.0f))
                return false;
    }
    return true;
}
