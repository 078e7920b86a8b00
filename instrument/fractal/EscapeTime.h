#pragma once
#include "core/system/CpuFeatures.h"
#include <cmath>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
 #include <immintrin.h>
#endif

/** Where the orbit of z -> z² + c, started at (zx, zy), leaves the circle of radius 4: the
    iteration it left at (-1 when it stayed inside for maxIter steps) and the smoothed count
    i + 1 - ln (log2 |z|) that colours it without bands. */
struct EscapeTime
{
    int iterations = -1;
    float smooth = 0.0f;
};

/** The smoothed count of an orbit that left at step i with |z|² = m. */
inline float smoothCount (int i, float m) noexcept { return (float) i + 1.0f - std::log (std::log2 (std::sqrt (m))); }

inline EscapeTime escapeTime (float zx, float zy, float cx, float cy, int maxIter) noexcept
{
    for (int i = 0; i < maxIter; ++i)
    {
        const float m = zx * zx + zy * zy;
        if (m > 16.0f)
            return { i, smoothCount (i, m) };
        const float nx = zx * zx - zy * zy + cx;
        zy = 2.0f * zx * zy + cy;
        zx = nx;
    }
    return {};
}

/** The lanes of orbits run side by side: which have left, at which step and with which |z|². */
template <int lanes>
struct EscapeLanes
{
    float leftAt[lanes] = {};
    int iterations[lanes];
    int running = (1 << lanes) - 1;

    EscapeLanes() noexcept
    {
        for (auto& i : iterations)
            i = -1;
    }
    /** The lanes of the mask `left` left at step i, with the |z|² of each lane in `m`. */
    void leave (int left, int i, const float* m) noexcept
    {
        for (int k = 0; k < lanes; ++k)
            if ((left >> k) & 1)
            {
                iterations[k] = i;
                leftAt[k] = m[k];
            }
        running &= ~left;
    }
    void results (EscapeTime* out) const noexcept
    {
        for (int k = 0; k < lanes; ++k)
            out[k] = iterations[k] < 0 ? EscapeTime {} : EscapeTime { iterations[k], smoothCount (iterations[k], leftAt[k]) };
    }
};

/** `escapeTime` of four start points at once, the same to the bit: each lane runs the same float
    operations in the same order (no fused multiply-add on either path), and the smoothed count is
    worked out as there from the |z|² the lane left with. */
inline void escapeTime4 (const float* zx0, const float* zy0, float cx, float cy, int maxIter, EscapeTime* out) noexcept
{
#if defined(__SSE2__)
    __m128 zx = _mm_loadu_ps (zx0), zy = _mm_loadu_ps (zy0);
    const __m128 vcx = _mm_set1_ps (cx), vcy = _mm_set1_ps (cy), limit = _mm_set1_ps (16.0f), two = _mm_set1_ps (2.0f);
    EscapeLanes<4> lanes;
    for (int i = 0; i < maxIter && lanes.running != 0; ++i)
    {
        const __m128 xx = _mm_mul_ps (zx, zx), yy = _mm_mul_ps (zy, zy);
        const __m128 m = _mm_add_ps (xx, yy);
        const int left = _mm_movemask_ps (_mm_cmpgt_ps (m, limit)) & lanes.running;
        if (left != 0)
        {
            float ms[4];
            _mm_storeu_ps (ms, m);
            lanes.leave (left, i, ms);
        }
        const __m128 nx = _mm_add_ps (_mm_sub_ps (xx, yy), vcx);
        zy = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (two, zx), zy), vcy);
        zx = nx;
    }
    lanes.results (out);
#else
    for (int k = 0; k < 4; ++k)
        out[k] = escapeTime (zx0[k], zy0[k], cx, cy, maxIter);
#endif
}

/** Whether `escapeTime8` runs here (a processor with AVX). */
inline bool hasEscapeTime8() noexcept
{
    return CpuFeatures::avx();
}

/** `escapeTime` of eight start points at once, the same to the bit as `escapeTime4`, where
    `hasEscapeTime8` (elsewhere, four at a time twice). */
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__ ((target ("avx")))
#endif
inline void escapeTime8 (const float* zx0, const float* zy0, float cx, float cy, int maxIter, EscapeTime* out) noexcept
{
#if defined(__GNUC__) && defined(__x86_64__)
    __m256 zx = _mm256_loadu_ps (zx0), zy = _mm256_loadu_ps (zy0);
    const __m256 vcx = _mm256_set1_ps (cx), vcy = _mm256_set1_ps (cy), limit = _mm256_set1_ps (16.0f), two = _mm256_set1_ps (2.0f);
    EscapeLanes<8> lanes;
    for (int i = 0; i < maxIter && lanes.running != 0; ++i)
    {
        const __m256 xx = _mm256_mul_ps (zx, zx), yy = _mm256_mul_ps (zy, zy);
        const __m256 m = _mm256_add_ps (xx, yy);
        const int left = _mm256_movemask_ps (_mm256_cmp_ps (m, limit, _CMP_GT_OS)) & lanes.running;
        if (left != 0)
        {
            float ms[8];
            _mm256_storeu_ps (ms, m);
            lanes.leave (left, i, ms);
        }
        const __m256 nx = _mm256_add_ps (_mm256_sub_ps (xx, yy), vcx);
        zy = _mm256_add_ps (_mm256_mul_ps (_mm256_mul_ps (two, zx), zy), vcy);
        zx = nx;
    }
    lanes.results (out);
#else
    escapeTime4 (zx0, zy0, cx, cy, maxIter, out);
    escapeTime4 (zx0 + 4, zy0 + 4, cx, cy, maxIter, out + 4);
#endif
}
