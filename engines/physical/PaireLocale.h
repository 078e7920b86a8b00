#pragma once
// Inside the guitar's string only (Guitare.cpp): its two loops stepped side by side. Kept local
// to that file as it was, so its sample step is compiled into the string's loop as before.
#include "engines/physical/BoucleCorde.h"

namespace Physique
{
namespace
{
typedef float Quatre __attribute__ ((vector_size (16)));
typedef int QuatreEntiers __attribute__ ((vector_size (16)));

/** The two loops of a string side by side, lane 0 the first and lane 1 the second (lanes 2 and 3
    idle at zero), copied out for one call of rendreBloc: every step of one sample is the same
    arithmetic on both loops, so each runs once for the two, lane by lane, with the operations of
    a single loop's step in their order (the sound of stepping each loop alone). Held in locals,
    the states need not be stored and reloaded around every write into a line. Thread: audio. */
struct PaireLocale
{
    float* ligneA;
    float* ligneB;
    int masqueA, masqueB, ecritureA, ecritureB;
    Quatre coefDispersion, dispX[4], dispY[4];
    Quatre perteEtat, pole, gain;
    Quatre fretteX, fretteY, coefFrette;
    Quatre longueur, pasLongueur, haut;

    PaireLocale (BoucleCorde& a, BoucleCorde& b) noexcept
        : ligneA (a.ligne.data()), ligneB (b.ligne.data()), masqueA (a.masque), masqueB (b.masque),
          ecritureA (a.ecriture), ecritureB (b.ecriture)
    {
        const auto paire = [] (float x, float y) noexcept { return Quatre { x, y, 0.0f, 0.0f }; };
        coefDispersion = paire (a.coefDispersion, b.coefDispersion);
        for (int k = 0; k < 4; ++k)
        {
            dispX[k] = paire (a.dispX[k], b.dispX[k]);
            dispY[k] = paire (a.dispY[k], b.dispY[k]);
        }
        perteEtat = paire (a.perteEtat, b.perteEtat);
        pole = paire (a.pole, b.pole);
        gain = paire (a.gain, b.gain);
        fretteX = paire (a.fretteX, b.fretteX);
        fretteY = paire (a.fretteY, b.fretteY);
        coefFrette = paire (a.coefFrette, b.coefFrette);
        longueur = paire (a.longueur, b.longueur);
        pasLongueur = paire (a.pasLongueur, b.pasLongueur);
        haut = paire ((float) (a.masque - 4), (float) (b.masque - 4));
    }

    void rendre (BoucleCorde& a, BoucleCorde& b) const noexcept
    {
        a.ecriture = ecritureA;
        b.ecriture = ecritureB;
        for (int k = 0; k < 4; ++k)
        {
            a.dispX[k] = dispX[k][0]; b.dispX[k] = dispX[k][1];
            a.dispY[k] = dispY[k][0]; b.dispY[k] = dispY[k][1];
        }
        a.perteEtat = perteEtat[0]; b.perteEtat = perteEtat[1];
        a.fretteX = fretteX[0]; b.fretteX = fretteX[1];
        a.fretteY = fretteY[0]; b.fretteY = fretteY[1];
        a.longueur = longueur[0]; b.longueur = longueur[1];
    }

    /** The read weights of both loops at their current delays, as lecture() works them out. */
    struct Poids
    {
        QuatreEntiers i;
        Quatre a, b, c, d;
    };

    Poids poids() const noexcept
    {
        const Quatre un = { 1.0f, 1.0f, 1.0f, 1.0f };
        const Quatre borne = longueur > haut ? haut : longueur;
        const Quatre r = longueur >= un ? borne : un;
        const QuatreEntiers i = __builtin_convertvector (r, QuatreEntiers);
        const Quatre d = r - __builtin_convertvector (i, Quatre);
        const Quatre dm1 = d - 1.0f, dm2 = d - 2.0f, dp1 = d + 1.0f;
        return { i, -d * dm1 * dm2 * (1.0f / 6.0f), dp1 * dm1 * dm2 * 0.5f, -(dp1 * d * dm2 * 0.5f), dp1 * d * dm1 * (1.0f / 6.0f) };
    }

    /** One sample of both loops: excitations x (lanes 0 and 1) in, the values written into the
        loops out. */
    inline __attribute__ ((always_inline)) Quatre passer (const Poids& w, Quatre x, Quatre seuil, float buzz) noexcept
    {
        const int iA = w.i[0], iB = w.i[1];
        const Quatre t0 = { ligneA[(ecritureA - (iA - 1)) & masqueA], ligneB[(ecritureB - (iB - 1)) & masqueB], 0.0f, 0.0f };
        const Quatre t1 = { ligneA[(ecritureA - iA) & masqueA], ligneB[(ecritureB - iB) & masqueB], 0.0f, 0.0f };
        const Quatre t2 = { ligneA[(ecritureA - (iA + 1)) & masqueA], ligneB[(ecritureB - (iB + 1)) & masqueB], 0.0f, 0.0f };
        const Quatre t3 = { ligneA[(ecritureA - (iA + 2)) & masqueA], ligneB[(ecritureB - (iB + 2)) & masqueB], 0.0f, 0.0f };
        Quatre y = w.a * t0 + w.b * t1 + w.c * t2 + w.d * t3;
        const Quatre a = coefDispersion;
        for (int k = 0; k < 4; ++k)
        {
            const Quatre s = a * (y - dispY[k]) + dispX[k];
            dispX[k] = y;
            dispY[k] = s;
            y = s;
        }
        perteEtat = gain * y + pole * perteEtat;
        Quatre z;
        if (buzz > 0.0f)
        {
            fretteY = perteEtat - fretteX + coefFrette * fretteY;
            fretteX = perteEtat;
            z = x + fretteY;
            const Quatre serre = -seuil + (1.0f - buzz) * (z + seuil);
            z = z < -seuil ? serre : z;
        }
        else
            z = x + perteEtat;
        ecritureA = (ecritureA + 1) & masqueA;
        ecritureB = (ecritureB + 1) & masqueB;
        ligneA[(size_t) ecritureA] = z[0];
        ligneB[(size_t) ecritureB] = z[1];
        return z;
    }
};
} // namespace
} // namespace Physique
