#pragma once
#include <juce_core/juce_core.h>

/** The front panel's polling pace: it counts the 16 ms ticks of the clock that went by between
    two polls (the poll ticker runs slower at rest, so the slower parts keep their pace in time)
    and says which parts are due. Thread: message. */
class FrontPace
{
public:
    static constexpr int periodMs = 16;

    /** The parts whose turn came: the notes and gauges every second tick, the knobs, tuning,
        current sound, poster and takes every fourth, the cover's and sidecar's dates every 32nd
        (always on a fourth). */
    struct Turns
    {
        bool notes = false, slow = false, fichiers = false;
    };

    /** The 16 ms ticks gone by since the last poll, at `nowMs`: 1 for the first, 1 to 32. */
    int elapsed (juce::uint32 nowMs);
    /** Counts `pas` ticks at once; each part whose turn came is due once. */
    Turns advance (int pas);

private:
    int tic = 0;
    juce::uint32 lastPoll = 0;
};
