#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Quick Dist (type 19, "12 modes"): the Distortion's drive and tone around twelve transfer
    curves chosen by `filtMode`. Shares the tone filters with Distortion. Thread: see FxEffect. */
class FxQuickDist final : public FxEffect
{
public:
    explicit FxQuickDist (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

    /** The transfer curve of mode m (0 "Tube" .. 11 "Teeth"; above 10 gives "Teeth") for input x
        at linear gain g and drive D dB. Pure. Thread: any. */
    static float shape (int mode, float x, float gain, float driveDb) noexcept;

    static constexpr const char* modeNames[12] = { "Tube", "Hardclip", "Softclip", "Cubic", "Ribbon", "Ribbon2",
                                                   "Sine2", "Sine6", "Crush", "SinCrush", "SinCrush2", "Teeth" };

private:
    FxSharedState& shared;
};
