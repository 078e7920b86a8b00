/*
 * Filters the voice's piece in place, then applies its level as a gain ramp that continues from
 * one piece to the next.
 */
#include "engines/fm/FmVoiceOutput.h"
#include "engines/fm/FmParams.h"
#include <cmath>

void FmVoiceOutput::run (int m, const float* v, bool filtreParVoix, bool niveauParVoix, float sr) noexcept
{
    float* g = tamponMorceau;
    if (filtreParVoix)
        filtre.traiter (g, nullptr, m, (int) std::nearbyint (v[FmIdx::filterType]), v[FmIdx::cutoff], v[FmIdx::reso], sr);
    if (niveauParVoix)
    {
        const float L = v[FmIdx::levelDb];
        const float cible = L <= -59.9f ? 0.0f : std::pow (10.0f, L / 20.0f);
        if (gainPrecedent < 0.0f)
            gainPrecedent = cible;
        // The ramp stops one step short of cible, which the next piece's first sample then takes.
        const float pente = (cible - gainPrecedent) / (float) m;
        for (int k = 0; k < m; ++k)
            g[k] *= gainPrecedent + pente * (float) k;
        gainPrecedent = cible;
    }
}
