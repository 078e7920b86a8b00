#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <cstdint>

/** The voices that were taken away from a note they still play. Each one keeps playing its old
    note for a few milliseconds while its output falls smoothly to silence; then it is stopped
    without a tail. The fade works from outside the voice, whatever its type: before the voice
    renders a span, the span of every output it adds to is kept; afterwards only what the voice
    added is scaled. A voice therefore needs nothing of its own to be faded, and no voice's
    render loop changes.

    The outputs are the render buffer's channels plus the extra lanes an owner names for the
    block (sends and buses its voices add to at the same positions as the buffer).

    Thread: audio, except setSampleRate (message, before audio starts, or audio). Nothing here
    allocates. */
class StealFade
{
public:
    /** Voices that can fade at once. */
    static constexpr int capacity = 256;
    /** Outputs (buffer channels and extra lanes) a fade scales; further ones are left alone. */
    static constexpr int maxLanes = 8;
    /** Samples rendered between two keeps of the outputs. */
    static constexpr int chunk = 128;
    /** How long a taken voice takes to fall silent. */
    static constexpr double fadeSeconds = 0.005;

    /** Sets the fade length for this rate. Thread: message or audio. */
    void setSampleRate (double rate) noexcept;

    /** Starts fading `voice` out of its present note; false when no slot is free. */
    bool start (juce::MPESynthesiserVoice* voice) noexcept;

    /** True while `voice` fades out of the note it was taken from (a voice started again since
        then no longer counts). */
    bool isFading (const juce::MPESynthesiserVoice* voice) const noexcept;

    /** The fading voice nearest its end, or null. */
    juce::MPESynthesiserVoice* nearestToSilence() const noexcept;

    /** True when any fade is under way. */
    bool any() const noexcept { return count > 0; }

    /** Forgets every fade (the voices were turned off or restarted). */
    void clear() noexcept { count = 0; }

    /** Names the extra lanes of the coming render (null entries are skipped); they must reach
        as far into the block as the buffer does. The owner clears them after rendering with
        setLanes (nullptr, 0). */
    void setLanes (float* const* lanes, int numLanes) noexcept;

    /** Renders `voice`, which must be fading, over [startSample, startSample + numSamples) of
        `out` with its fade applied; when the fade ends the voice is stopped without a tail and
        the rest of the span is not rendered. */
    void render (juce::MPESynthesiserVoice& voice, juce::AudioBuffer<float>& out, int startSample, int numSamples) noexcept;

    /** Drops the entries of voices that ended or were started again. */
    void dropFinished() noexcept;

private:
    struct Slot
    {
        juce::MPESynthesiserVoice* voice = nullptr;
        uint32_t noteOnTime = 0;
        int done = 0;   ///< samples of the fade already rendered
    };

    int find (const juce::MPESynthesiserVoice* voice) const noexcept;
    static bool stillTheSameNote (const Slot& s) noexcept;
    float gainAt (int position) const noexcept;

    std::array<Slot, (size_t) capacity> slots {};
    int count = 0;
    int length = 221;
    std::array<float*, (size_t) maxLanes> extra {};
    int numExtra = 0;
    std::array<std::array<float, (size_t) chunk>, (size_t) maxLanes> kept {};
};
