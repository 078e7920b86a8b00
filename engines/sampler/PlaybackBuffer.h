#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <vector>

/** The frames a sampler voice plays, with the loop crossfade already baked in. Audio that is
    16-bit at heart (a SoundFont's samples, 16-bit files) is kept as 16-bit values, half the
    memory of floats and read as exactly the same numbers; anything finer stays float.
    Immutable once built, shared by counted reference between the layer and its voices.
    Thread: built on message/worker (allocates); read anywhere. */
class PlaybackBuffer
{
public:
    /** One 16-bit step as a float. */
    static constexpr float unit16 = 1.0f / 32768.0f;

    /** Takes `audio`; stored as 16-bit values (rounded to the nearest) when `as16Bit`. */
    PlaybackBuffer (const juce::AudioBuffer<float>& audio, bool as16Bit);

    /** True when every frame of every channel is a 16-bit value exactly (v x 32768 a whole
        number in -32768..32767). Thread: any. */
    static bool holds16BitValues (const juce::AudioBuffer<float>& audio) noexcept;

    int getNumChannels() const noexcept { return channels; }
    int getNumSamples() const noexcept { return frames; }
    bool is16Bit() const noexcept { return ! pcm16.empty(); }

    /** Channel `ch`'s frames, for the storage in use (the other is null). */
    const int16_t* data16 (int ch) const noexcept { return pcm16.empty() ? nullptr : pcm16.data() + (size_t) ch * (size_t) frames; }
    const float* dataFloat (int ch) const noexcept { return pcmFloat.empty() ? nullptr : pcmFloat.data() + (size_t) ch * (size_t) frames; }

    /** One frame as a float. */
    float getSample (int ch, int i) const noexcept
    {
        const size_t k = (size_t) ch * (size_t) frames + (size_t) i;
        return pcm16.empty() ? pcmFloat[k] : (float) pcm16[k] * unit16;
    }

    /** Bytes held by the frames. */
    size_t bytes() const noexcept { return pcm16.size() * sizeof (int16_t) + pcmFloat.size() * sizeof (float); }

private:
    int channels = 0, frames = 0;
    std::vector<int16_t> pcm16;
    std::vector<float> pcmFloat;

    JUCE_DECLARE_NON_COPYABLE (PlaybackBuffer)
};
