/*
 * Runs each channel through a ring buffer read at a sine-modulated distance behind the write
 * position, and feeds part of the echo back in. Ring, write index and phase live in the shared
 * state, so they carry over from block to block.
 */
#include "effects/types/FxModulatedDelay.h"
#include "effects/FxMath.h"
#include <cmath>

void FxModulatedDelay::run (FxBlockContext& b, FxSharedState& s, float rateHz, float baseMs,
                            float depthMs, float fb) noexcept
{
    if (b.n <= 0)
        return;
    constexpr int N = FxSharedState::ringLength;
    const float inc = (float) (rateHz / b.sampleRate);
    const float msToSamples = (float) (b.sampleRate * 0.001);
    const float w = b.wet, d = b.dry;

    auto channel = [&] (float* x, float* ring, int& write, float& phase) {
        for (int i = 0; i < b.n; ++i)
        {
            const float delayMs = baseMs + depthMs * (float) std::sin (fxmath::twoPi * phase);
            // The limit is N - 2 because the interpolation also reads k + 1: at k = 4094 the older
            // sample lies 4095 back, still inside the ring.
            const float pos = fxmath::clampf (delayMs * msToSamples, 0.0f, (float) (N - 2));
            const int k = (int) pos;
            const float f = pos - (float) k;
            const float y = (1.0f - f) * ring[(write - k + N) & (N - 1)]
                          + f * ring[(write - k - 1 + N) & (N - 1)];
            const float in = x[i];
            ring[write] = in + fb * y;
            write = (write + 1) & (N - 1);
            phase += inc;
            if (phase >= 1.0f) phase -= 1.0f;
            // Restarts the phase where one subtraction is not enough, or when it is negative or
            // NaN.
            if (! (phase >= 0.0f && phase < 1.0f)) phase = 0.0f;
            x[i] = in * d + y * w;
        }
    };
    s.ringTouched = true;
    channel (b.left, s.ringL.get(), s.ringWriteL, s.phaseL);
    if (b.stereo)
        channel (b.right, s.ringR.get(), s.ringWriteR, s.phaseR);
    else
        b.copyLeftToRightIfMono();
}
