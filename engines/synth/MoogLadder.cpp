/*
 * Computes the ladder filter one sample at a time, from coefficients through feedback and four
 * saturating stages to the compensated output.
 */
#include "engines/synth/MoogLadder.h"
#include <algorithm>
#include <cmath>

namespace
{
// At 3 the fraction is 3 * 36 / 108 = 1, so it meets the clipped range without a step.
inline float sat (float v) noexcept
{
    if (v > 3.0f) return 1.0f;
    if (v < -3.0f) return -1.0f;
    const float v2 = v * v;
    return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f);
}

} // namespace

void MoogLadder::reset() noexcept
{
    stages[0] = stages[1] = stages[2] = stages[3] = 0.0f;
    previousFourth = 0.0f;
}

MoogLadder::Coefficients MoogLadder::coefficients (float fc, float r) const noexcept
{
    const float f = fc < 10.0f || ! std::isfinite (fc) ? 10.0f : std::min (fc, 0.47f * sampleRate);
    const float p = std::exp (-6.28318530718f * f / sampleRate);
    return { 1.0f - p, 4.0f * std::clamp (r, 0.0f, 1.0f) };
}

void MoogLadder::updateDriveComp() noexcept
{
    driveComp = 1.0f / std::sqrt (std::max (drive, 0.25f));
    driveCompFor = drive;
}

float MoogLadder::process (float x, Coefficients c) noexcept
{
    const float a = c.a, k = c.k;

    const float fb = -0.5f * (previousFourth + stages[3]) * k;
    previousFourth = stages[3];
    const float u = x * drive + fb;

    // All four saturations are taken before any stage changes, so each stage sees its neighbour's
    // previous value, as in processPair.
    const float t0 = sat (stages[0]), t1 = sat (stages[1]), t2 = sat (stages[2]), t3 = sat (stages[3]);
    stages[0] += a * (sat (u) - t0);
    stages[1] += a * (t0 - t1);
    stages[2] += a * (t1 - t2);
    stages[3] += a * (t2 - t3);
    return finish (outputGain (k));
}
