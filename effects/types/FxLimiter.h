#pragma once
#include "effects/FxEffect.h"

/** Limiter (type 9): instant attack, one envelope for both channels, exponential release.
    Its output is fully processed whatever the slot's mix. Thread: see FxEffect. */
class FxLimiter final : public FxEffect
{
public:
    void reset() noexcept override { env = 0.0f; }
    void process (FxBlockContext& block) noexcept override;

private:
    float env = 0.0f;
};
