/*
 * Scales each channel by a gain that follows a repeating wave. process reads the settings once per
 * block, steps one phase per sample and asks shape for the left level, then again at an offset
 * phase for the right. The phase carries over between blocks, so the wave does not restart at
 * block borders.
 */
#include "effects/types/FxAutoPan.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/FxMath.h"
#include <cmath>

float FxAutoPan::shape (int wave, float p) noexcept
{
    switch (wave)
    {
        case 1: return 2.0f * std::abs (p - 0.5f);
        case 2: return 1.0f - p;
        case 3:
        {
            // Eight steps per cycle: p = 0.3 gives floor (2.4) = 2. The fraction of the scaled
            // sine depends on the step alone, so a step holds one level.
            const double h = 43758.546875 * std::sin (12.9898 * std::floor (8.0 * (double) p));
            return (float) (h - std::floor (h));
        }
        default: return 0.5f + 0.5f * (float) std::cos (fxmath::twoPi * p);
    }
}

void FxAutoPan::process (FxBlockContext& b) noexcept
{
    const auto& flt = b.part<FxFilterParams>();
    const auto& md = b.part<FxModulationParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float A = fxmath::clampf (md.modDepth.load (r) + b.evalKnob (0), 0.0f, 1.0f);
    const float rate = fxmath::clampf (md.modRate.load (r) + b.evalKnob (1), 0.05f, 8.0f);
    const float offset = fxmath::clampf (md.modFb.load (r) + b.evalKnob (2), 0.0f, 1.0f);
    const int wave = fxmath::clampi (flt.filtMode.load (r), 0, 3);
    const float step = (float) (rate / b.sampleRate);
    const float w = b.wet, d = b.dry;
    // Written as a negated range test so that NaN, which fails both comparisons, also restarts the
    // cycle.
    if (! (phase >= 0.0f && phase < 1.0f)) phase = 0.0f;
    for (int i = 0; i < b.n; ++i)
    {
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        // The gain runs from 1 - A to 1: level 0.25 at A = 0.5 gives 0.625.
        const float gL = 1.0f + A * (shape (wave, phase) - 1.0f);
        const float xL = b.left[i];
        b.left[i] = xL * d + xL * gL * w;
        if (b.stereo)
        {
            float pr = phase + offset;
            pr -= std::floor (pr);
            if (pr >= 1.0f) pr = 0.0f;
            const float gR = 1.0f + A * (shape (wave, pr) - 1.0f);
            const float xR = b.right[i];
            b.right[i] = xR * d + xR * gR * w;
        }
    }
    b.copyLeftToRightIfMono();
}
