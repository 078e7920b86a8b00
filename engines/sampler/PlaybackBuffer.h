#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <memory>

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

    /** Takes `audio`, stored as 16-bit values when holds16BitValues (audio), else as floats: the
        same buffer as PlaybackBuffer (audio, holds16BitValues (audio)), checked and converted in
        one pass over the frames. Thread: message/worker (allocates). */
    static std::shared_ptr<PlaybackBuffer> fromAudio (const juce::AudioBuffer<float>& audio);

    /** True when every frame of every channel is a 16-bit value exactly (v x 32768 a whole
        number in -32768..32767). Thread: any. */
    static bool holds16BitValues (const juce::AudioBuffer<float>& audio) noexcept;

    int getNumChannels() const noexcept { return channels; }
    int getNumSamples() const noexcept { return frames; }
    bool is16Bit() const noexcept { return pcm16 != nullptr; }

    /** Channel `ch`'s frames, for the storage in use (the other is null). */
    const int16_t* data16 (int ch) const noexcept { return pcm16 == nullptr ? nullptr : pcm16.get() + (size_t) ch * (size_t) frames; }
    const float* dataFloat (int ch) const noexcept { return pcmFloat == nullptr ? nullptr : pcmFloat.get() + (size_t) ch * (size_t) frames; }

    /** One frame as a float. */
    float getSample (int ch, int i) const noexcept
    {
        const size_t k = (size_t) ch * (size_t) frames + (size_t) i;
        return pcm16 == nullptr ? pcmFloat[k] : (float) pcm16[k] * unit16;
    }

    /** Bytes held by the frames. */
    size_t bytes() const noexcept
    {
        return (size_t) channels * (size_t) frames * (pcm16 != nullptr ? sizeof (int16_t) : sizeof (float));
    }

private:
    struct Unfilled {};
    /** Storage for `audio`'s shape, left unwritten. */
    PlaybackBuffer (const juce::AudioBuffer<float>& audio, Unfilled) noexcept;
    void copyAsFloat (const juce::AudioBuffer<float>& audio);

    int channels = 0, frames = 0;
    // Either one holds every channel, one after another; written once, before the buffer is shared.
    std::unique_ptr<int16_t[]> pcm16;
    std::unique_ptr<float[]> pcmFloat;

    JUCE_DECLARE_NON_COPYABLE (PlaybackBuffer)
};
