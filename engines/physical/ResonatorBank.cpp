#include "engines/physical/ResonatorBank.h"

namespace Physique
{
namespace
{
using Quatre = float __attribute__ ((vector_size (16)));
using Floats8 = float __attribute__ ((vector_size (32)));

/** The bank over m samples in one pass, every resonator's state in registers: G groups of eight,
    then (with Q) one group of four, then the last `remainder` (0..3) resonators in one group of four
    whose unused lanes have zero coefficients. Each sample's sums are taken in step's order: the
    groups of four lane by lane, their lanes, then the last ones one by one. Without `entree`
    every input is zero, and adding their products (zeros) changes no value. */
template <int G, bool Q, bool entree>
void passe (ResonatorBank& b, const float* maillet, const float* bruit, float* out, int m) noexcept
{
    Floats8 A[G > 0 ? G : 1], B[G > 0 ? G : 1], x[G > 0 ? G : 1], y[G > 0 ? G : 1], gm[G > 0 ? G : 1], gb[G > 0 ? G : 1];
    for (int g = 0; g < G; ++g)
    {
        const int j = 8 * g;
        __builtin_memcpy (&A[g], b.coefA + j, sizeof (Floats8));
        __builtin_memcpy (&B[g], b.coefB + j, sizeof (Floats8));
        __builtin_memcpy (&x[g], b.re + j, sizeof (Floats8));
        __builtin_memcpy (&y[g], b.im + j, sizeof (Floats8));
        __builtin_memcpy (&gm[g], b.gainMaillet + j, sizeof (Floats8));
        __builtin_memcpy (&gb[g], b.gainBruit + j, sizeof (Floats8));
    }
    const int kq = 8 * G, groupes = b.nbModes & ~3, remainder = b.nbModes - groupes;
    Quatre qA {}, qB {}, qx {}, qy {}, qm {}, qb {};
    if (Q)
    {
        __builtin_memcpy (&qA, b.coefA + kq, sizeof (Quatre));
        __builtin_memcpy (&qB, b.coefB + kq, sizeof (Quatre));
        __builtin_memcpy (&qx, b.re + kq, sizeof (Quatre));
        __builtin_memcpy (&qy, b.im + kq, sizeof (Quatre));
        __builtin_memcpy (&qm, b.gainMaillet + kq, sizeof (Quatre));
        __builtin_memcpy (&qb, b.gainBruit + kq, sizeof (Quatre));
    }
    Quatre rA {}, rB {}, rx {}, ry {}, rm {}, rb {};
    for (int l = 0; l < remainder; ++l)
    {
        const int j = groupes + l;
        rA[l] = b.coefA[j];
        rB[l] = b.coefB[j];
        rx[l] = b.re[j];
        ry[l] = b.im[j];
        rm[l] = b.gainMaillet[j];
        rb[l] = b.gainBruit[j];
    }
    for (int i = 0; i < m; ++i)
    {
        const float mi = entree ? maillet[i] : 0.0f, bi = entree ? bruit[i] : 0.0f;
        Quatre s {};
        for (int g = 0; g < G; ++g)
        {
            const Floats8 nouveau = B[g] * x[g] + A[g] * y[g];
            x[g] = entree ? A[g] * x[g] - B[g] * y[g] + gm[g] * mi + gb[g] * bi : A[g] * x[g] - B[g] * y[g];
            y[g] = nouveau;
            s += __builtin_shufflevector (nouveau, nouveau, 0, 1, 2, 3);
            s += __builtin_shufflevector (nouveau, nouveau, 4, 5, 6, 7);
        }
        if (Q)
        {
            const Quatre nouveau = qB * qx + qA * qy;
            qx = entree ? qA * qx - qB * qy + qm * mi + qb * bi : qA * qx - qB * qy;
            qy = nouveau;
            s += nouveau;
        }
        float somme = (s[0] + s[1]) + (s[2] + s[3]);
        if (remainder > 0)
        {
            const Quatre nouveau = rB * rx + rA * ry;
            rx = entree ? rA * rx - rB * ry + rm * mi + rb * bi : rA * rx - rB * ry;
            ry = nouveau;
            for (int l = 0; l < remainder; ++l)
                somme += nouveau[l];
        }
        out[i] = somme;
    }
    for (int g = 0; g < G; ++g)
    {
        __builtin_memcpy (b.re + 8 * g, &x[g], sizeof (Floats8));
        __builtin_memcpy (b.im + 8 * g, &y[g], sizeof (Floats8));
    }
    if (Q)
    {
        __builtin_memcpy (b.re + kq, &qx, sizeof (Quatre));
        __builtin_memcpy (b.im + kq, &qy, sizeof (Quatre));
    }
    for (int l = 0; l < remainder; ++l)
    {
        b.re[groupes + l] = rx[l];
        b.im[groupes + l] = ry[l];
    }
}

template <bool entree>
inline __attribute__ ((always_inline)) void passOf (ResonatorBank& b, const float* maillet, const float* bruit, float* out, int m) noexcept
{
    const int groupes = b.nbModes >> 2;
    switch (groupes)
    {
        case 0: passe<0, false, entree> (b, maillet, bruit, out, m); break;
        case 1: passe<0, true, entree> (b, maillet, bruit, out, m); break;
        case 2: passe<1, false, entree> (b, maillet, bruit, out, m); break;
        case 3: passe<1, true, entree> (b, maillet, bruit, out, m); break;
        case 4: passe<2, false, entree> (b, maillet, bruit, out, m); break;
        case 5: passe<2, true, entree> (b, maillet, bruit, out, m); break;
        case 6: passe<3, false, entree> (b, maillet, bruit, out, m); break;
        case 7: passe<3, true, entree> (b, maillet, bruit, out, m); break;
        default: passe<4, false, entree> (b, maillet, bruit, out, m); break;
    }
}

// Plain multiplies and adds only (no fused multiply-add in either version), so both give the
// values of ResonatorBank::step to the bit.
[[gnu::target_clones ("avx", "default")]]
void stepBlockKernel (ResonatorBank& b, const float* maillet, const float* bruit, float* out, int m) noexcept
{
    bool entree = false;
    for (int i = 0; i < m; ++i)
        entree = entree || maillet[i] != 0.0f || bruit[i] != 0.0f;
    if (entree)
        passOf<true> (b, maillet, bruit, out, m);
    else
        passOf<false> (b, maillet, bruit, out, m);
}
} // namespace

void ResonatorBank::stepBlock (const float* maillet, const float* bruit, float* out, int m) noexcept
{
    stepBlockKernel (*this, maillet, bruit, out, m);
}
} // namespace Physique
