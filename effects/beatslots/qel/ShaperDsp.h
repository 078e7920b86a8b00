#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qel
{
/** Small helpers of the Shaper's stages. */

/** Linear interpolation of a ring of power-of-two `size` at a fractional position. */
inline float ringAt (const float* ring, int size, double at) noexcept
{
    const double f = std::floor (at);
    const float frac = (float) (at - f);
    const int i0 = (int) ((int64_t) f & (size - 1));
    const int i1 = (i0 + 1) & (size - 1);
    return ring[i0] + frac * (ring[i1] - ring[i0]);
}

/** The step of a one-pole smoothing over T seconds at rate sr (1: at once). */
inline float smoothStep (float T, float sr) noexcept { return 1.0f / std::max (1.0f, T * sr); }
} // namespace qel
