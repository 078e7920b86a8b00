#pragma once
#include "effects/FxEffect.h"

/** The nonlinear two-pole Sallen-Key style filter of the SK Filter: two integrators with tanh
    derivatives and a clipped resonance feedback, solved per sample (in double precision) by the trapezoidal rule with
    Newton's method (at most six steps, exact 2 x 2 Jacobian). A step that cannot be taken (a
    vanishing determinant, a non-finite step) ends the iteration with the last finite solution; a
    state that is no longer finite starts again from zero. Thread: audio (setCoeffs any). */
class SkFilterMS20
{
public:
    /** cutoff and resonance in 0..1; the corner is exp(-7.005336 (1 - min(c, 0.935))) x rate / 2. */
    void setCoeffs (float cutoff, float resonance) noexcept;

    float evalLP (float x) noexcept { return solve (0, x); }
    float evalBP (float x) noexcept { return solve (1, x); }
    float evalHP (float x) noexcept { return solve (2, x); }
    float evalBR (float x) noexcept { return solve (3, x); }

    /** Back to rest. */
    void clear() noexcept { st1 = st2 = p1 = p2 = 0.0; }

    /** The corner frequency for a cutoff at a rate. Thread: any. */
    static double cornerHz (float cutoff, double sampleRate) noexcept;

    double g = 0.0, k = 0.0;

private:
    float solve (int mode, float x) noexcept;
    double st1 = 0.0, st2 = 0.0, p1 = 0.0, p2 = 0.0;   ///< current estimate, last solution
};

/** SK Filter (type 17, "Sallen-Key"): `SkFilterMS20` per channel with input drive (0..40 dB,
    the output compensated by 1 / sqrt of the gain) and four responses (`filtMode` 0 "LP", 1 "BP",
    2 "HP", 3 "BR"). `filtCutoff` is read as a 0..1 value here; the corner follows the sample rate.
    Thread: see FxEffect. */
class FxSkFilter final : public FxEffect
{
public:
    static constexpr const char* modeNames[4] = { "LP", "BP", "HP", "BR" };

    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    SkFilterMS20 filters[2];
    float lastCutoff = -1.0f, lastReso = -1.0f;
};
