#pragma once
#include "effects/FxBlockContext.h"
#include "effects/FxSharedState.h"
#include <algorithm>
#include <cmath>

/** The drive and tone frame that Distortion and Quick Dist share: per block the gain, the tone
    corner and the level compensation; per sample a shaped, compensated value fed through the
    slot's shared one-pole tone filters and offset blockers and mixed with the dry signal.
    Thread: audio. */
struct FxDriveTone
{
    /** Runs the block; `shape(x, g)` gives the curve's output for input x at linear gain g. */
    template <typename Shape>
    static void run (FxBlockContext& b, FxSharedState& s, float driveDb, float tone, Shape&& shape) noexcept;

    /** The make-up gain of a curve at linear gain g: what brings a sine at the level programme
        material sits at (0.31 peak, about -13 dBFS RMS) back to its own RMS after the curve (its
        offset left out, which the blockers take away). */
    template <typename Shape>
    static float makeUp (Shape& shape, float g) noexcept;

    /** Smoothing factor of the tone filter for a tone 0..1 at a rate. */
    static float toneAlpha (float tone, double sampleRate) noexcept;
};

template <typename Shape>
void FxDriveTone::run (FxBlockContext& b, FxSharedState& s, float driveDb, float tone, Shape&& shape) noexcept
{
    const float g = std::pow (10.0f, driveDb / 20.0f);
    const float alpha = toneAlpha (tone, b.sampleRate);
    const float c = makeUp (shape, g);
    const float w = b.wet, d = b.dry;
    s.dcL.prepare (b.sampleRate);
    s.dcR.prepare (b.sampleRate);
    auto channel = [&] (float* x, float& st, FxDcBlocker& dc) {
        for (int i = 0; i < b.n; ++i)
        {
            const float y = shape (x[i], g) * c;
            st += alpha * (y - st);
            if (! std::isfinite (st)) st = 0.0f;
            x[i] = x[i] * d + dc.process (st) * w;
        }
    };
    channel (b.left, s.toneL, s.dcL);
    if (b.stereo)
        channel (b.right, s.toneR, s.dcR);
    else
        b.copyLeftToRightIfMono();
}

template <typename Shape>
float FxDriveTone::makeUp (Shape& shape, float g) noexcept
{
    constexpr int points = 32;
    constexpr float level = 0.31f;
    float y[points];
    double in = 0.0, mean = 0.0;
    for (int k = 0; k < points; ++k)
    {
        const float x = level * (float) std::sin (6.283185307179586 * (k + 0.25) / points);
        in += (double) x * x;
        y[k] = shape (x, g);
        mean += y[k];
    }
    mean /= points;
    double out = 0.0;
    for (float v : y) out += (v - mean) * (v - mean);
    const double c = out > 1.0e-12 ? std::sqrt (in / out) : 1.0;
    return std::isfinite (c) ? (float) std::min (c, 1.0e3) : 1.0f;
}
