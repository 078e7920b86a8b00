#pragma once
#include <atomic>

/** The Cloud Seed reverb's size, decay, modulation, diffusion and mode.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxCloudSeedParams
{
    std::atomic<float> csSize, csDecay, csMod, csDiffuse;
    std::atomic<int> csMode;
};
