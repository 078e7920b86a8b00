/*
 * Tracks how far the damper has fallen and turns it into a loss: release starts the fall, and each
 * loss call moves it on.
 */
#include "engines/physical/PianoDamper.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
bool PianoDamper::release (float note, float d) noexcept
{
    bool etouffe = lowered;
    if (note <= 91.5f)
    {
        lowered = true;
        etouffe = true;
    }
    // d = 0.5 gives about 0.028 s, d = -0.5 about 0.6 s.
    chute = 0.08f * std::exp2 ((d < 0.0f ? -5.8f : -3.0f) * d);
    return etouffe;
}

float PianoDamper::loss (const ReglagesPiano& r, bool debut, float rate) noexcept
{
    if (! lowered)
    {
        niveau = 0;
        return 0;
    }
    // At 48000 Hz and 0.08 s each step is 1/120, so the fall takes 120 calls.
    if (! debut)
        niveau = std::min (1.0f, niveau + 32.0f / (chute * rate));
    const float d = r.pianoDamper >= 0.0f ? (r.pianoDamper <= 1.0f ? r.pianoDamper : 1.0f) : 0.0f;
    float w = niveau * 6.9078f / (2.5f * forceMemo (d, [] (float x) noexcept { return std::pow (0.02f, x); }));
    if (r.pedaleForte > 0.0f)
    {
        const float o = 1.0f - std::min (1.0f, r.pedaleForte);
        w *= o * o;
    }
    return w;
}
} // namespace Physique
