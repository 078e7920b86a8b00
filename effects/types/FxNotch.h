#pragma once
#include "effects/FxEffect.h"
#include "effects/types/FxSvf.h"

/** Notch (type 41): a state-variable notch (k = 1) at `eqMidFreq` swept +-2 octaves by a sine
    (tempo-synced with `delaySync`); mix 1 removes the centre frequency, mix 0.5 dips it by 6 dB.
    Coefficients every 16 samples. Switching a slot to Notch starts the filters from rest.
    Thread: see FxEffect. */
class FxNotch final : public FxEffect
{
public:
    void reset() noexcept override { clearFilters(); }
    void process (FxBlockContext& block) noexcept override;
    void typeChanged (int fromType, int toType) noexcept override;

    /** The unit itself, in place (mix is the wet share). Thread: audio. */
    void run (float* left, float* right, int n, bool stereo, float sampleRate, float rateHz, float depth,
              float freqHz, float mix) noexcept;

private:
    void clearFilters() noexcept { filters[0].clear(); filters[1].clear(); }
    FxSvf filters[2];
    FxSvf::Coeffs coeffs;
    float phase = 0.0f;
};
