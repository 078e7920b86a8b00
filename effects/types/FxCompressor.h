#pragma once
#include "effects/FxEffect.h"

/** Compressor (type 8): a hard-knee peak compressor with one envelope per channel and make-up
    gain. Its output is fully processed whatever the slot's mix. Thread: see FxEffect. */
class FxCompressor final : public FxEffect
{
public:
    void reset() noexcept override { envL = envR = 0.0f; }
    void process (FxBlockContext& block) noexcept override;

private:
    float envL = 0.0f, envR = 0.0f;
};
