/*
 * Works out the noise filter's coefficients from colour, mode and rate, and the envelope's
 * per-sample steps from its times; the header's suivant and bruit then use them for each sample.
 */
#include "engines/physical/ObjectNoise.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float twoPi = 6.28318530717958647692f;
constexpr float pi = 3.14159265358979323846f;
} // namespace

void ObjectNoise::regler (int mode, float couleur, float sr) noexcept
{
    // Set again only when what it depends on moved (a note's sub-blocks nearly all ask the same).
    if (mode == designedMode && couleur == designedColour && sr == designedRate)
        return;
    designedMode = mode;
    designedColour = couleur;
    designedRate = sr;
    // Colour 0.5 gives 150 * sqrt (107), about 1552 Hz; the cap at 0.45 * sr keeps the tangent
    // below finite and positive.
    const float fcBruit = std::min (couleur < 0.0f ? 150.0f : 150.0f * std::pow (107.0f, std::min (couleur, 1.0f)), 0.45f * sr);
    coefBas = 1.0f - std::exp (-twoPi * fcBruit / sr);
    if (mode == 1 || mode == 2)
    {
        const float g = std::tan (pi * fcBruit / sr);
        k = mode == 1 ? 0.666667f : 1.4142f;
        g1 = 1.0f / (1.0f + g * (g + k));
        g2 = g * g1;
        g3 = g * g2;
    }
}

ObjectNoise::Step ObjectNoise::pas (float attack, float decay, float sustain, float release, float sr) const noexcept
{
    Step p;
    p.attaque = 1.0f / std::max (attack * sr, 1.0f);
    // exp (-6.9) is about 0.001, so the distance to the sustain shrinks a thousandfold over the
    // decay time. Stage 1 needs it too, because the attack can end inside the block.
    p.decay = etat == 1 || etat == 2 ? std::exp (-6.9f / std::max (decay * sr, 1.0f)) : 0.0f;
    p.relache = etat == 4 ? std::exp (-6.9f / std::max (release * sr, 1.0f)) : 0.0f;
    p.sustain = std::min (std::max (sustain, 0.0f), 1.0f);
    return p;
}
} // namespace Physique
