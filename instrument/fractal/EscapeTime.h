#pragma once
#include <cmath>

/** Where the orbit of z -> z² + c, started at (zx, zy), leaves the circle of radius 4: the
    iteration it left at (-1 when it stayed inside for maxIter steps) and the smoothed count
    i + 1 - ln (log2 |z|) that colours it without bands. */
struct EscapeTime
{
    int iterations = -1;
    float smooth = 0.0f;
};

inline EscapeTime escapeTime (float zx, float zy, float cx, float cy, int maxIter) noexcept
{
    for (int i = 0; i < maxIter; ++i)
    {
        const float m = zx * zx + zy * zy;
        if (m > 16.0f)
            return { i, (float) i + 1.0f - std::log (std::log2 (std::sqrt (m))) };
        const float nx = zx * zx - zy * zy + cx;
        zy = 2.0f * zx * zy + cy;
        zx = nx;
    }
    return {};
}
