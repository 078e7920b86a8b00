/*
 * Tracks the peak level of each channel and turns down what exceeds the threshold, then applies
 * make-up gain. Settings are worked out once per block, and run then processes one channel at a
 * time. Left and right have separate envelopes that carry over between blocks, so a peak on one
 * side does not duck the other.
 */
#include "effects/types/FxCompressor.h"
#include "effects/slotparams/FxDynamicsParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

void FxCompressor::process (FxBlockContext& b) noexcept
{
    const auto& dyn = b.part<FxDynamicsParams>();
    const auto& mods = b.part<FxSlotModRecords>();
    constexpr auto r = std::memory_order_relaxed;
    // Thresholds and make-up are held below +60 dB so extreme modulation cannot produce infinities.
    const float thresholdDb = fxmath::clampf (dyn.compThresh.load (r) + b.evalKnob (0), -200.0f, 60.0f);
    const float T = fxmath::dbToGainOrZero (thresholdDb);
    const float ratio = std::max (fxmath::clampf (dyn.compRatio.load (r) + b.evalKnob (1), 1.0f, 1.0e6f), 1.0f);
    const float attackMs = fxmath::clampf (dyn.compAttack.load (r) + b.evalKnob (2), 0.1f, 1.0e6f);
    // Per-sample decay for the time constant: 10 ms at 48000 Hz is 480 samples, giving about
    // 0.9979.
    const float cA = (float) std::exp (-1.0 / (attackMs * 0.001 * b.sampleRate));
    const float releaseMs = fxmath::clampf (dyn.compRelease.load (r) + b.evalMod (mods.extraMod), 10.0f, 2000.0f);
    const float cR = (float) std::exp (-1.0 / (releaseMs * 0.001 * b.sampleRate));
    const float M = fxmath::dbToGainOrZero (fxmath::clampf (dyn.compMakeup.load (r) + b.evalKnob (3), -200.0f, 60.0f));

    auto run = [&] (float* x, float& e) {
        for (int i = 0; i < b.n; ++i)
        {
            const float a = std::abs (x[i]);
            // Rises toward the peak but falls toward zero, not toward the current level.
            if (e < a) e = cA * e + (1.0f - cA) * a;
            else e = cR * e;
            // A NaN would otherwise stay in the envelope for good.
            if (! std::isfinite (e)) e = 0.0f;
            float g = 1.0f;
            if (e > T && e > 1.0e-8f)
            {
                const float level = std::max (20.0f * std::log10 (e), -100.0f);
                // Threshold -20, level -8 and ratio 4 give -20 + 3 + 8 = -9 dB of gain.
                const float gainDb = thresholdDb + (level - thresholdDb) / ratio - level;
                g = fxmath::dbToGainOrZero (gainDb);
            }
            x[i] = x[i] * g * M;
        }
    };
    run (b.left, envL);
    if (b.stereo)
        run (b.right, envR);
    else
        b.copyLeftToRightIfMono();
}
