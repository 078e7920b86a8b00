#pragma once
#include "core/modulation/GlobalPerformanceParams.h"
#include <atomic>

/** The glide, transpose and fine tuning that a sampler layer's voices play a block with, and its
    mono and legato modes: the mixer's global performance block with its modulation when that is
    on, the layer's own values otherwise. Thread: settle on the audio thread at the top of a block;
    the values are read by the voices (atomics). */
class SamplerPerformance
{
public:
    /** The layer's own values, taken when the global block is off (or absent). */
    struct Own
    {
        float glideMs, tuneSemis, fineCents;
        bool mono, legato;
    };
    struct Modes
    {
        bool mono, legato;
    };
    /** Settles the block's values from `global` (null: none) or `own`; returns the modes to play. */
    Modes settle (const GlobalPerformanceParams* global, const Own& own) noexcept;

    std::atomic<float> effGlideMs { 0.0f };
    std::atomic<float> effTuneSemis { 0.0f };
    std::atomic<float> effFineCents { 0.0f };
};
