#pragma once
#include <atomic>

/** The utility's gain, balance, width, bass mono, channel and switches.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxUtilityParams
{
    std::atomic<float> utGainDb, utBalance, utWidth, utBassHz;
    std::atomic<int> utChannel;
    std::atomic<bool> utPhaseL, utPhaseR, utMono, utMute;
};
