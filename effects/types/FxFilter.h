#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"

/** Filter (type 11): a resonant low-, high- or band-pass biquad per channel; the cutoff's
    modulation is in octaves. Coefficients are redesigned only when cutoff, Q or mode change.
    Its output is fully processed whatever the slot's mix. Thread: see FxEffect. */
class FxFilter final : public FxEffect
{
public:
    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    Biquad left, right;
    float lastFreq = -1.0f, lastQ = -1.0f;
    int lastMode = -1;
};
