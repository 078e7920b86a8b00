/*
 * Works out a one-pole low-pass from brightness and pitch, normalises the loop gain against that
 * filter's gain at the pitch, and returns its phase delay for the tube's length.
 */
#include "engines/physical/TubeLoss.h"
#include <cmath>

namespace Physique
{
float TubeLoss::design (bool cuivre, float W, float V, float sr) noexcept
{
    constexpr float twoPi = 2.0f * 3.14159265358979323846f;
    if (cuivre)
    {
        const float f = std::fmin (std::fmax ((3.0f + 7.0f * W) * V, 30.0f), 0.45f * sr);
        perte = brassLossMemo (-twoPi * f / sr, [] (float x) { return std::exp (x); });
    }
    else
        perte = 0.45f * fluteLossMemo (W, [] (float x) { return std::pow (0.12f, x); });
    const float w = twoPi * V / sr;
    if (! loopKnown || perte != lossKey || w != angleKey)
    {
        const float cw = cosMemo (w, [] (float x) { return std::cos (x); }), sw = sinMemo (w, [] (float x) { return std::sin (x); });
        // G is the filter's gain at w; 0.985 / G brings the round trip to 0.985 there, unless the
        // 0.999 cap holds it lower.
        const float G = (1.0f - perte) / std::sqrt (1.0f - 2.0f * perte * cw + perte * perte);
        gainBoucle = std::fmin (0.985f / std::fmax (G, 0.001f), 0.999f);
        phaseDelay = std::atan2 (perte * sw, 1.0f - perte * cw) / std::fmax (w, 0.0001f);
        lossKey = perte;
        angleKey = w;
        loopKnown = true;
    }
    return phaseDelay;
}
} // namespace Physique
