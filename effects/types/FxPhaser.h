#pragma once
#include "effects/FxEffect.h"

/** Phaser (type 38): six first-order allpasses per side with feedback, swept +-2 octaves around
    `eqMidFreq` by a sine whose right side runs a quarter cycle ahead; the wet path is compensated
    by sqrt(1 - feedback^2). Coefficients are computed every 32 samples and glide across the
    chunk. Switching a slot to Phaser starts the filters from rest (the LFO phase is kept).
    Thread: see FxEffect. */
class FxPhaser final : public FxEffect
{
public:
    void reset() noexcept override { clearFilters(); }
    void process (FxBlockContext& block) noexcept override;
    void typeChanged (int fromType, int toType) noexcept override;

    /** The unit itself, in place (mix is the wet share). Thread: audio. */
    void run (float* left, float* right, int n, bool stereo, float sampleRate, float rateHz, float depth,
              float freqHz, float feedback, float mix) noexcept;

private:
    void clearFilters() noexcept;
    struct Side
    {
        float s[6] {};
        float memory = 0.0f;
        float coeff = 0.0f, inc = 0.0f;
    };
    Side sides[2];
    float phase = 0.0f;
    bool coeffsSet = false;
};
