#pragma once
#include <atomic>

/** The filters' cutoff, resonance and mode.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxFilterParams
{
    std::atomic<float> filtCutoff, filtReso;
    std::atomic<int> filtMode;
};
