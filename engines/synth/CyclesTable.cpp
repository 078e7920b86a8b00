#include "engines/synth/CyclesTable.h"
#include <cmath>

CyclesTable::CyclesTable (const float* samples, int count)
    : x (samples), n (count), travail ((size_t) (2 * longueur))
{
}

double CyclesTable::valeur (double t) const
{
    const double fl = std::floor (t);
    const int i = (int) fl;
    const double f = t - fl;
    auto at = [this] (int k) { return (double) x[juce::jlimit (0, n - 1, k)]; };
    const double ym1 = at (i - 1), y0 = at (i), y1 = at (i + 1), y2 = at (i + 2);
    return y0 + f * (y1 - ym1) * 0.5
         + f * f * (ym1 - 2.5 * y0 + 2.0 * y1 - 0.5 * y2)
         + f * f * f * (-0.5 * ym1 + 1.5 * y0 - 1.5 * y1 + 0.5 * y2);
}

void CyclesTable::cycle (double a, double L, std::vector<float>& echantillons, Spectre& spectre)
{
    a = juce::jlimit (0.0, juce::jmax (0.0, (double) n - L - 2.0), a);
    const double derive = valeur (a + L) - valeur (a);
    echantillons.resize ((size_t) longueur);
    std::fill (travail.begin(), travail.end(), 0.0f);
    for (int j = 0; j < longueur; ++j)
    {
        const double u = (double) j / longueur;
        const float v = (float) (valeur (a + u * L) - derive * u);
        echantillons[(size_t) j] = v;
        travail[(size_t) j] = v;
    }
    fft.performRealOnlyForwardTransform (travail.data(), true);
    spectre.resize ((size_t) bins);
    for (int b = 0; b < bins; ++b)
        spectre[(size_t) b] = { travail[(size_t) (2 * b)], travail[(size_t) (2 * b + 1)] };
    spectre[0] = 0.0;
    spectre[(size_t) bins - 1] = 0.0;
}

double CyclesTable::decalage (const Spectre& ref, const Spectre& s)
{
    for (int b = 0; b < bins; ++b)
    {
        const auto p = ref[(size_t) b] * std::conj (s[(size_t) b]);
        travail[(size_t) (2 * b)] = (float) p.real();
        travail[(size_t) (2 * b + 1)] = (float) p.imag();
    }
    travail[1] = 0.0f;                      // bins 0 and 1024 of a real signal are real
    travail[(size_t) (2 * bins - 1)] = 0.0f;
    fft.performRealOnlyInverseTransform (travail.data());

    int pic = 0;
    for (int k = 1; k < longueur; ++k)
        if (travail[(size_t) k] > travail[(size_t) pic])
            pic = k;
    const double a = travail[(size_t) ((pic - 1) & (longueur - 1))];
    const double v = travail[(size_t) pic];
    const double b = travail[(size_t) ((pic + 1) & (longueur - 1))];
    const double den = a - 2.0 * v + b;
    return pic + (std::abs (den) > 1e-20 ? 0.5 * (a - b) / den : 0.0);
}

void CyclesTable::decaler (Spectre& s, double d)
{
    const double w = -2.0 * juce::MathConstants<double>::pi * d / longueur;
    for (int b = 1; b < (int) s.size(); ++b)
        s[(size_t) b] *= std::polar (1.0, w * b);
}

void CyclesTable::inverse (const Spectre& s, float* sortie)
{
    for (int b = 0; b < bins; ++b)
    {
        travail[(size_t) (2 * b)] = (float) s[(size_t) b].real();
        travail[(size_t) (2 * b + 1)] = (float) s[(size_t) b].imag();
    }
    travail[1] = 0.0f;
    travail[(size_t) (2 * bins - 1)] = 0.0f;
    fft.performRealOnlyInverseTransform (travail.data());
    std::copy (travail.begin(), travail.begin() + longueur, sortie);
}
