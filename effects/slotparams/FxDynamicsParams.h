#pragma once
#include <atomic>

/** The compressor's and limiter's settings.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxDynamicsParams
{
    std::atomic<float> compThresh, compRatio, compAttack, compRelease, compMakeup;
    std::atomic<float> limThresh, limRelease;
};
