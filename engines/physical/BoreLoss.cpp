/*
 * Designs the bore's low-pass, then evaluates its complex response at the played frequency to get
 * both the gain correction and the delay.
 */
#include "engines/physical/BoreLoss.h"
#include <cmath>

namespace Physique
{
namespace
{
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
} // namespace

float BoreLoss::design (float F, float bright, float fe) noexcept
{
    const float clair = bright < 0.0f ? 0.0f : clamp01 (bright);
    // The kept filter is already scaled, so this shortcut holds only while nothing else writes
    // filtre.
    if (F == lastF && clair == lastBright && fe == lastRate)
        return lastDelay;
    lastF = F;
    lastBright = clair;
    lastRate = fe;
    const float fc = std::fmin (std::fmax ((2.0f + clair) * F, 30.0f), 0.45f * fe);
    Physique::passeBas (filtre, fc, 1.4142f, fe);
    const float w0 = 6.28318530717958647692f * F / fe;
    const float c1 = std::cos (w0), s1 = std::sin (w0), c2 = std::cos (2.0f * w0), s2 = std::sin (2.0f * w0);
    const float nr = filtre.b0 + filtre.b1 * c1 + filtre.b2 * c2, ni = -(filtre.b1 * s1 + filtre.b2 * s2);
    const float dr = 1.0f + filtre.a1 * c1 + filtre.a2 * c2, di = -(filtre.a1 * s1 + filtre.a2 * s2);
    const float den = dr * dr + di * di;
    const float hr = (nr * dr + ni * di) / den, hi = (ni * dr - nr * di) / den;
    // The cap means the filter is never boosted: a magnitude of 0.9 asks for 1.1 and gets 0.999.
    const float m = std::fmin (0.99f / std::fmax (std::hypot (hr, hi), 0.0001f), 0.999f);
    filtre.b0 *= m; filtre.b1 *= m; filtre.b2 *= m;
    // Scaling the numerator left the phase unchanged. A lag comes out negative: -0.3 radians at w0
    // = 0.06 gives -5 samples.
    lastDelay = std::atan2 (hi, hr) / w0;
    return lastDelay;
}
} // namespace Physique
