#pragma once
#include "app/core/ModAmounts.h"
#include <atomic>

/** The processor's global mono, legato, glide, tune and fine override that the sampler and synth
    layers follow while it is on. Every field is atomic: the mixer page writes, the layers read
    once per block. Thread: any. */
struct GlobalPerformanceParams
{
    std::atomic<bool> enabled { false };
    std::atomic<bool> mono { false };
    std::atomic<bool> legato { false };
    std::atomic<float> glideMs { 0.0f };
    std::atomic<float> tuneSemis { 0.0f };
    std::atomic<float> fineCents { 0.0f };
    ModAmounts glideMod;
    ModAmounts tuneMod;
    ModAmounts fineMod;

    /** Every field back to its default (records cleared). Thread: message. */
    void resetToDefaults() noexcept
    {
        enabled = false; mono = false; legato = false;
        glideMs = 0.0f; tuneSemis = 0.0f; fineCents = 0.0f;
        glideMod.reset(); tuneMod.reset(); fineMod.reset();
    }
};
