/*
 * Multiplies the samples by a periodic gain whose phase persists between calls; lockTo, when used,
 * must come before run to affect that block.
 */
#include "engines/physical/EPianoTremolo.h"
#include <cmath>

namespace Physique
{
void EPianoTremolo::lockTo (double t) noexcept
{
    phaseTremolo = (float) (t - std::floor (t));
}

void EPianoTremolo::run (float* g, float* d, int n, const Settings& r, double sampleRate) noexcept
{
    const float stereo = r.stereo, depth = r.depth;
    const double inc = r.rate / sampleRate;
    const float s = r.shape;
    const float k = 6.0f * s + 0.01f;
    // Dividing by tanh (k) brings the shaped wave's peaks back to 1 and -1, so shape does not
    // change the depth.
    const float t = std::tanh (k);
    if (depth < 0.0001f || g == nullptr)
    {
        const double p = (double) phaseTremolo + (double) n * inc;
        phaseTremolo = (float) (p - std::floor (p));
        return;
    }
    const auto forme = [&] (float p)
    {
        const float c = std::cos (6.28318530717958647692f * p);
        return s >= 0.001f ? std::tanh (k * c) / t : c;
    };
    double p = phaseTremolo;
    for (int i = 0; i < n; ++i)
    {
        p += inc;
        if (p >= 1.0)
            p -= 1.0;
        const float pf = (float) p;
        // The gain swings between 1 and 1 - depth: at depth 0.5, from 1 down to 0.5.
        g[i] *= 1.0f + depth * (0.5f * forme (pf) - 0.5f);
        if (d != nullptr)
        {
            // With stereo at 0.5 the right channel is at its lowest when the left peaks.
            float q = pf + stereo;
            q -= std::floor (q);
            d[i] *= 1.0f + depth * (0.5f * forme (q) - 0.5f);
        }
    }
    phaseTremolo = (float) p;
}
} // namespace Physique
