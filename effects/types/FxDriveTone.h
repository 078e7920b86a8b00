#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxMath.h"
#include "effects/FxSharedState.h"
#include <algorithm>
#include <cmath>

/** The drive and tone frame that Distortion and Quick Dist share: per block the gain, the tone
    corner and the level compensation; per sample a shaped, compensated value fed through the
    slot's shared one-pole tone filters and offset blockers and mixed with the dry signal; the
    curve's output is made up to the loudness of what enters (fxmath::referenceMakeUp, then
    FxLevelMatch over a second, so the loudness holds at any input level). Thread: audio. */
struct FxDriveTone
{
    /** Runs the block; `shape(x, g)` gives the curve's output for input x at linear gain g. */
    template <typename Shape>
    static void run (FxBlockContext& b, FxSharedState& s, float driveDb, float tone, Shape&& shape) noexcept;

    /** Smoothing factor of the tone filter for a tone 0..1 at a rate. */
    static float toneAlpha (float tone, double sampleRate) noexcept;
};

template <typename Shape>
void FxDriveTone::run (FxBlockContext& b, FxSharedState& s, float driveDb, float tone, Shape&& shape) noexcept
{
    const float g = std::pow (10.0f, driveDb / 20.0f);
    const float alpha = toneAlpha (tone, b.sampleRate);
    const float c = fxmath::referenceMakeUp ([&] (float x) noexcept { return shape (x, g); });
    const float w = b.wet, d = b.dry;
    s.dcL.prepare (b.sampleRate);
    s.dcR.prepare (b.sampleRate);
    s.driveLevel.prepare (b.sampleRate, 4.0f, 1.0);
    auto curveOf = [&] (float x) { return shape (x, g) * c; };
    auto toneOf = [&] (float y, float& st, FxDcBlocker& dc) {
        st += alpha * (y - st);
        if (! std::isfinite (st)) st = 0.0f;
        return dc.process (st);
    };
    constexpr int piece = 64;
    for (int start = 0; start < b.n; start += piece)
    {
        const int end = std::min (b.n, start + piece);
        const float follow = s.driveLevel.update();
        for (int i = start; i < end; ++i)
        {
            const float xL = b.left[i];
            const float yL = toneOf (curveOf (xL), s.toneL, s.dcL);
            float xR = xL, yR = yL;
            if (b.stereo)
            {
                xR = b.right[i];
                yR = toneOf (curveOf (xR), s.toneR, s.dcR);
            }
            s.driveLevel.feed (0.5f * (xL + xR), 0.5f * (yL + yR));
            b.left[i] = xL * d + yL * follow * w;
            if (b.stereo)
                b.right[i] = xR * d + yR * follow * w;
        }
    }
    if (! b.stereo)
        b.copyLeftToRightIfMono();
}

