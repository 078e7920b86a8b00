/*
 * Computes the lips' pitch offset once per 32 samples, as the sum of a crack envelope and a
 * smoothed random wander. pas() may start a crack through lancer(), and both take draws from the
 * same generator, so adding or reordering a draw changes the whole sequence that follows.
 */
#include "engines/physical/LipCracks.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float pi = 3.14159265358979323846f;
} // namespace

void LipCracks::prepare (float sampleRate) noexcept
{
    wanderStep = 1.0f - std::exp (-18.849556f * 32.0f / sampleRate);
}

void LipCracks::lancer (float force, float sr) noexcept
{
    const float u1 = tirer();
    const float u2 = tirer();
    // At full force the upward throw is 8.1 to 9.9 semitones; the other three draws in ten go down
    // by 1 to 3.
    craqueProfondeur = u1 < 0.7f ? (0.55f + 0.45f * force) * 9.0f * (0.9f + 0.2f * u2) : -2.0f * (u2 + 0.5f);
    const int n = (int) ((35.0f + 80.0f * force * tirer()) * 0.001f * sr);
    craqueCompteur = craqueLongueur = std::max (n, 64);
}

float LipCracks::pas (float a, float p, bool parPression, float sr) noexcept
{
    if (parPression && craqueCompteur < 1)
    {
        // A negative stored pressure means none seen yet, so the first step has no slope.
        const float d = dernierePression < 0.0f ? p : dernierePression;
        const float pente = std::abs (p - d) / (32.0f / sr);
        const float u = tirer();
        if ((1.2f * p * p + 2.5f * std::fmin (pente, 4.0f)) * a * 32.0f / sr > u)
            lancer (a, sr);
    }
    dernierePression = p;
    float b = 0.0f;
    if (craqueCompteur > 0)
    {
        b = std::sqrt (std::sin ((1.0f - (float) craqueCompteur / (float) craqueLongueur) * pi)) * craqueProfondeur;
        craqueCompteur -= 32;
    }
    if (erranceCompteur-- < 2)
    {
        erranceCible = 2.0f * tirer() - 1.0f;
        erranceCompteur = std::max (1, (int) ((0.6f + 0.8f * tirer()) * 0.03125f * sr / 6.0f));
    }
    wanderValue += (erranceCible - wanderValue) * wanderStep;
    return (0.7f * p + 0.3f) * 0.8f * a * wanderValue + b;
}
} // namespace Physique
