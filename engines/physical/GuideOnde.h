#pragma once
#include "core/realtime/ZeroedPages.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
/** The loop of a STRING or TUBE: a fractional delay with a loop filter, a strike-position comb,
    optional dispersion all-passes, a second beating loop and a buzzing contact. Owns three
    8192-sample lines, allocated by allouer() as fresh zeroed pages. Thread: audio (one owner). */
struct GuideOnde
{
    static constexpr int taille = 8192, masque = taille - 1;

    ZeroedPages memoire;
    float* ligne = nullptr;
    float* peigne = nullptr;
    float* ligne2 = nullptr;
    int index = 0, indexPeigne = 0;
    float z1 = 0.0f, z2 = 0.0f;
    float retard = 100.0f, retardPeigne = 0.0f, gain = 0.99f, coefFiltre = 0.1f;
    bool inverse = false;
    float etatExcitation = 0.0f, coefExcitation = 1.0f;
    float seuil = 1.0f, contact = 0.0f;
    bool seuilAbsolu = false;
    float tension = 0.0f, derniere = 0.0f, coefDispersion = 0.0f;
    float dispX[4] {}, dispY[4] {}, dispX2[4] {}, dispY2[4] {};
    float retard2 = 100.0f, gain2 = 0.99f, z1b = 0.0f, z2b = 0.0f, melange2 = 0.0f, sortie2 = 0.0f;

    /** Sizes the three lines (message thread). */
    void allouer();
    bool alloue() const noexcept { return ligne != nullptr; }
    /** Clears the lines (unless `lignesPropres`) and every signal state. */
    void effacer() noexcept;
    /** One output sample for one excitation sample: inline, so that the object's sample loop
        runs it without a call. */
    inline __attribute__ ((always_inline)) float traiter (float x) noexcept
    {
        float y;
        traiterBloc (&x, &y, 1);
        return y;
    }

    /** out[i] for the excitation x[i] over m samples, as m calls of traiter, with the running
        states held in locals over the block (the lines' stores could otherwise alias them). */
    inline __attribute__ ((always_inline)) void traiterBloc (const float* x, float* out, int m) noexcept
    {
        float etat = etatExcitation, a1 = z1, a2 = z2, b1 = z1b, b2 = z2b, lastSample = derniere;
        int idx = index, idxP = indexPeigne;
        float dX[4], dY[4], dX2[4], dY2[4];
        for (int s = 0; s < 4; ++s)
        {
            dX[s] = dispX[s];
            dY[s] = dispY[s];
            dX2[s] = dispX2[s];
            dY2[s] = dispY2[s];
        }
        float* const l = ligne;
        float* const p = peigne;
        float* const l2 = ligne2;
        const float ce = coefExcitation, rP = retardPeigne, rt = retard, t = tension, su = seuil, ct = contact;
        const float a = coefDispersion, h = coefFiltre, g = inverse ? -gain : gain, g2 = inverse ? -gain2 : gain2;
        const float r2 = retard2, mel = melange2, s2 = sortie2;
        const bool inv = inverse, absolute = seuilAbsolu;
        for (int i = 0; i < m; ++i)
        {
            etat += (x[i] - etat) * ce;
            float e = etat;
            if (rP >= 1.0f)
            {
                p[(size_t) idxP] = e;
                e -= lireInterpole (p, idxP, rP);
                idxP = (idxP + 1) & masque;
            }
            float delai = rt;
            if (t > 0.0f)
            {
                const float v = (inv ? std::abs (lastSample) : lastSample) - su;
                if (v > 0.0f)
                    delai = std::max (rt * (1.0f - std::min (1.0f, v) * t), 1.0f);
            }
            float y = lireInterpole (l, idx, delai);
            if (a != 0.0f)
                y = disperser (y, a, dX, dY);
            const float f = filtrerBoucle (y, h, a1, a2);
            float v = g * f + e;
            if (ct > 0.0f)
            {
                const float u = (absolute ? std::abs (v) : v) - su;
                if (u > 0.0f)
                    v -= (v < 0.0f ? -1.0f : 1.0f) * ct * u;
            }
            l[(size_t) idx] = v;
            lastSample = v;
            float sortie = v;
            if (mel > 0.0f)
            {
                float y2 = lireInterpole (l2, idx, r2);
                if (a != 0.0f)
                    y2 = disperser (y2, a, dX2, dY2);
                const float f2 = filtrerBoucle (y2, h, b1, b2);
                const float w = mel * e + g2 * f2;
                l2[(size_t) idx] = w;
                sortie += w * s2;
            }
            idx = (idx + 1) & masque;
            out[i] = sortie;
        }
        etatExcitation = etat;
        z1 = a1;
        z2 = a2;
        z1b = b1;
        z2b = b2;
        derniere = lastSample;
        index = idx;
        indexPeigne = idxP;
        for (int s = 0; s < 4; ++s)
        {
            dispX[s] = dX[s];
            dispY[s] = dY[s];
            dispX2[s] = dX2[s];
            dispY2[s] = dY2[s];
        }
    }

    /** Linear read at `retard` samples behind `index` in an 8192-sample line. */
    static float lireInterpole (const float* l, int index, float retard) noexcept
    {
        const float pos = (float) index - retard + (float) taille;
        const int i0 = (int) pos;
        const float f = pos - (float) i0;
        const float a = l[(size_t) (i0 & masque)];
        const float b = l[(size_t) ((i0 + 1) & masque)];
        return a + (b - a) * f;
    }

    /** The four first-order dispersion all-passes of a loop, in series. */
    static float disperser (float y, float a, float* X, float* Y) noexcept
    {
        for (int s = 0; s < 4; ++s)
        {
            const float o = a * (y - Y[s]) + X[s];
            X[s] = y;
            Y[s] = o;
            y = o;
        }
        return y;
    }

    /** The loop filter h y + (1 - 2h) z1 + h z2 over the loop's last two inputs. */
    static float filtrerBoucle (float y, float h, float& z1, float& z2) noexcept
    {
        const float f = h * y + (1.0f - 2.0f * h) * z1 + h * z2;
        z2 = z1;
        z1 = y;
        return f;
    }

    /** True while the lines hold only zeros (fresh, or cleared and not played since), so that
        clearing them again, which would also touch every untouched page, is skipped. */
    bool lignesPropres = true;
};
} // namespace Physique
