/*
 * Holds the values of the five bell types, writes one of them into a parameter record, and reads
 * values back to decide which button lights and which cards carry a mark. Row 0 of the table has
 * the values that the bell mark compares against, so changing that row means changing the test in
 * `marques` too.
 */
#include "instrument/physical/EPianoRules.h"
#include "engines/physical/PhysiqueParams.h"
#include <cmath>

namespace EPianoRules
{
const std::array<float, 4>& typeCloche (int k) noexcept
{
    static const std::array<std::array<float, 4>, 5> v { { { 1.0f, 6.2669f, 1.0f, 0.0f },
                                                           { 0.8f, 7.1f, 1.8f, -0.6f },
                                                           { 1.1f, 6.2669f, 1.4f, 0.0f },
                                                           { 1.3f, 5.6f, 1.0f, 0.6f },
                                                           { 0.6f, 5.3f, 0.7f, -0.5f } } };
    return v[(size_t) (k < 0 ? 0 : k > 4 ? 4 : k)];
}

void appliquerCloche (PhysiqueParams& p, int k) noexcept
{
    using namespace PhysIdx;
    const auto& ligne = typeCloche (k);
    // Clamped like the row lookup, so the stored type and the four values agree: k = 7 stores 4
    // with row 4.
    p.set (epBellType, (float) (k < 0 ? 0 : k > 4 ? 4 : k));
    // Same order as the columns of `typeCloche`; the loop pairs them by position.
    const int ids[4] = { epBellLevel, epBellPitch, epBellDecay, epBellBright };
    for (int i = 0; i < 4; ++i)
        p.set (ids[i], ligne[(size_t) i]);
}

int litButton (float valeur) noexcept
{
    // Rounding to int has no meaning for these: +infinity lights 4, while -infinity and NaN (which
    // fails the comparison) light 0.
    if (! std::isfinite (valeur))
        return valeur > 0.0f ? 4 : 0;
    // 2.5 lights 2 and 3.5 lights 4.
    const int k = juce::roundToInt (valeur);   // half to even
    return k < 0 ? 0 : k > 4 ? 4 : k;
}

Marques marques (const PhysiqueParams& p) noexcept
{
    using namespace PhysIdx;
    Marques m;
    m.bruit = p.get (malletNoise) > 0.001f;
    m.meca = p.get (epKeyOff) > 0.001f || p.get (epThump) > 0.001f || p.get (epMechPress) > 0.001f;
    m.relache = p.get (epRelLevel) > 0.001f;
    m.velocite = p.get (epVelCurve) != 0.0f || p.get (epVelMin) != 0.0f || p.get (epVelMax) != 1.0f;
    m.barre = p.get (epBarTune) != 0.0f || p.get (epBarBloom) != 0.0f || p.get (epBarColor) != 0.0f;
    m.cloche = ! (p.get (epBellLevel) == 1.0f && std::abs (p.get (epBellPitch) - 6.2669f) <= 0.0005f
                  && p.get (epBellDecay) == 1.0f && p.get (epBellBright) == 0.0f && p.get (epBellType) == 0.0f);
    return m;
}
} // namespace EPianoRules
