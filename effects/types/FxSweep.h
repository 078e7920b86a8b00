#pragma once
#include "effects/slotparams/FxEqParams.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/FxBlockContext.h"
#include "effects/FxMath.h"
#include <cmath>

/** What the swept modulation types (phaser, wahs, notch) share: the frame's depth and centre
    frequency for the block, and the chunk-wise advance of their LFO phase. Thread: audio. */
namespace fxsweep
{
/** depth = smoothParam(1, modDepth + knob 1), frequency = smoothFreq(eqMidFreq x 2^(knob 2), lo, hi). */
inline void depthAndFrequency (FxBlockContext& b, float lo, float hi, float& depth, float& freq) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    depth = b.smoothParam (1, fxmath::clampf (b.part<FxModulationParams>().modDepth.load (r) + b.evalKnob (1), 0.0f, 1.0f));
    const float octaves = fxmath::clampf (b.evalKnob (2), -40.0f, 40.0f);
    freq = b.smoothFreq (b.part<FxEqParams>().eqMidFreq.load (r) * std::pow (2.0f, octaves), lo, hi);
}

/** Advances a phase `count` times by `step`, keeping only the fraction each time; a phase that is
    not in [0, 1) starts again at 0. */
inline void advance (float& phase, float step, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        phase += step;
        phase -= std::floor (phase);
    }
    if (! (phase >= 0.0f && phase < 1.0f)) phase = 0.0f;
}
} // namespace fxsweep
