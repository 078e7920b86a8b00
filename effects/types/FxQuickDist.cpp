/*
 * Selects one of twelve waveshaping curves and hands it, as a function of sample and gain, to
 * FxDriveTone together with the limited drive and tone. The curves keep no state, so the mode can
 * change between blocks without a reset here.
 */
#include "effects/types/FxQuickDist.h"
#include "effects/slotparams/FxDriveParams.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/types/FxDriveTone.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

float FxQuickDist::shape (int m, float x, float g, float D) noexcept
{
    const float v = g * x;
    switch (m)
    {
        case 0:
        {
            // tanh(v + 0.05) - tanh(0.05) by the addition formula, so that 0 maps to exactly 0.
            const float ta = std::tanh (v), tb = 0.04995837f;
            return ta * (1.0f - tb * tb) / (1.0f + ta * tb);
        }
        case 1: return fxmath::clampf (v, -1.0f, 1.0f);
        case 2: return std::atan (v);
        case 3: { const float t = std::tanh (v); return t * t * t; }
        case 4: return std::tanh (v) * std::tanh (v + 10.0f) * std::tanh (v + 20.0f);
        case 5: return -0.5f * std::atan (v) * std::atan (v + 20.0f) * std::atan (v - 20.0f);
        case 6: return 0.5f * (std::sin (v) + std::atan (2.0f * v));
        // The ripple fades with the undriven level |x|, whatever the gain; at |x| = 1 its factor
        // is below 0.01.
        case 7: { const float s2 = std::sin (2.0f * v); return std::tanh (v) + std::exp (-5.0f * std::abs (x)) * std::sin (v) * s2 * s2; }
        // Rounds x to steps of g / 1000, so more drive is coarser: g = 100 gives q = 10 and turns
        // 0.26 into 0.3.
        case 8: { const float q = 1000.0f / std::max (g, 0.001f); return std::floor (x * q + 0.5f) / q; }
        // The first divisor falls from 2 at D = 0 to about 1.17 at 40, the most that process
        // passes.
        case 9: return (v + std::sqrt (std::max (g, 0.0f)) * std::sin (v)) / (2.0f - D / 48.0f) / std::max (g, 0.001f);
        // The ripple's weight is 0 at g = 1, leaving a plain tanh, and reaches its cap at g = 11.
        case 10: return std::tanh (v + std::sin (10.0f * v) * std::min (0.1f * g - 0.1f, 1.0f));
        default: return std::tanh (v + std::exp (-std::abs (v) / 200.0f) * std::min (0.1f * g - 0.1f, 1.0f) * v * std::sin (2.0f * v));
    }
}

void FxQuickDist::process (FxBlockContext& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const int mode = fxmath::clampi (b.part<FxFilterParams>().filtMode.load (r), 0, 11);
    const float drive = fxmath::clampf (b.part<FxDriveParams>().distDrive.load (r) + b.evalKnob (1), 0.0f, 40.0f);
    const float tone = fxmath::clampf (b.part<FxDriveParams>().distTone.load (r) + b.evalKnob (2), 0.0f, 1.0f);
    FxDriveTone::run (b, shared, drive, tone, [mode, drive] (float x, float g) noexcept { return shape (mode, x, g, drive); });
}
