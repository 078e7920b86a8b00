#pragma once
#include "effects/FxEffect.h"

/** Auto Pan (type 20): a tremolo per channel whose right side runs `modFb` of a cycle after the
    left (half a cycle makes it a panner). Waves (`filtMode`): 0 "Sine", 1 "Tri", 2 "Saw",
    3 "Rand" (eight held levels per cycle, the same every cycle). Not tempo-synced.
    Thread: see FxEffect. */
class FxAutoPan final : public FxEffect
{
public:
    static constexpr const char* waveNames[4] = { "Sine", "Tri", "Saw", "Rand" };

    void reset() noexcept override { phase = 0.0f; }
    void process (FxBlockContext& block) noexcept override;

    /** The wave's level 0..1 at phase p (0 <= p < 1). Thread: any. */
    static float shape (int wave, float p) noexcept;

private:
    float phase = 0.0f;
};
