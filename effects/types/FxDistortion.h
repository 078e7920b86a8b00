#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Distortion (type 13): tanh drive of 0..40 dB with level compensation, then a one-pole tone
    low-pass from 400 Hz to 12.4 kHz (state shared with Quick Dist). Thread: see FxEffect. */
class FxDistortion final : public FxEffect
{
public:
    explicit FxDistortion (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

private:
    FxSharedState& shared;
};
