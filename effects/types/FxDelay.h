#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Delay (type 2): a feedback delay of 1..96000 samples on the slot's shared delay lines, its time
    in milliseconds or synced to the tempo. No interpolation: a time change jumps.
    Thread: see FxEffect. */
class FxDelay final : public FxEffect
{
public:
    explicit FxDelay (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

    /** Delay in samples for a time in ms at a rate: at least 1, at most 96000. Thread: any. */
    static int delaySamples (float timeMs, double sampleRate) noexcept;

private:
    FxSharedState& shared;
};
