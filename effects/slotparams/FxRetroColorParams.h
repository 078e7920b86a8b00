#pragma once
#include <atomic>

/** Retro Color's filters, tone, width, output and follower.
    Part of FxSlotParams (defaults, ranges and names are in its visitor). Thread: any (atomic loads). */
struct FxRetroColorParams
{
    std::atomic<float> rcLowHz, rcHighHz;
    std::atomic<int> rcLowMode, rcHighMode;
    std::atomic<float> rcTone;
    std::atomic<int> rcToneMode;
    std::atomic<float> rcWidth, rcOutDb, rcFollowMs;
};
