#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxSharedState.h"
#include <cmath>

/** The drive and tone frame that Distortion and Quick Dist share: per block the gain, the tone
    corner and the level compensation c = 1 / sqrt(max(g, 1)); per sample a shaped, compensated
    value fed through the slot's shared one-pole tone filters and mixed with the dry signal
    (x × dry + tone × wet). Thread: audio. */
struct FxDriveTone
{
    /** Runs the block; `shape(x, g)` gives the curve's output for input x at linear gain g. */
    template <typename Shape>
    static void run (FxBlockContext& b, FxSharedState& s, float driveDb, float tone, Shape&& shape) noexcept;

    /** The level compensation for a linear drive gain g: 1 / sqrt(max(g, 1)). Thread: any. */
    static float compensation (float g) noexcept { return 1.0f / std::sqrt (g > 1.0f ? g : 1.0f); }

    /** Smoothing factor of the tone filter for a tone 0..1 at a rate. */
    static float toneAlpha (float tone, double sampleRate) noexcept;
};

template <typename Shape>
void FxDriveTone::run (FxBlockContext& b, FxSharedState& s, float driveDb, float tone, Shape&& shape) noexcept
{
    const float g = std::pow (10.0f, driveDb / 20.0f);
    const float alpha = toneAlpha (tone, b.sampleRate);
    const float c = compensation (g);
    const float w = b.wet, d = b.dry;
    auto channel = [&] (float* x, float& st) {
        for (int i = 0; i < b.n; ++i)
        {
            const float y = shape (x[i], g) * c;
            st += alpha * (y - st);
            if (! std::isfinite (st)) st = 0.0f;
            x[i] = x[i] * d + st * w;
        }
    };
    channel (b.left, s.toneL);
    if (b.stereo)
        channel (b.right, s.toneR);
    else
        b.copyLeftToRightIfMono();
}
