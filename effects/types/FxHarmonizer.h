#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Harmonizer (type 6): two grain-shifted voices at half level each (voice 1 shares its shifters
    with Pitch Shift). Thread: see FxEffect. */
class FxHarmonizer final : public FxEffect
{
public:
    explicit FxHarmonizer (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

private:
    FxSharedState& shared;
};
