#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cstdint>

namespace Physique
{
/** The noise draws of one block of the tube (up to 32 samples), in the order a sample-by-sample
    loop takes them: per sample the flutter's (when it flutters), the turbulence's, the brass
    lips' slow wander's (brass), the grit's (when it grits), the breath noise's, then the key
    click's while it sounds. A draw that is not taken leaves its slot unwritten: the stage that
    would read it does not run. A plain value on the loop's stack. Thread: audio. */
struct WindNoiseDraws
{
    /** Takes the draws of n samples from `etat`; `clicN` samples of key click are left. */
    void draw (uint32_t& etat, int n, bool withFlutter, bool cuivre, bool withGrain, int clicN) noexcept
    {
        float draws[6 * 32];
        const int parEchantillon = (withFlutter ? 1 : 0) + 2 + (cuivre ? 1 : 0) + (withGrain ? 1 : 0);
        aleasSignes (etat, draws, parEchantillon * n + std::clamp (clicN, 0, n));
        const float* t = draws;
        if (parEchantillon == 4 && ! withFlutter && clicN <= 0)
        {
            // A plain brass block (turbulence, wander, grit and breath draws a sample): four
            // samples' draws are a 4 x 4 block, its columns the four kinds.
            for (int i = 0; i < n; i += 4)
            {
                v4 a, b, c, d;
                __builtin_memcpy (&a, t + 4 * i, sizeof (v4));
                __builtin_memcpy (&b, t + 4 * i + 4, sizeof (v4));
                __builtin_memcpy (&c, t + 4 * i + 8, sizeof (v4));
                __builtin_memcpy (&d, t + 4 * i + 12, sizeof (v4));
                transposer (a, b, c, d);
                __builtin_memcpy (turb + i, &a, sizeof (v4));
                __builtin_memcpy (lent + i, &b, sizeof (v4));
                __builtin_memcpy (grain + i, &c, sizeof (v4));
                __builtin_memcpy (souffle + i, &d, sizeof (v4));
            }
            return;
        }
        for (int i = 0, c = clicN; i < n; ++i, --c)
        {
            if (withFlutter)
                flutter[i] = *t++;
            turb[i] = *t++;
            if (cuivre)
                lent[i] = *t++;
            if (withGrain)
                grain[i] = *t++;
            souffle[i] = *t++;
            if (c > 0)
                clic[i] = *t++;
        }
    }

    float flutter[32], turb[32], lent[32], grain[32], souffle[32], clic[32];
};
} // namespace Physique
