#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Pitch Shift (type 5): one grain-shifted voice as the wet signal (voice-1 shifters).
    Thread: see FxEffect. */
class FxPitchShift final : public FxEffect
{
public:
    explicit FxPitchShift (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

    /** Playback speed for an interval in semitones. The interval is held to +/-48 semitones so
        that the shifter's read positions stay finite whatever the modulation. Thread: any. */
    static float ratioFor (float semitones) noexcept;

private:
    FxSharedState& shared;
};
