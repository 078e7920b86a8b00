#include "engines/physical/PianoRoom.h"
#include "engines/physical/Hadamard.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float msSalle[8] = { 7.1f, 9.3f, 11.7f, 13.9f, 17.3f, 19.1f, 23.3f, 29.7f };
} // namespace

void PianoRoom::prepare (int longueur)
{
    lignes.assign ((size_t) longueur * 8, 0.0f);
    masque = longueur - 1;
}

void PianoRoom::clear() noexcept
{
    std::fill (lignes.begin(), lignes.end(), 0.0f);
    ecriture = 0;
    std::fill (etats, etats + 8, 0.0f);
}

void PianoRoom::design (const ReglagesTable& r, float sr) noexcept
{
    const float sz = std::exp2 (r.taille - 0.5f);
    const bool droit = r.planche == 1;
    const float bf = droit ? 0.6f : 1.0f, T1 = droit ? 0.22f : 0.38f;
    for (int i = 0; i < 8; ++i)
    {
        longueurs[i] = std::clamp ((int) (msSalle[i] * 0.001f * sr * bf * sz), 8, masque - 2);
        gains[i] = std::pow (10.0f, -3.0f * (float) longueurs[i] / (T1 * sz * sr));
    }
    coef = (float) (1.0 - std::exp (-6.283185307179586 * (droit ? 3500.0 : 5000.0) / sr));
}

PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((flatten)) void PianoRoom::run (const float* x, float* outL, float* outR, int m) noexcept
{
    float* const salle = lignes.data();
    const int masque8 = (masque + 1) * 8 - 1;
    int lectures[8];
    for (int k = 0; k < 8; ++k)
        lectures[k] = k - 8 * longueurs[k];
    v4 etatsS[2], gainsS[2];
    for (int k = 0; k < 2; ++k)
    {
        etatsS[k] = reinterpret_cast<const v4*> (etats)[k];
        gainsS[k] = reinterpret_cast<const v4*> (gains)[k];
    }
    for (int i = 0; i < m; ++i)
    {
        alignas (16) float v8[8];
        const int position = ecriture * 8;
        for (int k = 0; k < 8; ++k)
            v8[k] = salle[(position + lectures[k]) & masque8];
        v4* const V = reinterpret_cast<v4*> (v8);
        for (int k = 0; k < 2; ++k)
        {
            etatsS[k] += coef * (V[k] - etatsS[k]);
            V[k] = gainsS[k] * etatsS[k];
        }
        hadamard<8> (v8);
        const float p = x[i];
        const v4 alterne = { p, -p, p, -p };
        v4* const ecrit = reinterpret_cast<v4*> (salle + (size_t) ecriture * 8);
        for (int k = 0; k < 2; ++k)
        {
            V[k] *= 0.35355338f;
            ecrit[k] = V[k] + alterne;
        }
        ecriture = (ecriture + 1) & masque;
        outL[i] = 0.5f * (v8[0] - v8[2] + v8[4] - v8[6]);
        outR[i] = 0.5f * (v8[1] - v8[3] + v8[5] - v8[7]);
    }
    for (int k = 0; k < 2; ++k)
        reinterpret_cast<v4*> (etats)[k] = etatsS[k];
}
} // namespace Physique
