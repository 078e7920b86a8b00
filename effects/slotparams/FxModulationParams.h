#pragma once
#include <atomic>

/** The modulation effects' rate, depth and feedback.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxModulationParams
{
    std::atomic<float> modRate, modDepth, modFb;
};
