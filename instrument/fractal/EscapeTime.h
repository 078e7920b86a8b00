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

/** escapeTime for eight starting points at once, in lanes the compiler can run side by side:
    the same iterations and the same results as eight calls. */
struct EscapeLanes
{
    static constexpr int width = 8;
    float zx[width], zy[width];
    EscapeTime out[width];

    void run (float cx, float cy, int maxIter) noexcept
    {
        int at[width];
        float modulus[width];
        for (int k = 0; k < width; ++k)
        {
            at[k] = -1;
            modulus[k] = 0.0f;
        }
        for (int i = 0; i < maxIter; ++i)
        {
            int running = 0;
            for (int k = 0; k < width; ++k)
            {
                const float x = zx[k], y = zy[k], m = x * x + y * y;
                const bool leaves = m > 16.0f && at[k] < 0;
                at[k] = leaves ? i : at[k];
                modulus[k] = leaves ? m : modulus[k];
                const bool inside = at[k] < 0;
                zx[k] = inside ? x * x - y * y + cx : x;
                zy[k] = inside ? 2.0f * x * y + cy : y;
                running |= inside ? 1 : 0;
            }
            if (running == 0)
                break;
        }
        for (int k = 0; k < width; ++k)
            out[k] = at[k] < 0 ? EscapeTime {}
                               : EscapeTime { at[k], (float) at[k] + 1.0f - std::log (std::log2 (std::sqrt (modulus[k]))) };
    }
};
