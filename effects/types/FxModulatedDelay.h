#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxSharedState.h"

/** The short modulated delay that Chorus and Flanger share: a sine LFO sweeps the read position of
    the slot's 4096-sample rings around a base delay, with optional feedback. The two sides' LFOs
    start half a cycle apart. Thread: audio; no allocation. */
struct FxModulatedDelay
{
    /** Runs one block in place with the frame's wet and dry shares. */
    static void run (FxBlockContext& block, FxSharedState& shared, float rateHz, float baseMs,
                     float depthMs, float feedback) noexcept;
};
