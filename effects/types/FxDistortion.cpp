/*
 * Reads drive and tone once per block and leaves the sample loop to FxDriveTone, supplying just
 * the curve. At 20 dB g is 10, so 0.1 becomes tanh(1), about 0.76.
 */
#include "effects/types/FxDistortion.h"
#include "effects/slotparams/FxDriveParams.h"
#include "effects/types/FxDriveTone.h"
#include "effects/FxMath.h"
#include <cmath>

void FxDistortion::process (FxBlockContext& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const float drive = fxmath::clampf (b.part<FxDriveParams>().distDrive.load (r) + b.evalKnob (0), 0.0f, 40.0f);
    const float tone = fxmath::clampf (b.part<FxDriveParams>().distTone.load (r) + b.evalKnob (1), 0.0f, 1.0f);
    FxDriveTone::run (b, shared, drive, tone, [] (float x, float g) noexcept { return std::tanh (g * x); });
}
