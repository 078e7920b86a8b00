#pragma once
#include "core/modulation/ModAmounts.h"
#include <atomic>

/** The global mono, legato, glide, tune and fine override that every synth layer follows while
    it is on. Written by the mixer page and the state codec, read once per block by the synth
    layers. Thread: any (every field atomic). */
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

    /** Every field to its default; the records cleared with the default key curve. Thread: message. */
    void resetToDefaults() noexcept
    {
        enabled = false; mono = false; legato = false;
        glideMs = 0.0f; tuneSemis = 0.0f; fineCents = 0.0f;
        glideMod.reset(); tuneMod.reset(); fineMod.reset();
    }
};
