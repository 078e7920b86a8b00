#pragma once
#include <juce_core/juce_core.h>

/** A two-grain overlap-add pitch shifter on a ring of 8192 samples: grains of 1024 samples with
    Hann windows half a window apart; a grain restarts 1024 samples behind the write position.
    Thread: attach on the message thread; reset and process on the audio thread (no allocation). */
class FxGrainState
{
public:
    static constexpr int ringLength = 8192;
    static constexpr int grainLength = 1024;

    /** Takes a zeroed ring of ringLength floats that outlives this state (the slot's shared
        memory holds it) and sets the start positions. Thread: message. */
    void attach (float* zeroedRing) noexcept;
    /** Ring to zero, write 4096, grains at 0 and 512. Thread: audio or message (no allocation). */
    void reset() noexcept;
    /** One sample in, one shifted sample out; ratio is the playback speed 2^(semitones / 12),
        expected within 1/16..16 (the callers hold it there). Thread: audio. */
    float process (float x, float ratio) noexcept;

    bool isAllocated() const noexcept { return ring != nullptr; }

private:
    float* ring = nullptr;
    int write = 4096;
    float readA = 0.0f, readB = 512.0f;
    int countA = 0, countB = 512;
    bool touched = false;
};
