/*
 * Sets up the swept delay that FxModulatedDelay runs on the shared lines. Depth 0..1 becomes at
 * most 2 ms, less than the 3 ms centre, so the delay stays between 1 and 5 ms.
 */
#include "effects/types/FxFlanger.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/types/FxModulatedDelay.h"
#include "effects/FxMath.h"

void FxFlanger::process (FxBlockContext& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const float rate = fxmath::clampf (b.part<FxModulationParams>().modRate.load (r) + b.evalKnob (0), 0.05f, 8.0f);
    const float depthMs = 2.0f * fxmath::clampf (b.part<FxModulationParams>().modDepth.load (r) + b.evalKnob (1), 0.0f, 1.0f);
    const float fb = fxmath::clampf (b.part<FxModulationParams>().modFb.load (r) + b.evalKnob (2), 0.0f, 0.9f);
    FxModulatedDelay::run (b, shared, rate, 3.0f, depthMs, fb);
}
