/*
 * Mixes two pitch-shifted copies of each channel into the dry signal, computing both ratios once
 * per block and keeping one grain state per voice and side in the slot's shared state.
 */
#include "effects/types/FxHarmonizer.h"
#include "effects/slotparams/FxPitchParams.h"
#include "effects/types/FxPitchShift.h"

void FxHarmonizer::process (FxBlockContext& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const float r1 = FxPitchShift::ratioFor (b.part<FxPitchParams>().pitchSemis.load (r) + b.evalKnob (0));
    const float r2 = FxPitchShift::ratioFor (b.part<FxPitchParams>().harmSemis.load (r) + b.evalKnob (1));
    const float w = b.wet, d = b.dry;
    auto run = [&] (float* x, FxGrainState& v1, FxGrainState& v2) {
        for (int i = 0; i < b.n; ++i)
            x[i] = x[i] * d + 0.5f * (v1.process (x[i], r1) + v2.process (x[i], r2)) * w;
    };
    // Grains 0 and 2 serve the left side, 1 and 3 the right, so no state is advanced twice per
    // sample.
    run (b.left, shared.grains[0], shared.grains[2]);
    if (b.stereo)
        run (b.right, shared.grains[1], shared.grains[3]);
    else
        b.copyLeftToRightIfMono();
}
