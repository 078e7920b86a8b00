#pragma once
#include "core/dsp/Biquad.h"

namespace Physique
{
/** The models' constant-peak band-pass, BP(f, q): the shared section, every frequency first
    limited to 0.45 x sr by its design. */
using PeakBandPass = PeakBandPassSection<float>;

/** The generators of the physical engines: x = 1664525 x + 1013904223 (32-bit wrap). */
inline float aleaSigne (unsigned int& etat) noexcept
{
    etat = etat * 1664525u + 1013904223u;
    return (float) (int) etat * (1.0f / 2147483648.0f);
}

inline float alea01 (unsigned int& etat) noexcept { return 0.5f * aleaSigne (etat) + 0.5f; }

/** The next m draws of aleaSigne into out[0, m), leaving etat where m calls leave it. Four copies
    of the generator run side by side, each stepping four draws at once (x -> a^4 x + c (1 + a + a^2
    + a^3)), so the draws no longer wait on one another: the same numbers as one call after another. */
inline void aleasSignes (unsigned int& etat, float* out, int m) noexcept
{
    constexpr unsigned int a = 1664525u, c = 1013904223u;
    constexpr unsigned int a4 = a * a * a * a, c4 = c * (1u + a + a * a + a * a * a);
    unsigned int s0 = etat * a + c;
    unsigned int s1 = s0 * a + c;
    unsigned int s2 = s1 * a + c;
    unsigned int s3 = s2 * a + c;
    const auto tirage = [] (unsigned int s) noexcept { return (float) (int) s * (1.0f / 2147483648.0f); };
    int j = 0;
    for (; j + 4 <= m; j += 4)
    {
        out[j] = tirage (s0);
        out[j + 1] = tirage (s1);
        out[j + 2] = tirage (s2);
        out[j + 3] = tirage (s3);
        etat = s3;
        s0 = s0 * a4 + c4;
        s1 = s1 * a4 + c4;
        s2 = s2 * a4 + c4;
        s3 = s3 * a4 + c4;
    }
    const unsigned int reste[3] = { s0, s1, s2 };
    for (int k = 0; j + k < m; ++k)
    {
        out[j + k] = tirage (reste[k]);
        etat = reste[k];
    }
}
} // namespace Physique
