/*
 * Blends each channel with the output of its grain shifter, both running at one ratio held for the
 * block.
 */
#include "effects/types/FxPitchShift.h"
#include "effects/slotparams/FxPitchParams.h"
#include "effects/FxMath.h"
#include <cmath>

float FxPitchShift::ratioFor (float semitones) noexcept
{
    if (! std::isfinite (semitones)) semitones = 0.0f;
    // Twelve semitones double the speed: +12 gives 2, -12 gives 0.5, and the limits give 16 and
    // 1/16.
    return std::pow (2.0f, fxmath::clampf (semitones, -48.0f, 48.0f) / 12.0f);
}

void FxPitchShift::process (FxBlockContext& b) noexcept
{
    const float ratio = ratioFor (b.part<FxPitchParams>().pitchSemis.load (std::memory_order_relaxed) + b.evalKnob (0));
    const float w = b.wet, d = b.dry;
    auto run = [&] (float* x, FxGrainState& g) {
        for (int i = 0; i < b.n; ++i)
            x[i] = x[i] * d + g.process (x[i], ratio) * w;
    };
    run (b.left, shared.grains[0]);
    if (b.stereo)
        run (b.right, shared.grains[1]);
    else
        b.copyLeftToRightIfMono();
}
