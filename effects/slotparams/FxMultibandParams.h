#pragma once
#include <atomic>

/** The multiband's depth, time and gains, and the chorus mode.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxMultibandParams
{
    std::atomic<float> mbDepth, mbTime, mbInGain, mbOutGain;
    std::atomic<int> junoMode;
};
