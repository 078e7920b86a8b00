#include "engines/physical/BrassBell.h"
// The eight-lane vectors below live only inside the functions built for AVX and plainly (tanhVector
// always inlined): no call passes them.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "engines/physical/Biquad.h"
#include "engines/physical/Vecteur4.h"
#include <cmath>

namespace Physique
{
namespace
{
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
} // namespace

void BrassBell::prepare (float sampleRate) noexcept { coefEclat = std::exp (-1.0f / (0.08f * sampleRate)); }

void BrassBell::set (float windBell, float windBody, float U, float sr) noexcept
{
    blare = clamp01 (windBell);
    corpsTube = clamp01 (windBody);
    if (corpsTube > 0.001f)
        coefCorps = 1.0f - std::exp (-2.0f * 3.14159265358979323846f * std::fmin (0.45f * sr, 3.0f * U) / sr);
}

float BrassBell::melange() const noexcept { return body() ? clamp01 (0.6f * (1.0f + 0.6f * corpsTube)) : 0.6f; }

PHYSIQUE_AVX2_OU_SIMPLE void BrassBell::run (float* xs, const float* ds, const float* qs, int n) noexcept
{
    // Eight samples a step (one AVX register where the processor has it), each lane as four would give it.
    for (int i = 0; i < n; i += 8)
    {
        Floats8 x, d;
        __builtin_memcpy (&x, xs + i, sizeof (x));
        __builtin_memcpy (&d, ds + i, sizeof (d));
        const Floats8 g = 1.0f + 8.0f * d;
        const Floats8 y = (1.0f + 0.5f * d) * (tanhVector<Floats8, Mask8> (g * x + 0.35f * d) - tanhVector<Floats8, Mask8> (0.35f * d)) / g;
        const Mask8 m = d > 0.001f;
        x = (Floats8) ((m & (Mask8) y) | (~m & (Mask8) x));
        __builtin_memcpy (xs + i, &x, sizeof (x));
    }
    if (body())
    {
        float ce = corpsEtat;
        for (int i = 0; i < n; ++i)
        {
            ce += (qs[i] - ce) * coefCorps;
            xs[i] = (1.0f - 0.1f * corpsTube) * (xs[i] + 0.7f * corpsTube * ce);
        }
        corpsEtat = ce;
    }
}
} // namespace Physique
