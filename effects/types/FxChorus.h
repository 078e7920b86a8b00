#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Chorus (type 3): a 15 ms delay swept by up to +/-10 ms, no feedback. Thread: see FxEffect. */
class FxChorus final : public FxEffect
{
public:
    explicit FxChorus (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

private:
    FxSharedState& shared;
};
