#pragma once
// Measures of rendered physical-engine sound shared by the engine tests: level and pitch.
#include <algorithm>
#include <cmath>
#include <vector>

namespace mesures
{
/** RMS of n samples of x from a (clipped to x's end). */
inline double rms (const std::vector<float>& x, size_t a, size_t n)
{
    double s = 0;
    for (size_t i = a; i < a + n && i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt (s / (double) std::max<size_t> (n, 1));
}

/** Frequency of the strongest Hann-windowed spectral peak within +-`demiLargeur` cents of f,
    found to 0.1 cent. */
inline double pic (const std::vector<float>& x, double f, double sr, double demiLargeur = 50.0)
{
    constexpr double pi = 3.141592653589793;
    const auto mag = [&] (double g)
    {
        double re = 0, im = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double w = 0.5 - 0.5 * std::cos (2 * pi * (double) i / (double) (x.size() - 1));
            re += w * x[i] * std::cos (2 * pi * g * (double) i / sr);
            im -= w * x[i] * std::sin (2 * pi * g * (double) i / sr);
        }
        return std::hypot (re, im);
    };
    double meilleur = f, m = -1;
    for (double c = -demiLargeur; c <= demiLargeur; c += 1)
        if (const double g = f * std::exp2 (c / 1200), v = mag (g); v > m) { m = v; meilleur = g; }
    const double centre = meilleur;
    for (double c = -1; c <= 1; c += 0.1)
        if (const double g = centre * std::exp2 (c / 1200), v = mag (g); v > m) { m = v; meilleur = g; }
    return meilleur;
}
} // namespace mesures
