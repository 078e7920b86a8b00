#pragma once

/** The four-point interpolation the sampler voice reads its zones with (Catmull-Rom): the cubic
    between frames x0 and x1 whose slopes there are (x1 - xm) / 2 and (x2 - x0) / 2, taken at the
    fraction t (0..1) past x0. It passes through every frame, and keeps a high partial's level far
    closer to the recording's than the straight line between two frames does: over the fractions,
    a tone of a 44.1 kHz recording loses 0.4 dB at 10 kHz and 1.5 dB at 15 kHz to it, against
    1.5 and 3.1 dB to the straight line.
    Thread: any (no state). */
namespace FourPointKernel
{
inline float at (float xm, float x0, float x1, float x2, float t) noexcept
{
    const float c1 = 0.5f * (x1 - xm);
    const float c2 = xm - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}
} // namespace FourPointKernel
