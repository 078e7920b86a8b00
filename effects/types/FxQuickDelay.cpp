/*
 * Reads both shared lines D samples back, writes input plus feedback at the write positions and
 * mixes the echoes with the dry input. The write positions are held in locals during the loop and
 * stored back after it, so the next block continues there.
 */
#include "effects/types/FxQuickDelay.h"
#include "effects/slotparams/FxDelayParams.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/types/FxDelay.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

bool FxQuickDelay::isPingPong (float mode) noexcept
{
    if (! std::isfinite (mode)) return false;
    // Whatever does not round to zero counts as ping-pong: 0.5 rounds to 0, while 0.6 and -0.6
    // both select it.
    return std::nearbyint (std::clamp (mode, -1.0e6f, 1.0e6f)) != 0.0f;
}

void FxQuickDelay::process (FxBlockContext& b) noexcept
{
    const auto& dl = b.part<FxDelayParams>();
    const auto& md = b.part<FxModulationParams>();
    constexpr auto r = std::memory_order_relaxed;
    float timeMs;
    // Synced time ignores knob 0 and the 10 to 2000 ms range; one beat at 120 BPM gives 500 ms.
    if (dl.delaySync.load (r))
        timeMs = 60000.0f / std::max (b.bpm, 1.0f) * fxmath::syncDivisionBeats (dl.delaySyncDiv.load (r));
    else
        timeMs = fxmath::clampf (dl.delayMs.load (r) + b.evalKnob (0), 10.0f, 2000.0f);
    const int D = FxDelay::delaySamples (timeMs, b.sampleRate);
    const float fb = fxmath::clampf (dl.delayFb.load (r) + b.evalKnob (1), 0.0f, 0.95f);
    const bool pingPong = isPingPong (md.modRate.load (r) + b.evalKnob (2));
    const float s = fxmath::clampf (md.modFb.load (r) + b.evalKnob (3), -1.0f, 1.0f);
    // Spread 0.5 halves the left input and keeps the right whole, and -1 mutes the right input.
    // The feedback is not scaled.
    const float gl = s > 0.0f ? 1.0f - s : 1.0f;
    const float gr = s < 0.0f ? 1.0f + s : 1.0f;
    if (b.n <= 0)
        return;

    constexpr int N = FxSharedState::delayLength;
    float* lineL = shared.delayL.get();
    float* lineR = shared.delayR.get();
    int wl = shared.delayWriteL, wr = shared.delayWriteR;
    const float w = b.wet, d = b.dry;
    shared.delayTouched = true;
    for (int i = 0; i < b.n; ++i)
    {
        const float inL = b.left[i];
        const float inR = b.stereo ? b.right[i] : inL;
        int rl = wl - D; if (rl < 0) rl += N;
        int rr = wr - D; if (rr < 0) rr += N;
        // Both echoes are read before either line is written, so the crossed feedback uses values
        // of the same sample. In this loop dl is the left echo and hides the parameter reference.
        const float dl = lineL[rl], dr = lineR[rr];
        if (pingPong)
        {
            lineL[wl] = gl * inL + fb * dr;
            lineR[wr] = gr * inR + fb * dl;
        }
        else
        {
            lineL[wl] = inL + fb * dl;
            lineR[wr] = inR + fb * dr;
        }
        if (++wl >= N) wl = 0;
        if (++wr >= N) wr = 0;
        b.left[i] = inL * d + dl * w;
        if (b.stereo)
            b.right[i] = inR * d + dr * w;
    }
    shared.delayWriteL = wl;
    shared.delayWriteR = wr;
    b.copyLeftToRightIfMono();
}
