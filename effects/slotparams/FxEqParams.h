#pragma once
#include <atomic>

/** The three-band equaliser's gains and mid frequency.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxEqParams
{
    std::atomic<float> eqLowGain, eqMidGain, eqMidFreq, eqHighGain;
};
