#pragma once
#include <atomic>

/** The distortions' drive and tone.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxDriveParams
{
    std::atomic<float> distDrive, distTone;
};
