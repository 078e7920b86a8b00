/*
 * Works out a zone's movement from the elapsed times alone, with no state kept between calls,
 * adding the LFO and envelope pitch in cents before making one factor of them.
 */
#include "engines/sampler/ZoneMovement.h"
#include "engines/sampler/ZoneFilter.h"
#include <algorithm>
#include <cmath>

ZoneMovement ZoneMovement::at (const SF2Zone& z, double seconds, double released) noexcept
{
    ZoneMovement m;
    if (! z.hasLfo() && z.modEnvToPitch == 0.0f)
        return m;
    // The modulation LFO is read only where it moves something (its value times 0 adds nothing).
    const bool modMoves = z.modLfoToPitch != 0.0f || z.modLfoToFilter != 0.0f || z.modLfoToVolume != 0.0f;
    const float mod = modMoves ? ZoneFilter::triangle (seconds, z.modLfoDelay, z.modLfoHz) : 0.0f;
    const float vib = z.vibLfoToPitch != 0.0f ? ZoneFilter::triangle (seconds, z.vibLfoDelay, z.vibLfoHz) : 0.0f;
    float cents = mod * z.modLfoToPitch + vib * z.vibLfoToPitch;
    if (z.modEnvToPitch != 0.0f)
        cents += z.modEnvToPitch * ZoneFilter::modEnvelope (z, seconds, released);
    m.pitchFactor = cents != 0.0f ? std::exp2 ((double) cents / 1200.0) : 1.0;
    m.cutoffCents = mod * z.modLfoToFilter;
    // Only the negative side of the product counts: with modLfoToVolume at 6, an LFO value of -1
    // gives -6 dB, a factor of about 0.5, and +1 is cut to 0 dB.
    m.levelFactor = z.modLfoToVolume != 0.0f ? std::pow (10.0f, std::min (0.0f, mod * z.modLfoToVolume) / 20.0f) : 1.0f;
    return m;
}
