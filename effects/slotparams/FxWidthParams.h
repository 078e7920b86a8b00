#pragma once
#include <atomic>

/** The stereo width amount.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxWidthParams
{
    std::atomic<float> widthAmount;
};
