#pragma once
#include <cmath>

namespace Cloudseed
{
/** sin(2 pi phase) for a phase in [0, 1], by a 9th-order polynomial on the folded quarter wave
    (error below 4e-6): the modulation of every delay and stage needs one every 8 samples, and
    the library's sine was a sixth of the reverb's cost. Thread: any. */
inline double sinTwoPi (double phase) noexcept
{
    double t = phase > 0.5 ? phase - 1.0 : phase;   // (-0.5, 0.5]
    if (t > 0.25) t = 0.5 - t;
    else if (t < -0.25) t = -0.5 - t;
    const double z = 6.283185307179586 * t;          // [-pi/2, pi/2]
    const double z2 = z * z;
    return z * (1.0 + z2 * (-1.0 / 6.0 + z2 * (1.0 / 120.0 + z2 * (-1.0 / 5040.0 + z2 * (1.0 / 362880.0)))));
}

/** A modulation phase one update (8 samples) on at a rate in cycles per sample, kept in [0, 1]. */
inline void stepPhase (double& phase, double rate) noexcept
{
    phase += 8.0 * rate;
    if (phase > 1.0)
        phase -= std::floor (phase);
}

/** A read position (already inside the ring) split into its whole delay and the gains of the
    two samples on either side of it. */
inline void splitRead (double p, int& whole, float& gainA, float& gainB) noexcept
{
    whole = (int) p;
    const float frac = (float) (p - whole);
    gainA = 1.0f - frac;
    gainB = frac;
}

/** len samples read at two neighbouring places of a ring of `size`, ra and rb, weighted by the
    gains and summed, going on round the ring's end. */
inline void readBetween (const float* ring, int size, int ra, int rb, float gainA, float gainB, float* to, int len) noexcept
{
    if (ra + len <= size && rb + len <= size)
    {
        const float* a = ring + ra;
        const float* b = ring + rb;
        if (len == 8)
            for (int m = 0; m < 8; ++m)
                to[m] = a[m] * gainA + b[m] * gainB;
        else
            for (int m = 0; m < len; ++m)
                to[m] = a[m] * gainA + b[m] * gainB;
    }
    else
        for (int m = 0; m < len; ++m)
        {
            to[m] = ring[ra] * gainA + ring[rb] * gainB;
            if (++ra == size) ra = 0;
            if (++rb == size) rb = 0;
        }
}
} // namespace Cloudseed
