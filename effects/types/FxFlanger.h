#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Flanger (type 4): a 3 ms comb swept by up to +/-2 ms with feedback up to 0.9.
    Thread: see FxEffect. */
class FxFlanger final : public FxEffect
{
public:
    explicit FxFlanger (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

private:
    FxSharedState& shared;
};
