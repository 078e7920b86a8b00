/*
 * Draws a note's random offsets from a seeded generator and applies three of them to the decay,
 * material and hit point; the same seed gives the same offsets.
 */
#include "engines/physical/ObjectIrregularity.h"
#include "engines/physical/ReglagesObjet.h"

namespace Physique
{
void ObjectIrregularity::draw() noexcept
{
    uint32_t x = graine;
    const auto tirer = [&x]
    {
        x = x * 1664525u + 1013904223u;
        // The upper 24 bits, scaled, give -1 up to just under 1.
        return (float) (x >> 8) * (1.0f / 8388608.0f) - 1.0f;
    };
    for (int k = 0; k < 32; ++k)
    {
        aleas[k] = tirer();
        aleas[32 + k] = tirer();
    }
    for (int k = 64; k < 67; ++k)
        aleas[k] = tirer();
    graine = x;
}

void ObjectIrregularity::scatter (ReglagesObjet& s, float& D, float& p) const noexcept
{
    if (! (s.irreg > 0.0f))
        return;
    const auto clamp01 = [] (float x) { return std::min (std::max (x, 0.0f), 1.0f); };
    const float v = std::min (1.0f, s.irreg);
    // At full irregularity the decay changes by up to 2^0.4, about 1.32 times, either way.
    D *= std::exp2 (0.4f * v * aleas[64]);
    s.material = clamp01 (s.material + aleas[65] * v * 0.12f);
    p = clamp01 (p + aleas[66] * v * 0.06f);
}
} // namespace Physique
