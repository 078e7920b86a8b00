#include "engines/physical/WindGrit.h"
// The eight-lane vectors below live only inside the functions built for AVX and plainly (tanhVector
// always inlined): no call passes them.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "engines/physical/Biquad.h"
#include "engines/physical/Vecteur4.h"
#include <cmath>

namespace Physique
{
PHYSIQUE_AVX2_OU_SIMPLE void WindGrit::shape (float* xs, int n) noexcept
{
    const float grainGain = grainGainMemo (grain, [] (float x) { return std::exp (3.5f * x); });
    const float grainNorm = grainNormMemo (grainGain, [] (float g) { return 1.0f / (3.0f * std::pow (g, 0.12f)); });
    const float grainBias = grainBiasMemo (grain, [] (float x) { return tanhRapide (0.25f * x); }), grainMix = std::fmin (2.0f * grain, 1.0f);
    // Eight samples a step (one AVX register where the processor has it), each lane as four would give it.
    for (int i = 0; i < n; i += 8)
    {
        Floats8 x;
        __builtin_memcpy (&x, xs + i, sizeof (x));
        const Floats8 t = (tanhVector<Floats8, Mask8> (3.0f * grainGain * x + 0.25f * grain) - grainBias) * grainNorm;
        x = x + (t - x) * grainMix;
        __builtin_memcpy (xs + i, &x, sizeof (x));
    }
}

void WindGrit::addNoise (float* xs, const float* draws, int n) noexcept
{
    PeakBandPass bG = bruitGrain;
    for (int i = 0; i < n; ++i)
        xs[i] += bG.process (draws[i]) * 0.6f * grain * std::abs (xs[i]);
    bruitGrain = bG;
}
} // namespace Physique
