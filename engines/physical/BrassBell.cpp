#include "engines/physical/BrassBell.h"
#include "engines/physical/Biquad.h"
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

void BrassBell::run (float* xs, const float* ds, const float* qs, int n) noexcept
{
    using Quatre = float __attribute__ ((vector_size (16)));
    using Masque = int __attribute__ ((vector_size (16)));
    const auto choisir = [] (Masque m, Quatre oui, Quatre non) { return (Quatre) ((m & (Masque) oui) | (~m & (Masque) non)); };
    for (int i = 0; i < n; i += 4)
    {
        Quatre x, d;
        __builtin_memcpy (&x, xs + i, sizeof (x));
        __builtin_memcpy (&d, ds + i, sizeof (d));
        const Quatre g = 1.0f + 8.0f * d;
        const Quatre y = (1.0f + 0.5f * d) * (tanhQuatre (g * x + 0.35f * d) - tanhQuatre (0.35f * d)) / g;
        x = choisir (d > 0.001f, y, x);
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
