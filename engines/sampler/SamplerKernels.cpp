#include "engines/sampler/SamplerKernels.h"
#include "core/system/CpuFeatures.h"
#include "engines/sampler/PlaybackBuffer.h"
#include <cmath>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
 #include <immintrin.h>
 #define SAMPLER_WIDE 1
 #define SAMPLER_AVX2 __attribute__ ((target ("avx2,fma")))
#endif

namespace
{
// ---- One frame at a time: the loops of processors without the wider form, and the tails ----

template <typename T>
inline float frameOf (const T* d, int i) noexcept
{
    if constexpr (sizeof (T) == sizeof (int16_t))
        return (float) d[i] * PlaybackBuffer::unit16;
    else
        return d[i];
}

#if defined(__GNUC__)
 #define SAMPLER_INLINE inline __attribute__ ((always_inline))
#else
 #define SAMPLER_INLINE inline
#endif

template <typename T>
SAMPLER_INLINE void readLinearOne (const T* d, double pos, double step, float* y, int from, int to) noexcept
{
    for (int k = from; k < to; ++k)
    {
        const double p = pos + (double) k * step;
        const int i = (int) p;
        const float f = (float) (p - (double) i);
        const float x0 = frameOf (d, i), x1 = frameOf (d, i + 1);
        y[k] = x0 + (x1 - x0) * f;
    }
}

SAMPLER_INLINE void antiAliasOne (const SamplerKernels::AntiAliasBlock& b, const float* x, float* y, int from, int count, float& s0, float& s1) noexcept
{
    for (int i = from; i < count; ++i)
    {
        const float e = x[i] - s1;
        const float band = b.a1 * s0 + b.a2 * e;
        const float low = s1 + b.a2 * s0 + b.a3 * e;
        s0 = 2.0f * band - s0;
        s1 = 2.0f * low - s1;
        y[i] = low;
    }
}

#if SAMPLER_WIDE
const bool wide = CpuFeatures::avx2() && CpuFeatures::fma();

/** The eight positions pos + (i + k) * step: their whole parts (lanes 0-3 in lo, 4-7 in hi) and
    their fractions. */
SAMPLER_AVX2 inline void positionsAt (double pos, double step, int i, __m128i& lo, __m128i& hi, __m256& fraction) noexcept
{
    const __m256d vs = _mm256_set1_pd (step), vp = _mm256_set1_pd (pos);
    const __m256d k = _mm256_add_pd (_mm256_set1_pd ((double) i), _mm256_setr_pd (0.0, 1.0, 2.0, 3.0));
    const __m256d pl = _mm256_fmadd_pd (k, vs, vp);
    const __m256d ph = _mm256_fmadd_pd (_mm256_add_pd (k, _mm256_set1_pd (4.0)), vs, vp);
    lo = _mm256_cvttpd_epi32 (pl);
    hi = _mm256_cvttpd_epi32 (ph);
    // The whole part rounded toward zero in place is the same number as the whole part converted
    // back from an integer, in one step instead of two.
    constexpr int toZero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;
    fraction = _mm256_set_m128 (_mm256_cvtpd_ps (_mm256_sub_pd (ph, _mm256_round_pd (ph, toZero))),
                                _mm256_cvtpd_ps (_mm256_sub_pd (pl, _mm256_round_pd (pl, toZero))));
}

/** The lower and the upper 16-bit frame of each 32-bit word, as whole numbers. The 16-bit read
    works on the frames' whole numbers and scales its result once: the scale is a power of two,
    which the difference, the product and the sum carry exactly. */
SAMPLER_AVX2 inline __m256 lowHalves (__m256i w) noexcept
{
    return _mm256_cvtepi32_ps (_mm256_srai_epi32 (_mm256_slli_epi32 (w, 16), 16));
}

SAMPLER_AVX2 inline __m256 highHalves (__m256i w) noexcept
{
    return _mm256_cvtepi32_ps (_mm256_srai_epi32 (w, 16));
}

/** The frames at offsets `at` (0..15) of sixteen frames held as two spans of eight. */
SAMPLER_AVX2 inline __m256 pick (__m256 lo, __m256 hi, __m256i at) noexcept
{
    const __m256 inHi = _mm256_castsi256_ps (_mm256_cmpgt_epi32 (at, _mm256_set1_epi32 (7)));
    return _mm256_blendv_ps (_mm256_permutevar8x32_ps (lo, at), _mm256_permutevar8x32_ps (hi, at), inHi);
}

SAMPLER_AVX2 void readLinear16Wide (const int16_t* d, int frames, double pos, double step, float* y, int from, int to) noexcept
{
    const __m256 unit = _mm256_set1_ps (PlaybackBuffer::unit16);
    const __m256i one = _mm256_set1_epi32 (1);
    // Eight lanes reach at most one frame past seven steps (with room for the positions' rounding):
    // every lane's pair lies in the eight frames from the first lane's below about six frames, in
    // sixteen below about fourteen; past that each lane's pair is gathered. The choice follows the
    // step, not the lanes, so the processor never guesses it wrong.
    const bool two = 7.0 * step >= 5.999, spans = 7.0 * step < 13.999;
    const int need = two ? 16 : 8;
    int k = from;
    for (; k + 8 <= to; k += 8)
    {
        __m128i il, ih;
        __m256 f;
        positionsAt (pos, step, k, il, ih, f);
        const __m256i index = _mm256_set_m128i (ih, il);
        // The first lane's whole part again in scalar steps (the same product and sum, so the same
        // number): the frames' address does not wait on the vector's conversion and move.
        const int first = (int) __builtin_fma ((double) k, step, pos);
        __m256 x0, x1;
        if (spans && first + need <= frames)
        {
            const __m256i at = _mm256_sub_epi32 (index, _mm256_set1_epi32 (first)), next = _mm256_add_epi32 (at, one);
            if (two)
            {
                const __m256i span = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (d + first));
                const __m256 lo = _mm256_cvtepi32_ps (_mm256_cvtepi16_epi32 (_mm256_castsi256_si128 (span)));
                const __m256 hi = _mm256_cvtepi32_ps (_mm256_cvtepi16_epi32 (_mm256_extracti128_si256 (span, 1)));
                x0 = pick (lo, hi, at);
                x1 = pick (lo, hi, next);
            }
            else
            {
                const __m256 span = _mm256_cvtepi32_ps (_mm256_cvtepi16_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + first))));
                x0 = _mm256_permutevar8x32_ps (span, at);
                x1 = _mm256_permutevar8x32_ps (span, next);
            }
        }
        else
        {
            // Frame i and frame i + 1 side by side in one 32-bit word (little-endian).
            const __m256i pair = _mm256_i32gather_epi32 (reinterpret_cast<const int*> (d), index, 2);
            x0 = lowHalves (pair);
            x1 = highHalves (pair);
        }
        _mm256_storeu_ps (y + k, _mm256_mul_ps (_mm256_fmadd_ps (_mm256_sub_ps (x1, x0), f, x0), unit));
    }
    readLinearOne (d, pos, step, y, k, to);
}

SAMPLER_AVX2 void readLinearFloatWide (const float* d, int frames, double pos, double step, float* y, int from, int to) noexcept
{
    const __m256i one = _mm256_set1_epi32 (1);
    int k = from;
    for (; k + 8 <= to; k += 8)
    {
        __m128i il, ih;
        __m256 f;
        positionsAt (pos, step, k, il, ih, f);
        const __m256i index = _mm256_set_m128i (ih, il);
        const int first = _mm_cvtsi128_si32 (il);
        __m256 x0, x1;
        if (_mm_extract_epi32 (ih, 3) - first <= 6 && first + 8 <= frames)
        {
            const __m256 span = _mm256_loadu_ps (d + first);
            const __m256i at = _mm256_sub_epi32 (index, _mm256_set1_epi32 (first));
            x0 = _mm256_permutevar8x32_ps (span, at);
            x1 = _mm256_permutevar8x32_ps (span, _mm256_add_epi32 (at, one));
        }
        else
        {
            x0 = _mm256_i32gather_ps (d, index, 4);
            x1 = _mm256_i32gather_ps (d + 1, index, 4);
        }
        _mm256_storeu_ps (y + k, _mm256_fmadd_ps (_mm256_sub_ps (x1, x0), f, x0));
    }
    readLinearOne (d, pos, step, y, k, to);
}

/** The frames d steps before each of the eight from x (d = 1..7); in the first block of a run the
    lanes before its start are not read (their weight is zero). */
template <bool First>
SAMPLER_AVX2 inline __m256 before (const float* x, int d) noexcept
{
    if constexpr (First)
        return _mm256_maskload_ps (x - d, _mm256_cmpgt_epi32 (_mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32 (d - 1)));
    else
        return _mm256_loadu_ps (x - d);
}

/** The block form's tables, in registers for a whole run. Built field by field from the
    block's own tables (a copy of the whole would go through memory in halves). */
struct AntiAliasRegisters
{
    __m256 h0, h1, h2, h3, h4, h5, h6, h7, c0, c1, u0, u1;
    float a00, a01, a10, a11;
};

/** One block of eight outputs from the states and the inputs; the states move eight steps on.
    The sum is taken as a tree, so that only the states chain one block to the next. */
template <bool First>
SAMPLER_AVX2 inline void antiAliasEight (const AntiAliasRegisters& b, const float* x, float* y, float& s0, float& s1) noexcept
{
    const __m256 xv = _mm256_loadu_ps (x);
    const __m256 p0 = _mm256_fmadd_ps (b.h0, xv, _mm256_mul_ps (b.c0, _mm256_set1_ps (s0)));
    const __m256 p1 = _mm256_fmadd_ps (b.h1, before<First> (x, 1), _mm256_mul_ps (b.c1, _mm256_set1_ps (s1)));
    const __m256 p2 = _mm256_fmadd_ps (b.h2, before<First> (x, 2), _mm256_mul_ps (b.h3, before<First> (x, 3)));
    const __m256 p3 = _mm256_fmadd_ps (b.h4, before<First> (x, 4), _mm256_mul_ps (b.h5, before<First> (x, 5)));
    const __m256 p4 = _mm256_fmadd_ps (b.h6, before<First> (x, 6), _mm256_mul_ps (b.h7, before<First> (x, 7)));
    _mm256_storeu_ps (y, _mm256_add_ps (_mm256_add_ps (_mm256_add_ps (p0, p1), _mm256_add_ps (p2, p3)), p4));
    __m256 p = _mm256_hadd_ps (_mm256_mul_ps (b.u0, xv), _mm256_mul_ps (b.u1, xv));
    p = _mm256_hadd_ps (p, p);
    const __m128 q = _mm_add_ps (_mm256_castps256_ps128 (p), _mm256_extractf128_ps (p, 1));
    const float in0 = _mm_cvtss_f32 (q), in1 = _mm_cvtss_f32 (_mm_shuffle_ps (q, q, 1));
    const float n0 = b.a00 * s0 + (b.a01 * s1 + in0);
    const float n1 = b.a10 * s0 + (b.a11 * s1 + in1);
    s0 = n0;
    s1 = n1;
}

SAMPLER_AVX2 void antiAliasWide (const SamplerKernels::AntiAliasBlock& b, const float* x, float* y, int count, float* state) noexcept
{
    float s0 = state[0], s1 = state[1];
    int i = 0;
    if (count >= 8)
    {
        const AntiAliasRegisters r { _mm256_loadu_ps (b.impulse[0]), _mm256_loadu_ps (b.impulse[1]), _mm256_loadu_ps (b.impulse[2]),
                                     _mm256_loadu_ps (b.impulse[3]), _mm256_loadu_ps (b.impulse[4]), _mm256_loadu_ps (b.impulse[5]),
                                     _mm256_loadu_ps (b.impulse[6]), _mm256_loadu_ps (b.impulse[7]),
                                     _mm256_loadu_ps (b.fromState[0]), _mm256_loadu_ps (b.fromState[1]),
                                     _mm256_loadu_ps (b.intoState[0]), _mm256_loadu_ps (b.intoState[1]),
                                     b.stateStep[0][0], b.stateStep[0][1], b.stateStep[1][0], b.stateStep[1][1] };
        antiAliasEight<true> (r, x, y, s0, s1);
        for (i = 8; i + 8 <= count; i += 8)
            antiAliasEight<false> (r, x + i, y + i, s0, s1);
    }
    antiAliasOne (b, x, y, i, count, s0, s1);
    state[0] = s0;
    state[1] = s1;
}

SAMPLER_AVX2 void fillWide (float* x, float v, int count) noexcept
{
    const __m256 vv = _mm256_set1_ps (v);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_ps (x + i, vv);
    for (; i < count; ++i)
        x[i] = v;
}

/** The lanes of v at or below the stop (below, when not `inclusive`). */
SAMPLER_AVX2 inline __m256d pastStop (__m256d v, __m256d stop, bool inclusive) noexcept
{
    return inclusive ? _mm256_cmp_pd (v, stop, _CMP_LE_OQ) : _mm256_cmp_pd (v, stop, _CMP_LT_OQ);
}

SAMPLER_AVX2 int geometricWide (double& level, double target, double r, double stop, bool inclusive, float* env, int count) noexcept
{
    const double r2 = r * r, r4 = r2 * r2;
    const __m256d powers = _mm256_setr_pd (r, r2, r2 * r, r4), vt = _mm256_set1_pd (target), vs = _mm256_set1_pd (stop);
    double distance = level - target;
    int i = 0;
    // Two groups a step, from two distances eight frames apart, so that the steps' products do
    // not wait on one another.
    const double r8 = r4 * r4;
    // Four groups a step while none of them reaches the stop: the same distances as two steps of
    // the loop below, which takes the step where a group does.
    for (; i + 16 <= count; i += 16)
    {
        const double d1 = distance * r4, d2 = distance * r8, d3 = d2 * r4;
        const __m256d v0 = _mm256_fmadd_pd (_mm256_set1_pd (distance), powers, vt);
        const __m256d v1 = _mm256_fmadd_pd (_mm256_set1_pd (d1), powers, vt);
        const __m256d v2 = _mm256_fmadd_pd (_mm256_set1_pd (d2), powers, vt);
        const __m256d v3 = _mm256_fmadd_pd (_mm256_set1_pd (d3), powers, vt);
        if (_mm256_movemask_pd (_mm256_or_pd (_mm256_or_pd (pastStop (v0, vs, inclusive), pastStop (v1, vs, inclusive)),
                                            _mm256_or_pd (pastStop (v2, vs, inclusive), pastStop (v3, vs, inclusive)))) != 0)
            break;
        _mm_storeu_ps (env + i, _mm256_cvtpd_ps (v0));
        _mm_storeu_ps (env + i + 4, _mm256_cvtpd_ps (v1));
        _mm_storeu_ps (env + i + 8, _mm256_cvtpd_ps (v2));
        _mm_storeu_ps (env + i + 12, _mm256_cvtpd_ps (v3));
        distance = d2 * r8;
    }
    for (; i + 8 <= count; i += 8)
    {
        const double later = distance * r4;
        const __m256d v = _mm256_fmadd_pd (_mm256_set1_pd (distance), powers, vt);
        const __m256d w = _mm256_fmadd_pd (_mm256_set1_pd (later), powers, vt);
        const __m256d pastV = inclusive ? _mm256_cmp_pd (v, vs, _CMP_LE_OQ) : _mm256_cmp_pd (v, vs, _CMP_LT_OQ);
        const __m256d pastW = inclusive ? _mm256_cmp_pd (w, vs, _CMP_LE_OQ) : _mm256_cmp_pd (w, vs, _CMP_LT_OQ);
        if (_mm256_movemask_pd (pastV) != 0)
            break;
        _mm_storeu_ps (env + i, _mm256_cvtpd_ps (v));
        if (_mm256_movemask_pd (pastW) != 0)
        {
            distance = later;
            i += 4;
            level = target + distance;
            return i;
        }
        _mm_storeu_ps (env + i + 4, _mm256_cvtpd_ps (w));
        distance *= r8;
    }
    for (; i + 4 <= count; i += 4)
    {
        const __m256d v = _mm256_fmadd_pd (_mm256_set1_pd (distance), powers, vt);
        const __m256d past = inclusive ? _mm256_cmp_pd (v, vs, _CMP_LE_OQ) : _mm256_cmp_pd (v, vs, _CMP_LT_OQ);
        if (_mm256_movemask_pd (past) != 0)
            break;
        _mm_storeu_ps (env + i, _mm256_cvtpd_ps (v));
        distance *= r4;
    }
    level = target + distance;
    return i;
}

SAMPLER_AVX2 void mixScaledWide (float* outL, float* outR, const float* y, const float* env, float scale, float gainL, float gainR,
                                 int count) noexcept
{
    const __m256 s = _mm256_set1_ps (scale), inf = _mm256_set1_ps (INFINITY);
    const __m256 absMask = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
    const __m256 gl = _mm256_set1_ps (gainL), gr = _mm256_set1_ps (gainR);
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256 v = _mm256_mul_ps (_mm256_loadu_ps (env + i), s);
        const __m256 level = _mm256_and_ps (v, _mm256_cmp_ps (_mm256_and_ps (v, absMask), inf, _CMP_LT_OQ));
        const __m256 o = _mm256_mul_ps (level, _mm256_loadu_ps (y + i));
        _mm256_storeu_ps (outL + i, _mm256_fmadd_ps (gl, o, _mm256_loadu_ps (outL + i)));
        if (outR != nullptr)
            _mm256_storeu_ps (outR + i, _mm256_fmadd_ps (gr, o, _mm256_loadu_ps (outR + i)));
    }
    for (; i < count; ++i)
    {
        const float v = env[i] * scale;
        const float o = (std::isfinite (v) ? v : 0.0f) * y[i];
        outL[i] += gainL * o;
        if (outR != nullptr)
            outR[i] += gainR * o;
    }
}
/** The eight steps' vectors of four lanes (steps k and k + 4 in the halves of t[k]) as four
    vectors of eight, one a lane, in step order. */
__attribute__ ((target ("avx2"))) inline void columns (const __m256 (&t)[4], __m256 (&c)[4]) noexcept
{
    const __m256 a = _mm256_unpacklo_ps (t[0], t[1]), b = _mm256_unpackhi_ps (t[0], t[1]);
    const __m256 e = _mm256_unpacklo_ps (t[2], t[3]), f = _mm256_unpackhi_ps (t[2], t[3]);
    c[0] = _mm256_shuffle_ps (a, e, _MM_SHUFFLE (1, 0, 1, 0));
    c[1] = _mm256_shuffle_ps (a, e, _MM_SHUFFLE (3, 2, 3, 2));
    c[2] = _mm256_shuffle_ps (b, f, _MM_SHUFFLE (1, 0, 1, 0));
    c[3] = _mm256_shuffle_ps (b, f, _MM_SHUFFLE (3, 2, 3, 2));
}

/** Steps k and k + 4 of eight vectors of four lanes side by side. */
__attribute__ ((target ("avx2"))) inline void pairs (const __m128 (&v)[8], __m256 (&t)[4]) noexcept
{
    for (int k = 0; k < 4; ++k)
        t[k] = _mm256_set_m128 (v[k + 4], v[k]);
}

/** AntiAliasBlock::set's three runs of the filter (the impulse, a unit s0, a unit s1) in the
    lanes of one vector: the same steps in double, without fused products, so the same numbers
    (2 x - s is taken in one fused step: 2 x is exact, so it rounds once either way). Each table
    is written from the runs in vector form. */
__attribute__ ((target ("avx2,fma"))) void blockTablesWide (double a1, double a2, double a3, SamplerKernels::AntiAliasBlock& b) noexcept
{
    const __m256d v1 = _mm256_set1_pd (a1), v2 = _mm256_set1_pd (a2), v3 = _mm256_set1_pd (a3), two = _mm256_set1_pd (2.0);
    __m256d s0 = _mm256_setr_pd (0.0, 1.0, 0.0, 0.0), s1 = _mm256_setr_pd (0.0, 0.0, 1.0, 0.0);
    // Per step: the outputs (impulse, unit s0, unit s1) and the impulse run's states, as floats;
    // step k in the low half of [k % 4] for k < 4, in the high half from 4.
    __m128 out[8], state0[8], state1[8];
    for (int k = 0; k < 8; ++k)
    {
        const __m256d x = k == 0 ? _mm256_setr_pd (1.0, 0.0, 0.0, 0.0) : _mm256_setzero_pd();
        const __m256d e = _mm256_sub_pd (x, s1);
        const __m256d band = _mm256_add_pd (_mm256_mul_pd (v1, s0), _mm256_mul_pd (v2, e));
        const __m256d low = _mm256_add_pd (_mm256_add_pd (s1, _mm256_mul_pd (v2, s0)), _mm256_mul_pd (v3, e));
        s0 = _mm256_fmsub_pd (two, band, s0);
        s1 = _mm256_fmsub_pd (two, low, s1);
        out[k] = _mm256_cvtpd_ps (low);
        state0[k] = _mm256_cvtpd_ps (s0);
        state1[k] = _mm256_cvtpd_ps (s1);
    }
    __m256 t[4], c[4];
    pairs (out, t);
    columns (t, c);
    _mm256_storeu_ps (b.fromState[0], c[1]);
    _mm256_storeu_ps (b.fromState[1], c[2]);
    const __m256 response = c[0];
    // An input j steps into the eight leaves the states the impulse leaves after 8 - j steps.
    const __m256i reverse = _mm256_setr_epi32 (7, 6, 5, 4, 3, 2, 1, 0);
    pairs (state0, t);
    columns (t, c);
    _mm256_storeu_ps (b.intoState[0], _mm256_permutevar8x32_ps (c[0], reverse));
    const __m256 last0 = _mm256_castps128_ps256 (state0[7]);
    pairs (state1, t);
    columns (t, c);
    _mm256_storeu_ps (b.intoState[1], _mm256_permutevar8x32_ps (c[0], reverse));
    alignas (16) float end0[4], end1[4];
    _mm_store_ps (end0, _mm256_castps256_ps128 (last0));
    _mm_store_ps (end1, state1[7]);
    b.stateStep[0][0] = end0[1]; b.stateStep[0][1] = end0[2];
    b.stateStep[1][0] = end1[1]; b.stateStep[1][1] = end1[2];
    const __m256i lanes = _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7);
    for (int d = 0; d < 8; ++d)
    {
        const __m256 from = _mm256_castsi256_ps (_mm256_cmpgt_epi32 (lanes, _mm256_set1_epi32 (d - 1)));
        const __m256 r = _mm256_permutevar8x32_ps (response, _mm256_set1_epi32 (d));
        _mm256_storeu_ps (b.impulse[d], _mm256_and_ps (r, from));
    }
    _mm256_zeroupper();
}
#else
const bool wide = false;
#endif
} // namespace

namespace SamplerKernels
{
bool available() noexcept { return wide; }

void AntiAliasBlock::set (float c1, float c2, float c3) noexcept
{
    a1 = c1;
    a2 = c2;
    a3 = c3;
    // Each table is the filter's own answer, eight steps of it in double.
    const double A1 = c1, A2 = c2, A3 = c3;
#if SAMPLER_WIDE
    if (wide)
    {
        blockTablesWide (A1, A2, A3, *this);
        return;
    }
#endif
    auto run = [&] (double& s0, double& s1, double x) {
        const double e = x - s1;
        const double band = A1 * s0 + A2 * e;
        const double low = s1 + A2 * s0 + A3 * e;
        s0 = 2.0 * band - s0;
        s1 = 2.0 * low - s1;
        return low;
    };
    // One run of the impulse gives every table of the inputs: an input j steps into the eight
    // leaves the states the impulse leaves after 8 - j steps (the run is the same, only later).
    double response[8], after0[9], after1[9];
    {
        double s0 = 0.0, s1 = 0.0;
        after0[0] = after1[0] = 0.0;
        for (int k = 0; k < 8; ++k)
        {
            response[k] = run (s0, s1, k == 0 ? 1.0 : 0.0);
            after0[k + 1] = s0;
            after1[k + 1] = s1;
        }
    }
    for (int j = 0; j < 8; ++j)
    {
        intoState[0][j] = (float) after0[8 - j];
        intoState[1][j] = (float) after1[8 - j];
    }
    for (int d = 0; d < 8; ++d)
    {
        const auto r = (float) response[d];
        for (int lane = 0; lane < d; ++lane)
            impulse[d][lane] = 0.0f;
        for (int lane = d; lane < 8; ++lane)
            impulse[d][lane] = r;
    }
#if defined(__SSE2__)
    // Both unit states side by side (lane 0 from s0, lane 1 from s1), the same steps in each lane.
    {
        const __m128d v1 = _mm_set1_pd (A1), v2 = _mm_set1_pd (A2), v3 = _mm_set1_pd (A3), two = _mm_set1_pd (2.0);
        __m128d s0 = _mm_setr_pd (1.0, 0.0), s1 = _mm_setr_pd (0.0, 1.0);
        for (int k = 0; k < 8; ++k)
        {
            const __m128d e = _mm_sub_pd (_mm_setzero_pd(), s1);
            const __m128d band = _mm_add_pd (_mm_mul_pd (v1, s0), _mm_mul_pd (v2, e));
            const __m128d low = _mm_add_pd (_mm_add_pd (s1, _mm_mul_pd (v2, s0)), _mm_mul_pd (v3, e));
            s0 = _mm_sub_pd (_mm_mul_pd (two, band), s0);
            s1 = _mm_sub_pd (_mm_mul_pd (two, low), s1);
            double out[2];
            _mm_storeu_pd (out, low);
            fromState[0][k] = (float) out[0];
            fromState[1][k] = (float) out[1];
        }
        double a[2], b[2];
        _mm_storeu_pd (a, s0);
        _mm_storeu_pd (b, s1);
        stateStep[0][0] = (float) a[0]; stateStep[0][1] = (float) a[1];
        stateStep[1][0] = (float) b[0]; stateStep[1][1] = (float) b[1];
    }
#else
    for (int which = 0; which < 2; ++which)
    {
        double s0 = which == 0 ? 1.0 : 0.0, s1 = which == 1 ? 1.0 : 0.0;
        for (int k = 0; k < 8; ++k)
            fromState[which][k] = (float) run (s0, s1, 0.0);
        stateStep[0][which] = (float) s0;
        stateStep[1][which] = (float) s1;
    }
#endif
}

void readLinear (const int16_t* d, int frames, double pos, double step, float* y, int from, int to) noexcept
{
#if SAMPLER_WIDE
    if (wide) { readLinear16Wide (d, frames, pos, step, y, from, to); return; }
#endif
    (void) frames;
    readLinearOne (d, pos, step, y, from, to);
}

void readLinear (const float* d, int frames, double pos, double step, float* y, int from, int to) noexcept
{
#if SAMPLER_WIDE
    if (wide) { readLinearFloatWide (d, frames, pos, step, y, from, to); return; }
#endif
    (void) frames;
    readLinearOne (d, pos, step, y, from, to);
}

void antiAlias (const AntiAliasBlock& b, const float* x, float* y, int count, float* state) noexcept
{
#if SAMPLER_WIDE
    if (wide) { antiAliasWide (b, x, y, count, state); return; }
#endif
    antiAliasOne (b, x, y, 0, count, state[0], state[1]);
}

int geometricRun (double& level, double target, double r, double stop, bool inclusive, float* env, int count) noexcept
{
#if SAMPLER_WIDE
    if (wide) return geometricWide (level, target, r, stop, inclusive, env, count);
#endif
    (void) level; (void) target; (void) r; (void) stop; (void) inclusive; (void) env; (void) count;
    return 0;   // the voice's own loop takes every frame
}

void fill (float* x, float v, int count) noexcept
{
#if SAMPLER_WIDE
    if (wide) { fillWide (x, v, count); return; }
#endif
    for (int i = 0; i < count; ++i)
        x[i] = v;
}

void mixScaled (float* outL, float* outR, const float* y, const float* env, float scale, float gainL, float gainR, int count) noexcept
{
#if SAMPLER_WIDE
    if (wide) { mixScaledWide (outL, outR, y, env, scale, gainL, gainR, count); return; }
#endif
    for (int i = 0; i < count; ++i)
    {
        const float v = env[i] * scale;
        const float o = (std::isfinite (v) ? v : 0.0f) * y[i];
        outL[i] += gainL * o;
        if (outR != nullptr)
            outR[i] += gainR * o;
    }
}

void mixRamped (float* outL, float* outR, const float* y, int count, float zoneGain, float panL, float panR,
                const float* level, const float* g, const float* pl, const float* pr) noexcept
{
    if (outR != nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            const float o = zoneGain * level[i] * g[i] * y[i];
            outL[i] += panL * o * pl[i];
            outR[i] += panR * o * pr[i];
        }
    }
    else
    {
        for (int i = 0; i < count; ++i)
            outL[i] += zoneGain * level[i] * g[i] * y[i];
    }
}
} // namespace SamplerKernels
