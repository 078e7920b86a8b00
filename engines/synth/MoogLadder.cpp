#include "engines/synth/MoogLadder.h"
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
inline float sat (float v) noexcept
{
    if (v > 3.0f) return 1.0f;
    if (v < -3.0f) return -1.0f;
    const float v2 = v * v;
    return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f);
}

#if defined(__SSE2__)
/** sat() on four lanes, with the same operations in the same order on each. */
inline __m128 sat4 (__m128 v) noexcept
{
    const __m128 v2 = _mm_mul_ps (v, v);
    const __m128 c27 = _mm_set1_ps (27.0f);
    const __m128 y = _mm_div_ps (_mm_mul_ps (v, _mm_add_ps (v2, c27)), _mm_add_ps (_mm_mul_ps (_mm_set1_ps (9.0f), v2), c27));
    const __m128 hi = _mm_cmpgt_ps (v, _mm_set1_ps (3.0f));
    const __m128 lo = _mm_cmplt_ps (v, _mm_set1_ps (-3.0f));
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 clipped = _mm_or_ps (_mm_and_ps (hi, one), _mm_and_ps (lo, _mm_set1_ps (-1.0f)));
    const __m128 outside = _mm_or_ps (hi, lo);
    return _mm_or_ps (_mm_and_ps (outside, clipped), _mm_andnot_ps (outside, y));
}
#endif
} // namespace

void MoogLadder::reset() noexcept
{
    stages[0] = stages[1] = stages[2] = stages[3] = 0.0f;
    previousFourth = 0.0f;
}

MoogLadder::Coefficients MoogLadder::coefficients (float fc, float r) const noexcept
{
    const float f = fc < 10.0f || ! std::isfinite (fc) ? 10.0f : std::min (fc, 0.47f * sampleRate);
    const float p = std::exp (-6.28318530718f * f / sampleRate);
    return { 1.0f - p, 4.0f * std::clamp (r, 0.0f, 1.0f) };
}

void MoogLadder::updateDriveComp() noexcept
{
    driveComp = 1.0f / std::sqrt (std::max (drive, 0.25f));
    driveCompFor = drive;
}

float MoogLadder::process (float x, Coefficients c) noexcept
{
    const float a = c.a, k = c.k;

    const float fb = -0.5f * (previousFourth + stages[3]) * k;
    previousFourth = stages[3];
    const float u = x * drive + fb;

    const float t0 = sat (stages[0]), t1 = sat (stages[1]), t2 = sat (stages[2]), t3 = sat (stages[3]);
    stages[0] += a * (sat (u) - t0);
    stages[1] += a * (t0 - t1);
    stages[2] += a * (t1 - t2);
    stages[3] += a * (t2 - t3);
    return finish (outputGain (k));
}

void MoogLadder::processPair (MoogLadder& left, MoogLadder& right, float& l, float& r, Coefficients c) noexcept
{
#if defined(__SSE2__)
    const float k = c.k;
    const float uL = l * left.drive + -0.5f * (left.previousFourth + left.stages[3]) * k;
    const float uR = r * right.drive + -0.5f * (right.previousFourth + right.stages[3]) * k;
    left.previousFourth = left.stages[3];
    right.previousFourth = right.stages[3];

    // Lanes: the four stages of each channel, then both inputs.
    const __m128 sL = _mm_load_ps (left.stages), sR = _mm_load_ps (right.stages);
    const __m128 tL = sat4 (sL), tR = sat4 (sR);
    alignas (16) float tu[4];
    _mm_store_ps (tu, sat4 (_mm_setr_ps (uL, uR, 0.0f, 0.0f)));
    // Stage j moves by a * (t[j-1] - t[j]), with the saturated input in front of stage 0.
    const __m128 a = _mm_set1_ps (c.a);
    const __m128 prevL = _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (tL), 4)), _mm_set_ss (tu[0]));
    const __m128 prevR = _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (tR), 4)), _mm_set_ss (tu[1]));
    _mm_store_ps (left.stages, _mm_add_ps (sL, _mm_mul_ps (a, _mm_sub_ps (prevL, tL))));
    _mm_store_ps (right.stages, _mm_add_ps (sR, _mm_mul_ps (a, _mm_sub_ps (prevR, tR))));
    l = left.finish (left.outputGain (k));
    r = right.finish (right.outputGain (k));
#else
    l = left.process (l, c);
    r = right.process (r, c);
#endif
}
