#include "engines/physical/WindGrit.h"
#include "engines/physical/Biquad.h"
#include <cmath>

namespace Physique
{
void WindGrit::shape (float* xs, int n) noexcept
{
    const float gainGrain = memoGainGrain (grain, [] (float x) { return std::exp (3.5f * x); });
    const float normeGrain = memoNormeGrain (gainGrain, [] (float g) { return 1.0f / (3.0f * std::pow (g, 0.12f)); });
    const float biaisGrain = memoBiaisGrain (grain, [] (float x) { return tanhRapide (0.25f * x); }), meleGrain = std::fmin (2.0f * grain, 1.0f);
    using Quatre = float __attribute__ ((vector_size (16)));
    for (int i = 0; i < n; i += 4)
    {
        Quatre x;
        __builtin_memcpy (&x, xs + i, sizeof (x));
        const Quatre t = (tanhQuatre (3.0f * gainGrain * x + 0.25f * grain) - biaisGrain) * normeGrain;
        x = x + (t - x) * meleGrain;
        __builtin_memcpy (xs + i, &x, sizeof (x));
    }
}

void WindGrit::addNoise (float* xs, const float* tirages, int n) noexcept
{
    BandePasse bG = bruitGrain;
    for (int i = 0; i < n; ++i)
        xs[i] += bG.traiter (tirages[i]) * 0.6f * grain * std::abs (xs[i]);
    bruitGrain = bG;
}
} // namespace Physique
