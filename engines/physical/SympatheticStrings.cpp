/*
 * Runs a bank of damped delay loops that ring in sympathy with a shared excitation. tune() sets
 * each string's delay, loop gain and free or damped state from its damper, selectSounding() then
 * lists the strings worth running, and run() takes that list in groups of eight. The order
 * matters: run() uses the last list made, and the list rests on the state tune() left. Delay
 * lines, filter states and energies carry over from one call to the next, so a string that is left
 * out resumes from where it stopped.
 */
#include "engines/physical/SympatheticStrings.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Physique
{
namespace
{
float bounded (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

void SympatheticStrings::allocate()
{
    for (auto& c : cordes)
        c.ligne.assign ((size_t) longueur, 0.0f);
}

void SympatheticStrings::clear() noexcept
{
    for (auto& c : cordes)
    {
        std::fill (c.ligne.begin(), c.ligne.end(), 0.0f);
        c.etat = c.energie = 0;
        c.ecriture = 0;
    }
}

// Recomputes a string only when its opening crosses 0.05 or has moved by 0.03 or more since it was
// last applied, so slow moves add up: after 0.50, 0.52 is skipped and 0.54 retunes. A new sr alone
// is not noticed; untune() has to come first.
void SympatheticStrings::tune (int modele, float sr, const float (&ouverture)[count]) noexcept
{
    if (modele != modeleCordes)
    {
        modeleCordes = modele;
        cordesAccordees = false;
    }
    for (int k = 0; k < count; ++k)
    {
        auto& c = cordes[k];
        const float u = bounded (ouverture[k], 0, 1);
        const bool libre = u > 0.05f;
        if (libre == c.libre && std::abs (u - c.ouverture) < 0.03f && cordesAccordees)
            continue;
        c.libre = libre;
        c.ouverture = u;
        const float key = (float) (k + 21);
        const float cents = PianoNotes::etirement (key, modele == 1 ? 1 : 0);
        const float f = 440.0f * std::exp2 ((key - 69.0f + cents / 100.0f) / 12.0f);
        const float Tn = PianoNotes::parNote (modele == 1 ? PianoNotes::STW_TENUE : PianoNotes::TENUE, key);
        // Between the ends the decay time is interpolated on a logarithmic scale, 1.89712 being
        // -ln 0.15. If 0.8 Tn is 15 s, a half-lifted damper gives 1.5 s.
        float T;
        if (u >= 1.0f)
            T = 0.8f * Tn;
        else if (u <= 0.05f)
            T = 0.15f;
        else
            T = std::exp ((std::log (0.8f * Tn) + 1.89712f) * u - 1.89712f);
        const float P = sr / std::max (20.0f, f);
        // At least 2, so that both points of the interpolated read are already written; at most
        // 8188, so that they stay within the line's 8192 samples.
        c.retard = bounded (P - 0.5f, 2.0f, 8188.0f);
        // The loss of one trip round the loop, such that the trips made in T seconds add up to 60
        // dB. At 100 Hz and T = 3 s there are 300 trips, each with a gain of 0.977.
        c.gain = std::pow (10.0f, -3.0f * P / (std::max (0.02f, T) * sr));
    }
    cordesAccordees = true;
}

// A free string is listed even when silent, since it takes the excitation; a damped one only while
// its own ringing lasts.
void SympatheticStrings::selectSounding() noexcept
{
    soundingCount = 0;
    for (auto& c : cordes)
        if (c.libre || c.energie > 1.0e-12f)
            soundingStrings[soundingCount++] = &c;
}

// m must not exceed chunk, the size of the buffer in runTogether. Twenty strings run as groups of
// 8, 8 and 4.
void SympatheticStrings::run (const float* excitation, float* somme, int m) noexcept
{
    for (int k = 0; k < soundingCount; k += 8)
        runTogether (soundingStrings + k, std::min (8, soundingCount - k), excitation, somme, m);
}

// Each lane runs one string with exactly the scalar steps of a string (no fused multiply-add in
// either build), so a string sounds the same whichever lane, build or neighbours it has.
PHYSIQUE_AVX2_OU_SIMPLE void SympatheticStrings::runTogether (CordeSympathique* const* groupe, int nb, const float* excitation,
                                                                float* somme, int m) noexcept
{
    typedef float f8 __attribute__ ((vector_size (32)));
    typedef int i8 __attribute__ ((vector_size (32)));
    typedef long long l4 __attribute__ ((vector_size (32)));
    // Works as a wrap only because longueur is a power of two.
    constexpr int masque = longueur - 1;
    const f8 moinsZero = -f8 {};
    CordeSympathique* c[8];
    // A local copy, so that dropping strings below leaves the selection untouched for the next
    // run().
    std::copy (groupe, groupe + nb, c);
    // What each sample adds to its sum, lane by lane, until the sums are taken.
    f8 contributions[chunk];
    // Each pass runs until the end or until a damped string fades. If one of eight fades at sample
    // 100, the samples before it are summed, the states saved, and the other seven go on from 100.
    // A pass that stops early removes at least one string, so the loop ends.
    for (int debut = 0; debut < m && nb > 0;)
    {
        f8 retard {}, gain {}, etat {}, energie {};
        i8 ecriture {}, libre {}, amortie {}, vide {};
        float* lignes[8] {};
        for (int l = 0; l < 8; ++l)
        {
            // An empty lane reads and writes no line, counts as free and is never summed or kept.
            if (l >= nb)
            {
                retard[l] = 2.0f;
                libre[l] = -1;
                vide[l] = -1;
                continue;
            }
            lignes[l] = c[l]->ligne.data();
            retard[l] = c[l]->retard;
            gain[l] = c[l]->gain;
            etat[l] = c[l]->etat;
            energie[l] = c[l]->energie;
            ecriture[l] = c[l]->ecriture;
            libre[l] = c[l]->libre ? -1 : 0;
        }
        // The lanes past nb hold no string: they are neither read nor written.
        int i = debut;
        // The lane count is a compile-time constant, so the loops over the lines unroll to exactly
        // the strings present. i is shared with the code below, which reads from it where the run
        // stopped.
        const auto runLanes = [&] (auto laneCount) noexcept __attribute__ ((always_inline))
        {
            constexpr int N = decltype (laneCount)::value;
            for (; i < m; ++i)
            {
                // A damped string whose ringing has fallen below the floor stops where it is.
                amortie = ~(libre | (energie > 1.0e-12f));
                // Views the eight lane masks as four 64-bit integers, to test them all with one
                // OR.
                const l4 a4 = (l4) amortie;
                if ((a4[0] | a4[1] | a4[2] | a4[3]) != 0)
                    break;
                f8 p = __builtin_convertvector (ecriture, f8) - retard;
                // A read point before the line's start wraps to its end: writing at 1 with a delay
                // of 3.5 gives -2.5, then 8189.5, halfway between samples 8189 and 8190.
                p = p < 0.0f ? p + (float) longueur : p;
                const i8 j = __builtin_convertvector (p, i8);
                const f8 f = p - __builtin_convertvector (j, f8);
                // The mask also covers a p just below zero that rounds up to 8192 when wrapped.
                const i8 j0 = j & masque, j1 = (j + 1) & masque;
                f8 a {}, b {};
#pragma GCC unroll 8
                for (int l = 0; l < N; ++l)
                {
                    a[l] = lignes[l][j0[l]];
                    b[l] = lignes[l][j1[l]];
                }
                const f8 y = (1.0f - f) * a + f * b;
                // Smoothing inside the loop makes high harmonics die sooner than low ones.
                etat = 0.5f * (y + etat);
                const float x = excitation[i];
                // Only free strings hear the excitation; a damped one just rings out.
                const f8 in = libre != 0 ? f8 { x, x, x, x, x, x, x, x } : f8 {};
                const f8 out = in + gain * etat;
                // A running mean of the squared output over roughly 1000 samples, so a single zero
                // crossing does not stop a string.
                energie = 0.999f * energie + 0.001f * out * out;
#pragma GCC unroll 8
                for (int l = 0; l < N; ++l)
                    lignes[l][ecriture[l]] = out[l];
                ecriture = (ecriture + 1) & masque;
                // -0 adds nothing to any sum: an empty lane leaves it as it was.
                contributions[i] = vide != 0 ? moinsZero : out - in;
            }
        };
        switch (nb)
        {
            case 1: runLanes (std::integral_constant<int, 1> {}); break;
            case 2: runLanes (std::integral_constant<int, 2> {}); break;
            case 3: runLanes (std::integral_constant<int, 3> {}); break;
            case 4: runLanes (std::integral_constant<int, 4> {}); break;
            case 5: runLanes (std::integral_constant<int, 5> {}); break;
            case 6: runLanes (std::integral_constant<int, 6> {}); break;
            case 7: runLanes (std::integral_constant<int, 7> {}); break;
            default: runLanes (std::integral_constant<int, 8> {}); break;
        }
        // Each sample's sum takes the lanes in order, eight samples side by side (an 8 x 8
        // transpose puts lane l of eight samples in one vector).
        int s = debut;
        for (; s + 8 <= i; s += 8)
        {
            const f8* r = contributions + s;
            // Three rounds of shuffles make the transpose. Here pairs of samples interleave: t0
            // holds lanes 0, 1, 4 and 5 of samples 0 and 1.
            const f8 t0 = __builtin_shufflevector (r[0], r[1], 0, 8, 1, 9, 4, 12, 5, 13), t1 = __builtin_shufflevector (r[0], r[1], 2, 10, 3, 11, 6, 14, 7, 15);
            const f8 t2 = __builtin_shufflevector (r[2], r[3], 0, 8, 1, 9, 4, 12, 5, 13), t3 = __builtin_shufflevector (r[2], r[3], 2, 10, 3, 11, 6, 14, 7, 15);
            const f8 t4 = __builtin_shufflevector (r[4], r[5], 0, 8, 1, 9, 4, 12, 5, 13), t5 = __builtin_shufflevector (r[4], r[5], 2, 10, 3, 11, 6, 14, 7, 15);
            const f8 t6 = __builtin_shufflevector (r[6], r[7], 0, 8, 1, 9, 4, 12, 5, 13), t7 = __builtin_shufflevector (r[6], r[7], 2, 10, 3, 11, 6, 14, 7, 15);
            // Pairs join into fours: u0 holds lane 0 of samples 0 to 3, then lane 4 of the same
            // samples.
            const f8 u0 = __builtin_shufflevector (t0, t2, 0, 1, 8, 9, 4, 5, 12, 13), u1 = __builtin_shufflevector (t0, t2, 2, 3, 10, 11, 6, 7, 14, 15);
            const f8 u2 = __builtin_shufflevector (t1, t3, 0, 1, 8, 9, 4, 5, 12, 13), u3 = __builtin_shufflevector (t1, t3, 2, 3, 10, 11, 6, 7, 14, 15);
            const f8 u4 = __builtin_shufflevector (t4, t6, 0, 1, 8, 9, 4, 5, 12, 13), u5 = __builtin_shufflevector (t4, t6, 2, 3, 10, 11, 6, 7, 14, 15);
            const f8 u6 = __builtin_shufflevector (t5, t7, 0, 1, 8, 9, 4, 5, 12, 13), u7 = __builtin_shufflevector (t5, t7, 2, 3, 10, 11, 6, 7, 14, 15);
            // The halves of the fours meet: u0 and u4 give lane 0 of all eight samples, and their
            // upper halves lane 4.
            const f8 colonnes[8] = {
                __builtin_shufflevector (u0, u4, 0, 1, 2, 3, 8, 9, 10, 11), __builtin_shufflevector (u1, u5, 0, 1, 2, 3, 8, 9, 10, 11),
                __builtin_shufflevector (u2, u6, 0, 1, 2, 3, 8, 9, 10, 11), __builtin_shufflevector (u3, u7, 0, 1, 2, 3, 8, 9, 10, 11),
                __builtin_shufflevector (u0, u4, 4, 5, 6, 7, 12, 13, 14, 15), __builtin_shufflevector (u1, u5, 4, 5, 6, 7, 12, 13, 14, 15),
                __builtin_shufflevector (u2, u6, 4, 5, 6, 7, 12, 13, 14, 15), __builtin_shufflevector (u3, u7, 4, 5, 6, 7, 12, 13, 14, 15)
            };
            f8 t;
            // Copied through memcpy because somme + s need not be aligned for a vector.
            __builtin_memcpy (&t, somme + s, sizeof (t));
#pragma GCC unroll 8
            for (int l = 0; l < 8; ++l)
                t += colonnes[l];
            __builtin_memcpy (somme + s, &t, sizeof (t));
        }
        // The up to seven samples left over add their lanes in the same order, so the result does
        // not depend on where a pass was cut.
        for (; s < i; ++s)
        {
            float t = somme[s];
#pragma GCC unroll 8
            for (int l = 0; l < 8; ++l)
                t += contributions[s][l];
            somme[s] = t;
        }
        // Keep the states; the strings that stopped leave the lanes, the others go on in order.
        int restantes = 0;
        for (int l = 0; l < nb; ++l)
        {
            c[l]->etat = etat[l];
            c[l]->energie = energie[l];
            c[l]->ecriture = ecriture[l];
            // Compacts in place: restantes never passes l, so no string is overwritten before it
            // is read.
            if (i == m || amortie[l] == 0)
                c[restantes++] = c[l];
        }
        nb = i == m ? 0 : restantes;
        debut = i;
    }
}
} // namespace Physique
