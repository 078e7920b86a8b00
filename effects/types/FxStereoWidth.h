#pragma once
#include "effects/FxEffect.h"

/** Stereo Width (type 10): scales the side signal by 0..2; a mono block is left unchanged.
    Its output is fully processed whatever the slot's mix. Thread: see FxEffect. */
class FxStereoWidth final : public FxEffect
{
public:
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;
};
