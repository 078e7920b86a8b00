/*
 * Shapes a body's samples through a saturating pickup curve. Values that hold for the block are
 * derived first, then used for each sample. Subtracting the rest level keeps zero input at zero
 * output on the curve, and the norm leaves a small-signal gain of sqrt(k), times 0.55 for the
 * e-piano.
 */
#include "engines/physical/Pickup.h"
#include <cmath>

namespace Physique
{
FormeMicro formeMicro (const Reglages& r, float k) noexcept
{
    FormeMicro f;
    f.k = k;
    if (r.epKind)
    {
        const float b = 0.75f * r.pickupBark + 0.25f;
        f.a = b > 1.0f ? -0.9f : b < 0.0f ? 0.0f : -0.9f * b;
        f.vo = 0.6f * r.pickupVoicing;
        const float t0 = std::tanh (f.vo);
        // The curve's slope at x = 0 divided by sqrt(k); a stays within -0.9..0, so the
        // denominator cannot reach zero.
        f.norm = std::sqrt (k) * (1.0f - t0 * t0) / ((1.0f + f.a * t0) * (1.0f + f.a * t0));
        f.repos = t0 / (1.0f + f.a * t0);
    }
    else
    {
        f.vo = 0.8f * r.pickupVoicing;
        f.repos = f.vo / std::sqrt (f.vo * f.vo + 1.0f);
        f.norm = std::sqrt (k) / std::pow (f.vo * f.vo + 1.0f, 1.5f);
    }
    return f;
}

float micro (float x, float& precedent, float& magnet, const Reglages& r, const FormeMicro& f, bool magnetAllowed, float m,
                    float d, float o, float c1, float c2) noexcept
{
    if (r.epKind)
    {
        const float t = std::tanh (f.k * x + f.vo);
        return (t / (1.0f + f.a * t) - f.repos) * 0.55f / f.norm;
    }
    const float u = f.k * x + f.vo;
    const float forme = (u / std::sqrt (u * u + 1.0f) - f.repos) / f.norm;
    if (! magnetAllowed || m <= 0.0f)
    {
        // Keeps the last sample current, so that the magnet starts later without a jump from an
        // old value.
        precedent = x;
        return forme;
    }
    const auto phi = [d, o] (float v) { const float e = d * v - o; return 1.0f / (e * e + 1.0f); };
    magnet = (phi (x) + magnet - phi (precedent)) * c1;
    precedent = x;
    const float tension = magnet * c2;
    // The last factor lifts the middle of the mix: 1 at m = 0 or 1, 1.415 at m = 0.5.
    return ((1.0f - m) * forme + m * tension) * (1.0f + 1.66f * m * (1.0f - m));
}
} // namespace Physique
