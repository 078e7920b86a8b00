/*
 * Runs a feedback network of eight delay lines: each sample is read, smoothed, lowered, mixed
 * across the lines and written back with the input added. prepare must come before design, which
 * limits the lengths to the allocated size, and before run, whose wrapping needs a power of two.
 */
#include "engines/physical/PianoRoom.h"
#include "engines/physical/Hadamard.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float roomMs[8] = { 7.1f, 9.3f, 11.7f, 13.9f, 17.3f, 19.1f, 23.3f, 29.7f };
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
    std::fill (states, states + 8, 0.0f);
}

void PianoRoom::design (const ReglagesTable& r, float sr) noexcept
{
    const float sz = std::exp2 (r.taille - 0.5f);
    const bool upright = r.planche == 1;
    const float bf = upright ? 0.6f : 1.0f, T1 = upright ? 0.22f : 0.38f;
    for (int i = 0; i < 8; ++i)
    {
        lengths[i] = std::clamp ((int) (roomMs[i] * 0.001f * sr * bf * sz), 8, masque - 2);
        // Each pass loses its share of a 60 dB fall over T1 * sz seconds. At 48 kHz, size 0.5 and
        // no upright, the first line has 340 samples and a gain of about 0.88.
        gains[i] = std::pow (10.0f, -3.0f * (float) lengths[i] / (T1 * sz * sr));
    }
    coef = (float) (1.0 - std::exp (-6.283185307179586 * (upright ? 3500.0 : 5000.0) / sr));
}

PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((flatten)) void PianoRoom::run (const float* x, float* outL, float* outR, int m) noexcept
{
    float* const room = lignes.data();
    const int mask8 = (masque + 1) * 8 - 1;
    int reads[8];
    for (int k = 0; k < 8; ++k)
        reads[k] = k - 8 * lengths[k];
    v4 statesV[2], gainsV[2];
    for (int k = 0; k < 2; ++k)
    {
        statesV[k] = reinterpret_cast<const v4*> (states)[k];
        gainsV[k] = reinterpret_cast<const v4*> (gains)[k];
    }
    for (int i = 0; i < m; ++i)
    {
        alignas (16) float v8[8];
        const int position = ecriture * 8;
        // The mask wraps negative positions too and keeps the low three bits, so each read stays
        // in its own line.
        for (int k = 0; k < 8; ++k)
            v8[k] = room[(position + reads[k]) & mask8];
        v4* const V = reinterpret_cast<v4*> (v8);
        for (int k = 0; k < 2; ++k)
        {
            statesV[k] += coef * (V[k] - statesV[k]);
            V[k] = gainsV[k] * statesV[k];
        }
        hadamard<8> (v8);
        const float p = x[i];
        const v4 alternate = { p, -p, p, -p };
        v4* const written = reinterpret_cast<v4*> (room + (size_t) ecriture * 8);
        for (int k = 0; k < 2; ++k)
        {
            // 1 / sqrt(8) makes the mix keep the energy, leaving the loss to the gains and the
            // smoothing. The outputs come from V before the input is added, so they hold no direct
            // sound.
            V[k] *= 0.35355338f;
            written[k] = V[k] + alternate;
        }
        ecriture = (ecriture + 1) & masque;
        outL[i] = 0.5f * (v8[0] - v8[2] + v8[4] - v8[6]);
        outR[i] = 0.5f * (v8[1] - v8[3] + v8[5] - v8[7]);
    }
    for (int k = 0; k < 2; ++k)
        reinterpret_cast<v4*> (states)[k] = statesV[k];
}
} // namespace Physique
