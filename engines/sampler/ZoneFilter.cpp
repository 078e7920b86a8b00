#include "engines/sampler/ZoneFilter.h"
#include <algorithm>
#include <cmath>

namespace
{
/** The envelope before any release: delay, an attack that rises as the volume envelope's (a line
    in level, so a convex curve on the envelope's decibel scale of 96 dB), hold, linear decay to
    sustain. */
float heldEnvelope (const SF2Zone& z, double t) noexcept
{
    t -= z.modDelay;
    if (t < 0.0)
        return 0.0f;
    if (t < z.modAttack)
    {
        const double x = t / std::max (z.modAttack, 1.0e-6f);
        return x <= 0.0 ? 0.0f : (float) std::max (0.0, 1.0 + (40.0 / 96.0) * std::log10 (x));
    }
    t -= z.modAttack;
    if (t < z.modHold)
        return 1.0f;
    t -= z.modHold;
    return std::max (z.modSustain, 1.0f - (float) (t / std::max (z.modDecay, 1.0e-6f)));
}
} // namespace

float ZoneFilter::modEnvelope (const SF2Zone& z, double seconds, double released) noexcept
{
    if (released < 0.0 || seconds < released)
        return heldEnvelope (z, seconds);
    const float from = heldEnvelope (z, released);
    return std::max (0.0f, from - (float) ((seconds - released) / std::max (z.modRelease, 1.0e-6f)));
}

float ZoneFilter::cutoffCents (const SF2Zone& z, double seconds, double released) noexcept
{
    return z.modEnvToFilter != 0.0f ? z.filterCutoff + z.modEnvToFilter * modEnvelope (z, seconds, released) : z.filterCutoff;
}

float ZoneFilter::triangle (double seconds, float delay, float hz) noexcept
{
    const double t = seconds - (double) delay;
    if (t <= 0.0 || hz <= 0.0f)
        return 0.0f;
    const double cycles = t * (double) hz + 0.25;
    const double phase = cycles - std::floor (cycles);   // 0 at the start, rising (exact, as a remainder)
    return (float) (phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

void ZoneFilter::start (const SF2Zone& z, double rate, float highestHz) noexcept
{
    on = z.filtered();
    sampleRate = (float) rate;
    highest = highestHz;
    madeFor = -1.0e9f;
    // The resonance as a filter's Q: a peak of q dB over an unresonant (Q = 1/sqrt 2) response.
    const float q = std::clamp (z.filterQ, 0.0f, 96.0f);
    k = 1.0f / std::pow (10.0f, (q - 3.0103f) / 20.0f);
    level = on ? std::pow (10.0f, -q / 40.0f) : 1.0f;
}

void ZoneFilter::prepare (const SF2Zone& z, double seconds, double released, float lfoCents) noexcept
{
    const float cents = cutoffCents (z, seconds, released) + lfoCents;
    if (std::abs (cents - madeFor) >= 1.0f)
    {
        madeFor = cents;
        const float hz = std::clamp (8.1757989f * std::exp2 (cents / 1200.0f), 5.0f, highest);
        const float g = std::tan (3.14159265f * hz / sampleRate);
        const float a1 = 1.0f / (1.0f + g * (g + k));
        block.set (a1, a1 * g, a1 * g * g);
    }
}
