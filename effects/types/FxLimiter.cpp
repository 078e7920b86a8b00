/*
 * Scales both channels by one gain taken from a decaying peak envelope, so the louder side sets
 * the reduction and the stereo balance holds.
 */
#include "effects/types/FxLimiter.h"
#include "effects/slotparams/FxDynamicsParams.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

void FxLimiter::process (FxBlockContext& b) noexcept
{
    const auto& p = b.part<FxDynamicsParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float T = fxmath::dbToGainOrZero (fxmath::clampf (p.limThresh.load (r) + b.evalKnob (0), -200.0f, 60.0f));
    const float releaseMs = fxmath::clampf (p.limRelease.load (r) + b.evalKnob (1), 10.0f, 1.0e6f);
    const float c = (float) std::exp (-1.0 / (releaseMs * 0.001 * b.sampleRate));

    for (int i = 0; i < b.n; ++i)
    {
        float peak = std::abs (b.left[i]);
        if (b.stereo) peak = std::max (peak, std::abs (b.right[i]));
        // The envelope jumps to a higher peak at once and otherwise decays: env 0.8 with T 0.4
        // gives g = 0.5.
        env = std::max (env * c, peak);
        if (! std::isfinite (env)) env = 0.0f;
        const float g = (env > T && env > 1.0e-8f) ? T / env : 1.0f;
        b.left[i] *= g;
        if (b.stereo) b.right[i] *= g;
    }
    b.copyLeftToRightIfMono();
}
