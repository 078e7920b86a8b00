#pragma once
#include <atomic>

/** The plate reverb's room, damping and width.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxReverbParams
{
    std::atomic<float> revRoom, revDamp, revWidth;
};
