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
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const float t = x[i] * 32768.0f;
            if (! (t >= -32768.0f && t <= 32767.0f) || t != std::nearbyint (t))
                return false;
        }
    }
    return true;
}
