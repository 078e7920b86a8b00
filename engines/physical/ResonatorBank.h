#pragma once
#include <algorithm>
#include <cmath>

namespace Physique
{
/** Up to 32 damped complex resonators that sound a modal object: their states, coefficients and
    input gains, stepped one sample at a time. Fixed storage, no allocation. Thread: audio (one
    owner). */
struct ResonatorBank
{
    /** One step: the resonators four at a time into four running sums (so the sum is not one long
        chain of dependent additions), the last nbModes % 4 one by one. */
    inline __attribute__ ((always_inline)) float step (float maillet, float bruit) noexcept
    {
        using Quatre = float __attribute__ ((vector_size (16)));
        Quatre sommes {};
        const int groupes = nbModes & ~3;
        for (int k = 0; k < groupes; k += 4)
        {
            Quatre a, b, x, y, gm, gb;
            __builtin_memcpy (&a, coefA + k, sizeof (a));
            __builtin_memcpy (&b, coefB + k, sizeof (b));
            __builtin_memcpy (&x, re + k, sizeof (x));
            __builtin_memcpy (&y, im + k, sizeof (y));
            __builtin_memcpy (&gm, gainMaillet + k, sizeof (gm));
            __builtin_memcpy (&gb, gainBruit + k, sizeof (gb));
            const Quatre nouveau = b * x + a * y;
            const Quatre suivant = a * x - b * y + gm * maillet + gb * bruit;
            __builtin_memcpy (re + k, &suivant, sizeof (suivant));
            __builtin_memcpy (im + k, &nouveau, sizeof (nouveau));
            sommes += nouveau;
        }
        float somme = (sommes[0] + sommes[1]) + (sommes[2] + sommes[3]);
        for (int k = groupes; k < nbModes; ++k)
        {
            const float nouveau = coefB[k] * re[k] + coefA[k] * im[k];
            re[k] = coefA[k] * re[k] - coefB[k] * im[k] + gainMaillet[k] * maillet + gainBruit[k] * bruit;
            im[k] = nouveau;
            somme += nouveau;
        }
        return somme;
    }

    /** m steps (m at most 32) with the inputs maillet[i] and bruit[i], the outputs into out[i]:
        the values of m calls of step, to the bit. The resonators run eight at a time over the
        whole block with their states in registers (256-bit lanes where the processor has them),
        each sample's four running sums kept apart and added in step's order. */
    void stepBlock (const float* maillet, const float* bruit, float* out, int m) noexcept;

    /** One bowed step: the bow at speed `vitesse` and force 0..1 drags the bank's weighted
        velocity through a friction curve, fed back through gainArchet. The friction reads the
        resonators after this step's turn and acts on what it read: a mode the bow holds back
        only loses energy, whatever its frequency. (Read before the turn, it lags a sample, and
        a mode above a quarter of the sample rate would gain from it and ring on by itself.) */
    inline float stepBowed (float maillet, float bruit, float vitesse, float force) noexcept
    {
        float rotated[32];
        float u = 0.0f, somme = 0.0f;
        for (int k = 0; k < nbModes; ++k)
        {
            rotated[k] = coefA[k] * re[k] - coefB[k] * im[k];
            const float nouveau = coefB[k] * re[k] + coefA[k] * im[k];
            im[k] = nouveau;
            somme += nouveau;
            u += poids[k] * rotated[k];
        }
        const float d = vitesse - u;
        const float pente = (0.25f + 0.15f * force) / std::max (0.01f, std::abs (vitesse));
        const float q = std::abs (pente * d) + 0.75f;
        const float f = std::min (1.0f, 1.0f / (q * q * q * q)) * d;
        for (int k = 0; k < nbModes; ++k)
            re[k] = rotated[k] + gainMaillet[k] * maillet + gainBruit[k] * bruit + gainArchet[k] * f;
        return somme;
    }

    /** The bow's gain into each resonator from its radius and weight. */
    void updateBowGains() noexcept
    {
        float S = 0.0f;
        for (int k = 0; k < nbModes; ++k)
            S += poids[k] * poids[k];
        S = std::max (S, 0.001f);
        for (int k = 0; k < nbModes; ++k)
            gainArchet[k] = (1.0f - std::sqrt (coefA[k] * coefA[k] + coefB[k] * coefB[k])) * poids[k] * 200.0f / S;
    }

    /** Keeps `n` resonators; the states of the ones dropped are cleared. */
    void resize (int n) noexcept
    {
        for (int j = n; j < nbModes; ++j)
            re[j] = im[j] = 0.0f;
        nbModes = n;
    }

    /** Clears every state (not the coefficients). */
    void clear() noexcept
    {
        std::fill (re, re + 32, 0.0f);
        std::fill (im, im + 32, 0.0f);
    }

    int nbModes = 0;
    float re[32] {}, im[32] {}, coefA[32] {}, coefB[32] {}, gainMaillet[32] {}, gainBruit[32] {}, poids[32] {}, gainArchet[32] {};
};
} // namespace Physique
