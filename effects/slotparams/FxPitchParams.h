#pragma once
#include <atomic>

/** The pitch shifter's and harmonizer's intervals in semitones.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxPitchParams
{
    std::atomic<float> pitchSemis, harmSemis;
};
