#include "engines/physical/PianoModeGroups.h"

namespace Physique
{
namespace
{
typedef float v8 __attribute__ ((vector_size (32)));
typedef float v16 __attribute__ ((vector_size (64)));


// Eight-lane values pass by reference: only the AVX loop holds them in registers.
template <typename V>
inline void charger (V& x, const float* p) noexcept
{
    __builtin_memcpy (&x, p, sizeof (V));
}

/** Adds a product of one vector of modes (then the dispersion's) to a sum of as many lanes. */
template <typename V>
inline void ajouter (V& somme, const V& a) noexcept
{
    somme += a;
}
template <typename V>
inline void ajouter (V& somme, const V& a, const V& b) noexcept
{
    somme += a;
    somme += b;
}

/** One vector of modes: the states, the strings' push, the rotation and the outputs' weights. */
template <typename V>
struct Voie
{
    V r, m, g, c, s, gc, dc, gs, ds;
    V nr, ni;

    void charger (const Groupes& p, int o) noexcept
    {
        Physique::charger (r, p.re + o); Physique::charger (m, p.im + o); Physique::charger (g, p.gf + o);
        Physique::charger (c, p.rc + o); Physique::charger (s, p.rs + o);
        Physique::charger (gc, p.gc + o); Physique::charger (dc, p.dc + o);
        Physique::charger (gs, p.gs + o); Physique::charger (ds, p.ds + o);
    }
    void ranger (const Groupes& p, int o) const noexcept
    {
        __builtin_memcpy (p.re + o, &r, sizeof (V));
        __builtin_memcpy (p.im + o, &m, sizeof (V));
    }
    template <bool force>
    void tourner (float fe) noexcept
    {
        V x = r;
        if constexpr (force)
            x = r + g * fe;
        nr = c * x - s * m;
        ni = s * x + c * m;
        r = nr;
        m = ni;
    }
    template <bool dispersion>
    void sortir (V& l, V& d) const noexcept
    {
        const V pl = gc * ni, pd = dc * ni;
        if constexpr (dispersion)
        {
            const V ql = gs * nr, qd = ds * nr;
            ajouter (l, pl, ql);
            ajouter (d, pd, qd);
        }
        else
        {
            ajouter (l, pl);
            ajouter (d, pd);
        }
    }
};

/** K vectors V of modes from float index `debut` over n samples, their states held in
    registers, adding to the sums aL[j] and aR[j] of as many lanes vector after vector: every
    mode takes the same arithmetic whatever V. With `force` false every Fe is zero and the
    strings' push is left out (adding zero changes nothing). With `vierge` the sums start from
    zero instead of what aL and aR hold. */
template <typename V, int K, bool dispersion, bool force, bool vierge = false>
__attribute__ ((always_inline)) inline void passe (const Groupes& p, int debut, const float* Fe, int n, V* aL, V* aR) noexcept
{
    constexpr int L = (int) (sizeof (V) / sizeof (float));
    Voie<V> v[K];
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k)
        v[k].charger (p, debut + k * L);
    for (int j = 0; j < n; ++j)
    {
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k)
            v[k].template tourner<force> (Fe[j]);
        V l {}, d {};
        if constexpr (! vierge)
        {
            l = aL[j];
            d = aR[j];
        }
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k)
            v[k].template sortir<dispersion> (l, d);
        aL[j] = l;
        aR[j] = d;
    }
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k)
        v[k].ranger (p, debut + k * L);
}

/** Half of a vector of eight or sixteen lanes, and a vector's lanes folded into it (the first
    half plus the second; by reference, as only the wider loops hold these in registers). */
template <typename W>
struct Moitie;
template <>
struct Moitie<v8>
{
    typedef v4 type;
    static void replier (const v8& s, v4& r) noexcept
    {
        r = __builtin_shufflevector (s, s, 0, 1, 2, 3) + __builtin_shufflevector (s, s, 4, 5, 6, 7);
    }
};
template <>
struct Moitie<v16>
{
    typedef v8 type;
    static void replier (const v16& s, v8& r) noexcept
    {
        r = __builtin_shufflevector (s, s, 0, 1, 2, 3, 4, 5, 6, 7) + __builtin_shufflevector (s, s, 8, 9, 10, 11, 12, 13, 14, 15);
    }
};

/** The groups of four from group i on in vectors W (G groups each), up to four vectors a pass,
    summed in W's lanes from zero while at least G groups are left (there must be G at the
    start); then the sums folded into aL and aR, which are set. i moves past the groups run. */
template <typename W, bool dispersion, bool force>
__attribute__ ((always_inline)) inline void sommesLarges (const Groupes& p, int& i, int groupes, const float* Fe, int n,
                                                           typename Moitie<W>::type* aL, typename Moitie<W>::type* aR) noexcept
{
    constexpr int G = (int) (sizeof (W) / sizeof (float)) / 4;
    W sL[32], sR[32];
    // The first pass starts the sums from zero.
    if (groupes - i >= 4 * G)
    {
        passe<W, 4, dispersion, force, true> (p, 4 * i, Fe, n, sL, sR);
        i += 4 * G;
    }
    else if (groupes - i >= 2 * G)
    {
        passe<W, 2, dispersion, force, true> (p, 4 * i, Fe, n, sL, sR);
        i += 2 * G;
    }
    else
    {
        passe<W, 1, dispersion, force, true> (p, 4 * i, Fe, n, sL, sR);
        i += G;
    }
    for (; i + 4 * G <= groupes; i += 4 * G)
        passe<W, 4, dispersion, force> (p, 4 * i, Fe, n, sL, sR);
    if (i + 2 * G <= groupes)
    {
        passe<W, 2, dispersion, force> (p, 4 * i, Fe, n, sL, sR);
        i += 2 * G;
    }
    if (i + G <= groupes)
    {
        passe<W, 1, dispersion, force> (p, 4 * i, Fe, n, sL, sR);
        i += G;
    }
    for (int j = 0; j < n; ++j)
    {
        Moitie<W>::replier (sL[j], aL[j]);
        Moitie<W>::replier (sR[j], aR[j]);
    }
}

/** The same in vectors of eight, up to eight groups a pass, summed in eight lanes that fold into
    four once the vectors of eight are done; a last group of four adds to the four. Built into
    the wider loops below, which set how each product rounds. */
template <bool dispersion, bool force>
__attribute__ ((always_inline)) inline void groupesBlocHuit (const Groupes& p, int groupes, const float* Fe, int n, v4* aL,
                                                              v4* aR) noexcept
{
    int i = 0;
    if (groupes >= 2)
        sommesLarges<v8, dispersion, force> (p, i, groupes, Fe, n, aL, aR);
    else
        for (int j = 0; j < n; ++j)
            aL[j] = aR[j] = v4 {};
    if (i < groupes)
        passe<v4, 1, dispersion, force> (p, 4 * i, Fe, n, aL, aR);
}

/** The same in vectors of sixteen where there are four groups or more: sixteen lanes fold into
    eight, a group pair left adds to the eight, which fold into four as above. */
template <bool dispersion, bool force>
__attribute__ ((always_inline)) inline void groupesBlocSeize (const Groupes& p, int groupes, const float* Fe, int n, v4* aL,
                                                               v4* aR) noexcept
{
    if (groupes < 4)
    {
        groupesBlocHuit<dispersion, force> (p, groupes, Fe, n, aL, aR);
        return;
    }
    int i = 0;
    v8 huitL[32], huitR[32];
    sommesLarges<v16, dispersion, force> (p, i, groupes, Fe, n, huitL, huitR);
    if (i + 2 <= groupes)
    {
        passe<v8, 1, dispersion, force> (p, 4 * i, Fe, n, huitL, huitR);
        i += 2;
    }
    for (int j = 0; j < n; ++j)
    {
        Moitie<v8>::replier (huitL[j], aL[j]);
        Moitie<v8>::replier (huitR[j], aR[j]);
    }
    if (i < groupes)
        passe<v4, 1, dispersion, force> (p, 4 * i, Fe, n, aL, aR);
}
} // namespace

/** The modes of `groupes` groups of four over n samples, two groups a pass (so the sums are read
    and written half as often). */
template <bool dispersion, bool force>
void groupesBloc (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept
{
    int i = 0;
    for (; i + 2 <= groupes; i += 2)
        passe<v4, 2, dispersion, force> (p, 4 * i, Fe, n, aL, aR);
    if (i < groupes)
        passe<v4, 1, dispersion, force> (p, 4 * i, Fe, n, aL, aR);
}

/** Eight lanes with AVX without FMA: every mode rounds as in the four-lane loop; only the order
    of the sums differs (some 130 dB below the signal). */
template <bool dispersion, bool force>
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx")))
#endif
void groupesBlocAvx (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept
{
    groupesBlocHuit<dispersion, force> (p, groupes, Fe, n, aL, aR);
}

/** Eight lanes with fused multiply-adds (the compiler fuses each product into the sum or
    difference that takes it): fewer steps a mode, each rounding once where the others round
    twice (bounded by NotesRapides.PianoModesSoundTheSameFourOrEightLanesAtATime). */
template <bool dispersion, bool force>
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx2,fma")))
#endif
void groupesBlocFma (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept
{
    groupesBlocHuit<dispersion, force> (p, groupes, Fe, n, aL, aR);
}

/** Sixteen lanes with fused multiply-adds (AVX-512), the same steps a mode as groupesBlocFma;
    only the order of the sums differs. */
template <bool dispersion, bool force>
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx512f,avx2,fma")))
#endif
void groupesBlocSeizeFma (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept
{
    groupesBlocSeize<dispersion, force> (p, groupes, Fe, n, aL, aR);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx")))
#endif
int premierSousPlancherAvx (const float* re, const float* im, const float* poids, int n, float s2) noexcept
{
    return premierSousPlancher<v8> (re, im, poids, n, s2);
}

template void groupesBloc<true, true> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBloc<true, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBloc<false, true> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBloc<false, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocAvx<true, true> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocAvx<true, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocAvx<false, true> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocAvx<false, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocFma<true, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocFma<false, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocSeizeFma<true, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
template void groupesBlocSeizeFma<false, false> (const Groupes& p, int groupes, const float* Fe, int n, v4* aL, v4* aR) noexcept;
} // namespace Physique
