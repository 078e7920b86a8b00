/*
 * Leaves the delay work to FxModulatedDelay::run on the shared state; modulation is added before
 * clamping, so the rate stays within 0.05..8 Hz and the sweep within 0..10 ms.
 */
#include "effects/types/FxChorus.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/types/FxModulatedDelay.h"
#include "effects/FxMath.h"

void FxChorus::process (FxBlockContext& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const float rate = fxmath::clampf (b.part<FxModulationParams>().modRate.load (r) + b.evalKnob (0), 0.05f, 8.0f);
    const float depthMs = 10.0f * fxmath::clampf (b.part<FxModulationParams>().modDepth.load (r) + b.evalKnob (1), 0.0f, 1.0f);
    FxModulatedDelay::run (b, shared, rate, 15.0f, depthMs, 0.0f);
}
