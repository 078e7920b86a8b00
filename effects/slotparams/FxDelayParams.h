#pragma once
#include <atomic>

/** The delay time, feedback and tempo sync (also the tempo sync of the modulation effects).
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxDelayParams
{
    std::atomic<float> delayMs, delayFb;
    std::atomic<bool> delaySync;
    std::atomic<int> delaySyncDiv;
};
