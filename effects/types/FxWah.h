#pragma once
#include "effects/FxEffect.h"
#include "effects/types/FxSvf.h"

/** Wah Wah (type 39) and Auto Wah (type 40): a resonant band-pass (k = 2/7) at `eqMidFreq`, swept
    +-1.5 octaves by a sine (Wah Wah, tempo-synced with `delaySync`) or up to 4 x depth octaves
    upward by an envelope follower (Auto Wah; "SPEED" `mbTime` sets 30..1 ms attack and 500..40 ms
    release). Coefficients every 16 samples. Switching a slot to either type starts the filters and
    the envelope from rest (the LFO phase is kept). Thread: see FxEffect. */
class FxWah final : public FxEffect
{
public:
    /** The Auto Wah when autoWah, else the Wah Wah. Thread: message. */
    explicit FxWah (bool autoWah) : isAuto (autoWah) {}
    void reset() noexcept override { clearFilters(); }
    void process (FxBlockContext& block) noexcept override;
    void typeChanged (int fromType, int toType) noexcept override;

    /** The unit itself, in place (mix is the wet share). Thread: audio. */
    void run (float* left, float* right, int n, bool stereo, float sampleRate, bool autoWah, float rateHz,
              float speed, float depth, float freqHz, float mix) noexcept;

    /** Attack and release of the envelope in ms for a speed 0..1. Thread: any. */
    static float attackMs (float speed) noexcept;
    static float releaseMs (float speed) noexcept;

private:
    void clearFilters() noexcept { filters[0].clear(); filters[1].clear(); envelope = 0.0f; }
    const bool isAuto;
    FxSvf filters[2];
    FxSvf::Coeffs coeffs;
    float phase = 0.0f, envelope = 0.0f;
};
