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
        etatExcitation += (x - etatExcitation) * coefExcitation;
        float e = etatExcitation;
        if (retardPeigne >= 1.0f)
        {
            peigne[(size_t) indexPeigne] = e;
            e -= lireInterpole (peigne, indexPeigne, retardPeigne);
            indexPeigne = (indexPeigne + 1) & masque;
        }
        float delai = retard;
        if (tension > 0.0f)
        {
            const float v = (inverse ? std::abs (derniere) : derniere) - seuil;
            if (v > 0.0f)
                delai = std::max (retard * (1.0f - std::min (1.0f, v) * tension), 1.0f);
        }
        float y = lireInterpole (ligne, index, delai);
        const float a = coefDispersion;
        if (a != 0.0f)
            y = disperser (y, a, dispX, dispY);
        const float h = coefFiltre;
        const float f = filtrerBoucle (y, h, z1, z2);
        float v = (inverse ? -gain : gain) * f + e;
        if (contact > 0.0f)
        {
            const float u = (seuilAbsolu ? std::abs (v) : v) - seuil;
            if (u > 0.0f)
                v -= (v < 0.0f ? -1.0f : 1.0f) * contact * u;
        }
        ligne[(size_t) index] = v;
        derniere = v;
        float sortie = v;
        if (melange2 > 0.0f)
        {
            float y2 = lireInterpole (ligne2, index, retard2);
            if (a != 0.0f)
                y2 = disperser (y2, a, dispX2, dispY2);
            const float f2 = filtrerBoucle (y2, h, z1b, z2b);
            const float w = melange2 * e + (inverse ? -gain2 : gain2) * f2;
            ligne2[(size_t) index] = w;
            sortie += w * sortie2;
        }
        index = (index + 1) & masque;
        return sortie;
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
