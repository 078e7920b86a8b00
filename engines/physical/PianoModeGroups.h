#pragma once
#include "engines/physical/Vecteur4.h"

namespace Physique
{
/** The packed modes of the acoustic piano run as groups of four, n samples at a time (n up to 32):
    each mode turns by its rotation, takes the strings' push Fe[j] (when `force`) and adds its
    output, and with `dispersion` its second output, to the sums aL[j] and aR[j] in four lanes.
    The ways below differ only in how many lanes a pass holds, and so in the order of the sums
    (and, fused, in rounding). Thread: audio; allocate nothing. */

/** The packed modes' arrays as the group loops read them. */
struct Groupes
{
    float *re, *im;
    const float *gf, *rc, *rs, *gc, *dc, *gs, *ds;
};

/** Four lanes, two groups a pass, added to what the sums hold. */
template <bool dispersion, bool force>
void groupesBloc (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;

/** Eight lanes of AVX, the sums from zero. */
template <bool dispersion, bool force>
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx")))
#endif
void groupesBlocAvx (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;

/** Eight lanes with fused multiply-adds (AVX2 and FMA), the sums from zero. */
template <bool dispersion, bool force>
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx2,fma")))
#endif
void groupesBlocFma (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;

/** Sixteen lanes with fused multiply-adds (AVX-512), the sums from zero. */
template <bool dispersion, bool force>
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx512f,avx2,fma")))
#endif
void groupesBlocSeizeFma (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;

#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx")))
#endif
int premierSousPlancherAvx (const float* re, const float* im, const float* poids, int n, float s2) noexcept;

/** Where a scan of n packed modes, a vector at a time, meets the first vector holding a mode
    whose share of the output ((re² + im²) weight²) is below s2; n rounded down to a vector
    when there is none. */
template <typename V>
__attribute__ ((always_inline)) inline int premierSousPlancher (const float* re, const float* im, const float* poids, int n,
                                                                 float s2) noexcept
{
    constexpr int L = (int) (sizeof (V) / sizeof (float));
    int i = 0;
    for (; i + L <= n; i += L)
    {
        V r, m, w;
        __builtin_memcpy (&r, re + i, sizeof (V));
        __builtin_memcpy (&m, im + i, sizeof (V));
        __builtin_memcpy (&w, poids + i, sizeof (V));
        const auto bas = (r * r + m * m) * w * w < s2;
        bool un = false;
#pragma GCC unroll 8
        for (int l = 0; l < L; ++l)
            un = un || bas[l] != 0;
        if (un)
            break;
    }
    return i;
}
} // namespace Physique
