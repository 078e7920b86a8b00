#include "engines/physical/ResonatorBank.h"

namespace Physique
{
namespace
{
using Quatre = float __attribute__ ((vector_size (16)));
using Huit = float __attribute__ ((vector_size (32)));

/** G groups of eight resonators from k over m samples; each sample's outputs are added to
    sommes[i] four by four, in the order of the resonators. Without `entree` every input is
    zero: adding their products (zeros) changes no value, so they are left out. */
template <int G, bool entree>
inline __attribute__ ((always_inline)) void groupesHuit (ResonatorBank& b, int k, const float* maillet, const float* bruit,
                                                          Quatre* sommes, int m) noexcept
{
    Huit A[G], B[G], x[G], y[G], gm[G], gb[G];
    for (int g = 0; g < G; ++g)
    {
        const int j = k + 8 * g;
        __builtin_memcpy (&A[g], b.coefA + j, sizeof (Huit));
        __builtin_memcpy (&B[g], b.coefB + j, sizeof (Huit));
        __builtin_memcpy (&x[g], b.re + j, sizeof (Huit));
        __builtin_memcpy (&y[g], b.im + j, sizeof (Huit));
        __builtin_memcpy (&gm[g], b.gainMaillet + j, sizeof (Huit));
        __builtin_memcpy (&gb[g], b.gainBruit + j, sizeof (Huit));
    }
    for (int i = 0; i < m; ++i)
    {
        const float mi = maillet[i], bi = bruit[i];
        Quatre s = sommes[i];
        for (int g = 0; g < G; ++g)
        {
            const Huit nouveau = B[g] * x[g] + A[g] * y[g];
            const Huit suivant = entree ? A[g] * x[g] - B[g] * y[g] + gm[g] * mi + gb[g] * bi : A[g] * x[g] - B[g] * y[g];
            x[g] = suivant;
            y[g] = nouveau;
            s += __builtin_shufflevector (nouveau, nouveau, 0, 1, 2, 3);
            s += __builtin_shufflevector (nouveau, nouveau, 4, 5, 6, 7);
        }
        sommes[i] = s;
    }
    for (int g = 0; g < G; ++g)
    {
        __builtin_memcpy (b.re + k + 8 * g, &x[g], sizeof (Huit));
        __builtin_memcpy (b.im + k + 8 * g, &y[g], sizeof (Huit));
    }
}

/** One group of four resonators from k over m samples. */
inline __attribute__ ((always_inline)) void groupeQuatre (ResonatorBank& b, int k, const float* maillet, const float* bruit,
                                                           Quatre* sommes, int m) noexcept
{
    Quatre A, B, x, y, gm, gb;
    __builtin_memcpy (&A, b.coefA + k, sizeof (Quatre));
    __builtin_memcpy (&B, b.coefB + k, sizeof (Quatre));
    __builtin_memcpy (&x, b.re + k, sizeof (Quatre));
    __builtin_memcpy (&y, b.im + k, sizeof (Quatre));
    __builtin_memcpy (&gm, b.gainMaillet + k, sizeof (Quatre));
    __builtin_memcpy (&gb, b.gainBruit + k, sizeof (Quatre));
    for (int i = 0; i < m; ++i)
    {
        const Quatre nouveau = B * x + A * y;
        const Quatre suivant = A * x - B * y + gm * maillet[i] + gb * bruit[i];
        x = suivant;
        y = nouveau;
        sommes[i] += nouveau;
    }
    __builtin_memcpy (b.re + k, &x, sizeof (Quatre));
    __builtin_memcpy (b.im + k, &y, sizeof (Quatre));
}

// Plain multiplies and adds only (no fused multiply-add in either version), so both give the
// values of ResonatorBank::step to the bit.
[[gnu::target_clones ("avx", "default")]]
void pasBloc (ResonatorBank& b, const float* maillet, const float* bruit, float* out, int m) noexcept
{
    Quatre sommes[32];
    for (int i = 0; i < m; ++i)
        sommes[i] = Quatre {};
    const int groupes = b.nbModes & ~3;
    int k = 0;
    bool entree = false;
    for (int i = 0; i < m; ++i)
        entree = entree || maillet[i] != 0.0f || bruit[i] != 0.0f;
    if (entree)
    {
        for (; k + 32 <= groupes; k += 32)
            groupesHuit<4, true> (b, k, maillet, bruit, sommes, m);
        for (; k + 16 <= groupes; k += 16)
            groupesHuit<2, true> (b, k, maillet, bruit, sommes, m);
        for (; k + 8 <= groupes; k += 8)
            groupesHuit<1, true> (b, k, maillet, bruit, sommes, m);
    }
    else
    {
        for (; k + 32 <= groupes; k += 32)
            groupesHuit<4, false> (b, k, maillet, bruit, sommes, m);
        for (; k + 16 <= groupes; k += 16)
            groupesHuit<2, false> (b, k, maillet, bruit, sommes, m);
        for (; k + 8 <= groupes; k += 8)
            groupesHuit<1, false> (b, k, maillet, bruit, sommes, m);
    }
    for (; k < groupes; k += 4)
        groupeQuatre (b, k, maillet, bruit, sommes, m);
    for (int i = 0; i < m; ++i)
        out[i] = (sommes[i][0] + sommes[i][1]) + (sommes[i][2] + sommes[i][3]);
    // The last nbModes % 4 one by one, each over the block with its state in registers.
    for (int j = groupes; j < b.nbModes; ++j)
    {
        const float A = b.coefA[j], B = b.coefB[j], gm = b.gainMaillet[j], gb = b.gainBruit[j];
        float x = b.re[j], y = b.im[j];
        for (int i = 0; i < m; ++i)
        {
            const float nouveau = B * x + A * y;
            x = A * x - B * y + gm * maillet[i] + gb * bruit[i];
            y = nouveau;
            out[i] += nouveau;
        }
        b.re[j] = x;
        b.im[j] = y;
    }
}
} // namespace

void ResonatorBank::stepBlock (const float* maillet, const float* bruit, float* out, int m) noexcept
{
    pasBloc (*this, maillet, bruit, out, m);
}
} // namespace Physique
