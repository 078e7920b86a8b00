/*
 * Runs a feedback echo directly on the slot's shared delay lines. process settles one delay length
 * and one feedback amount per block; each channel then reads its line, writes input plus feedback
 * and advances its own shared write position.
 */
#include "effects/types/FxDelay.h"
#include "effects/slotparams/FxDelayParams.h"
#include "effects/FxMath.h"
#include <algorithm>

int FxDelay::delaySamples (float timeMs, double sampleRate) noexcept
{
    const double d = (double) timeMs * 0.001 * sampleRate;
    // The negated test also catches NaN, which would otherwise reach the integer conversion.
    if (! (d >= 2.0)) return 1;
    return (int) std::min (d, (double) FxSharedState::maxDelaySamples);
}

void FxDelay::process (FxBlockContext& b) noexcept
{
    const auto& p = b.part<FxDelayParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float fbMod = b.evalKnob (1);
    float timeMs;
    if (p.delaySync.load (r))
        timeMs = 60000.0f / std::max (b.bpm, 1.0f) * fxmath::syncDivisionBeats (p.delaySyncDiv.load (r));
    else
        timeMs = fxmath::clampf (p.delayMs.load (r) + b.evalKnob (0), 10.0f, 2000.0f);
    const int D = delaySamples (timeMs, b.sampleRate);
    const float fb = fxmath::clampf (p.delayFb.load (r) + fbMod, 0.0f, 0.95f);
    if (b.n <= 0)
        return;

    constexpr int N = FxSharedState::delayLength;
    const float w = b.wet, d = b.dry;
    auto run = [&] (float* x, float* line, int& write) {
        for (int i = 0; i < b.n; ++i)
        {
            int rd = write - D;
            if (rd < 0) rd += N;
            const float y = line[rd];
            const float in = x[i];
            line[write] = in + fb * y;
            if (++write >= N) write = 0;
            x[i] = in * d + y * w;
        }
    };
    // Tells FxGuitarAmp::reset that these lines hold sound and need clearing.
    shared.delayTouched = true;
    run (b.left, shared.delayL.get(), shared.delayWriteL);
    if (b.stereo)
        run (b.right, shared.delayR.get(), shared.delayWriteR);
    else
        b.copyLeftToRightIfMono();
}
