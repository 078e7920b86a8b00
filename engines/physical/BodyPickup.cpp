/*
 * Sets the electric piano's pickup for a note: placer turns the frequency into a fractional key,
 * reads two piecewise curves and stores what bloc, amortissement and bassFactor return later. It
 * must therefore run before them at each new note.
 */
#include "engines/physical/BodyPickup.h"
#include <cstdint>

namespace Physique
{
namespace
{
/** Pickup distance and offset curves of the electric piano, by key. */
float distanceCurve (float k) noexcept
{
    if (k <= 52) return 2.5f;
    if (k <= 60) return 2.5f - 1.5f * (k - 52) / 8;
    if (k <= 74) return 1.0f;
    if (k <= 78) return 1.0f - 0.4f * (k - 74) / 4;
    if (k <= 84) return 0.6f - 0.3f * (k - 78) / 6;
    return 0.3f;
}

float offsetCurve (float k) noexcept
{
    if (k <= 52) return 0.2f;
    if (k <= 60) return 0.2f + 0.25f * (k - 52) / 8;
    if (k <= 74) return 0.45f;
    if (k <= 79) return 0.45f + 0.35f * (k - 74) / 5;
    return 0.8f;
}

// Hashes the rounded key, so a key gets the same factor at every strike, between 0.85 and 1.15.
// The two masks make distance and offset vary separately.
float keyJitter (int kr, uint32_t masque) noexcept
{
    const uint32_t h = (uint32_t) kr * 0x9E3779B1u;
    uint32_t x = h ^ masque;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    const uint32_t j = ((x >> 12) ^ x) & 0xFFFFu;
    return ((float) j / 65535.0f * 2.0f - 1.0f) * 0.15f + 1.0f;
}
} // namespace

void BodyPickup::placer (float f, float J, float forceMarteau) noexcept
{
    const float k = 12.0f * std::log2 (std::max (f, 8.0f) / 440.0f) + 69.0f;
    const int kr = (int) std::round (k);
    microDistance = keyJitter (kr, 0x9E3817F0u) * distanceCurve (k);
    microDecalage = keyJitter (kr, 0x9E38B627u) * offsetCurve (k);
    // The floor keeps the negative powers below finite when the hammer force is zero.
    const float force = std::max ((0.85f * J * J + 0.15f) * forceMarteau, 0.01f);
    microEchelle = std::pow (force, -0.7f);
    aimantGain = std::pow (force / 0.49f, -0.48f);
    // Key 56 gives 1.4; from key 52 down it stays at 1.8.
    graveFacteur = k >= 60.0f ? 1.0f : 1.0f + 0.8f * std::min ((60.0f - k) / 8.0f, 1.0f);
    aimantAmortissement = microDistance * std::pow (force, 0.3f);
}
} // namespace Physique
