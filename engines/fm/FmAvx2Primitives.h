#pragma once
// Inside the FM kernels only (FmNoyau.cpp and FmEightVoiceRender.cpp): the AVX2 steps both loops
// share, in one place. Kept local to each file that includes it, as they were, so that each is
// compiled into its callers' loops as before (with its own target, never the caller's).
#include "engines/fm/FmNoyau.h"
#include "core/system/CpuFeatures.h"
#include "engines/fm/FmTables.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #include <immintrin.h>
 #define FM_NOYAU_AVX2 1
 #define FM_AVX2 __attribute__ ((target ("avx2,fma")))
#endif

#if FM_NOYAU_AVX2
namespace FM
{
namespace
{
const double* const pairesSinus = reinterpret_cast<const double*> (Sinus::paires());

/** The table entries and slopes at eight indices: eight 64-bit reads of (entry, slope) pairs,
    which this family of processors does faster than two eight-lane gathers. */
__attribute__ ((target ("avx2"))) inline void lireHuit (__m256i k, __m256& t, __m256& d) noexcept
{
    alignas (32) uint32_t i[8];
    _mm256_store_si256 ((__m256i*) i, k);
    const double* q = pairesSinus;
    const __m128 l0 = _mm_castpd_ps (_mm_loadh_pd (_mm_load_sd (q + i[0]), q + i[1]));
    const __m128 l1 = _mm_castpd_ps (_mm_loadh_pd (_mm_load_sd (q + i[2]), q + i[3]));
    const __m128 l2 = _mm_castpd_ps (_mm_loadh_pd (_mm_load_sd (q + i[4]), q + i[5]));
    const __m128 l3 = _mm_castpd_ps (_mm_loadh_pd (_mm_load_sd (q + i[6]), q + i[7]));
    const __m256 a = _mm256_insertf128_ps (_mm256_castps128_ps256 (l0), l2, 1); // t0 d0 t1 d1 | t4 d4 t5 d5
    const __m256 b = _mm256_insertf128_ps (_mm256_castps128_ps256 (l1), l3, 1); // t2 d2 t3 d3 | t6 d6 t7 d7
    t = _mm256_shuffle_ps (a, b, 0x88);
    d = _mm256_shuffle_ps (a, b, 0xDD);
}

/** Eight samples of an operator, lane j the sample at phase p_j plus twice its modulation x_j
    (already in cycles, before the clamp): sine (table and slope, one fused step) times the
    ramp's value at jf. The one formula of every AVX2 operator loop. */
FM_AVX2 inline __m256 huitEchantillons (__m256i p, const __m256* x, __m256 jf, __m256 amp, __m256 pente) noexcept
{
    __m256i ph = p;
    if (x != nullptr)
    {
        // min first: a NaN modulation becomes the upper bound, as in the portable form's compare.
        const __m256 c = _mm256_max_ps (_mm256_min_ps (*x, _mm256_set1_ps (modulationMax * 0.5f)), _mm256_set1_ps (-modulationMax * 0.5f));
        ph = _mm256_add_epi32 (p, _mm256_slli_epi32 (_mm256_cvttps_epi32 (_mm256_mul_ps (c, _mm256_set1_ps (268435456.0f))), 5));
    }
    const __m256i k = _mm256_srli_epi32 (ph, 20);
    const __m256 f = _mm256_cvtepi32_ps (_mm256_and_si256 (ph, _mm256_set1_epi32 (0xFFFFF)));
    __m256 t, d;
    lireHuit (k, t, d);
    const __m256 s = _mm256_fmadd_ps (d, f, t);
    return _mm256_mul_ps (s, _mm256_fmadd_ps (jf, pente, amp));
}

/** (uint32_t) (int64_t) x in each lane, for |x| < 2^47: x = h 2^16 + lo with h = trunc (x / 2^16);
    both parts are exact in float and truncate toward zero as the 64-bit conversion does. */
__attribute__ ((target ("avx2"))) inline __m256i basTronque64 (__m256 x) noexcept
{
    const __m256 h = _mm256_round_ps (_mm256_mul_ps (x, _mm256_set1_ps (1.0f / 65536.0f)), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256 lo = _mm256_sub_ps (x, _mm256_mul_ps (h, _mm256_set1_ps (65536.0f)));
    return _mm256_add_epi32 (_mm256_slli_epi32 (_mm256_cvttps_epi32 (h), 16), _mm256_cvttps_epi32 (lo));
}

/** One feedback loop of eight lanes for retourAvx2: noyauRetour8's arguments. */
struct ChaineRetour
{
    const float* mod;
    float* y;
    uint32_t* phase;
    const uint32_t* inc;
    const float* amp;
    const float* pente;
    const float* gain;
    float* r0;
    float* r1;
};

// C independent feedback loops of eight lanes in one loop, so that their latencies overlap.
// AVX2 without FMA on purpose, and never inlined into a caller that has FMA: no multiply and add
// may be fused, so every rounding is retour's.
template <int C>
__attribute__ ((target ("avx2"), noinline)) void retourAvx2 (const ChaineRetour* c, int m) noexcept
{
    const __m256 deux32 = _mm256_set1_ps (8589934592.0f);
    const __m256i masque = _mm256_set1_epi32 (0xFFFFF);
    __m256 g[C], dv[C], a[C], b[C], v[C];
    __m256i di[C], p[C];
    for (int k = 0; k < C; ++k)
    {
        g[k] = _mm256_mul_ps (_mm256_loadu_ps (c[k].gain), _mm256_set1_ps (4294967296.0f));
        dv[k] = _mm256_loadu_ps (c[k].pente);
        di[k] = _mm256_loadu_si256 ((const __m256i*) c[k].inc);
        a[k] = _mm256_loadu_ps (c[k].r0);
        b[k] = _mm256_loadu_ps (c[k].r1);
        v[k] = _mm256_loadu_ps (c[k].amp);
        p[k] = _mm256_loadu_si256 ((const __m256i*) c[k].phase);
    }
    for (int j = 0; j < m; ++j)
        for (int k = 0; k < C; ++k)
        {
            const float* mod = c[k].mod;
            const __m256 mj = mod != nullptr ? _mm256_mul_ps (_mm256_loadu_ps (mod + 8 * j), deux32) : _mm256_setzero_ps();
            const __m256 x = _mm256_add_ps (mj, _mm256_mul_ps (_mm256_add_ps (a[k], b[k]), g[k]));
            const __m256i ph = _mm256_add_epi32 (p[k], basTronque64 (x));
            const __m256i ik = _mm256_srli_epi32 (ph, 20);
            const __m256 f = _mm256_cvtepi32_ps (_mm256_and_si256 (ph, masque));
            __m256 tk, dk;
            lireHuit (ik, tk, dk);
            const __m256 sinus = _mm256_add_ps (tk, _mm256_mul_ps (dk, f));
            const __m256 s = _mm256_mul_ps (sinus, v[k]);
            _mm256_storeu_ps (c[k].y + 8 * j, s);
            p[k] = _mm256_add_epi32 (p[k], di[k]);
            v[k] = _mm256_add_ps (v[k], dv[k]);
            a[k] = b[k] = s;
        }
    for (int k = 0; k < C; ++k)
    {
        _mm256_storeu_si256 ((__m256i*) c[k].phase, p[k]);
        _mm256_storeu_ps (c[k].r0, a[k]);
        _mm256_storeu_ps (c[k].r1, b[k]);
    }
}

/** retourAvx2 of one loop whose gain is zero in every lane: the same sums with nothing fed back
    (x = the modulation alone), so that the samples do not wait on each other; the last
    output is kept as the loop keeps it. Every rounding is retourAvx2's. */
__attribute__ ((target ("avx2"), noinline)) inline void withoutFeedbackAvx2 (const ChaineRetour& c, int m) noexcept
{
    const __m256 deux32 = _mm256_set1_ps (8589934592.0f);
    const __m256i masque = _mm256_set1_epi32 (0xFFFFF);
    const __m256 dv = _mm256_loadu_ps (c.pente);
    const __m256i di = _mm256_loadu_si256 ((const __m256i*) c.inc);
    __m256 a = _mm256_loadu_ps (c.r0), b = _mm256_loadu_ps (c.r1), v = _mm256_loadu_ps (c.amp);
    __m256i p = _mm256_loadu_si256 ((const __m256i*) c.phase);
    for (int j = 0; j < m; ++j)
    {
        const __m256 x = c.mod != nullptr ? _mm256_mul_ps (_mm256_loadu_ps (c.mod + 8 * j), deux32) : _mm256_setzero_ps();
        const __m256i ph = _mm256_add_epi32 (p, basTronque64 (x));
        __m256 tk, dk;
        lireHuit (_mm256_srli_epi32 (ph, 20), tk, dk);
        const __m256 f = _mm256_cvtepi32_ps (_mm256_and_si256 (ph, masque));
        const __m256 s = _mm256_mul_ps (_mm256_add_ps (tk, _mm256_mul_ps (dk, f)), v);
        _mm256_storeu_ps (c.y + 8 * j, s);
        p = _mm256_add_epi32 (p, di);
        v = _mm256_add_ps (v, dv);
        a = b = s;
    }
    _mm256_storeu_si256 ((__m256i*) c.phase, p);
    _mm256_storeu_ps (c.r0, a);
    _mm256_storeu_ps (c.r1, b);
}

/** True when this processor has AVX2 and FMA. */
inline bool avx2() noexcept { return CpuFeatures::avx2() && CpuFeatures::fma(); }
} // namespace
} // namespace FM
#endif
