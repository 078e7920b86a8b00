/*
 * Cuts single cycles from a recording and aligns them through their spectra. The lag that decalage
 * measures between two spectra is the delay decaler takes, and inverse turns a spectrum back into
 * samples. The work buffer travail is overwritten by cycle, decalage and inverse alike, so nothing
 * in it lasts from one call to the next.
 */
#include "engines/synth/CyclesTable.h"
#include <juce_core/juce_core.h>
#include <cmath>

CyclesTable::CyclesTable (const float* samples, int count)
    : x (samples), n (count), travail ((size_t) longueur), product ((size_t) bins)
{
}

// Cubic interpolation through four neighbouring samples: it gives y0 exactly at f = 0 and meets y1
// at f = 1. Indices past either end repeat the end sample.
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

void CyclesTable::cycle (double a, double L, std::vector<float>& echantillons, Spectrum& spectre)
{
    // Keeps the reads inside the recording: with n = 5000 and L = 100, a start of 4950 becomes
    // 4898. A recording shorter than L + 2 starts at 0.
    a = juce::jlimit (0.0, juce::jmax (0.0, (double) n - L - 2.0), a);
    // The change over one period is taken off as a ramp, so the point after the last sample would
    // equal the first and the cycle repeats without a jump.
    const double derive = valeur (a + L) - valeur (a);
    echantillons.resize ((size_t) longueur);
    for (int j = 0; j < longueur; ++j)
    {
        const double u = (double) j / longueur;
        travail[(size_t) j] = valeur (a + u * L) - derive * u;
        echantillons[(size_t) j] = (float) travail[(size_t) j];
    }
    spectre.resize ((size_t) bins);
    fft.avant (travail.data(), spectre.data());
    // The samples were copied out earlier and keep their mean; only the spectrum loses it.
    spectre[0] = 0.0;
    spectre[(size_t) bins - 1] = 0.0;
}

double CyclesTable::decalage (const Spectrum& ref, const Spectrum& s)
{
    for (int b = 0; b < bins; ++b)
        product[(size_t) b] = ref[(size_t) b] * std::conj (s[(size_t) b]);
    fft.inverse (product.data(), travail.data());

    int pic = 0;
    for (int k = 1; k < longueur; ++k)
        if (travail[(size_t) k] > travail[(size_t) pic])
            pic = k;
    // The mask wraps the neighbours round the cycle, which needs a power of two: a peak at 0 has
    // 2047 on its left.
    const double a = travail[(size_t) ((pic - 1) & (longueur - 1))];
    const double v = travail[(size_t) pic];
    const double b = travail[(size_t) ((pic + 1) & (longueur - 1))];
    const double den = a - 2.0 * v + b;
    // A parabola through the three points places the peak between samples: heights 1, 3, 2 give
    // 0.5 * (1 - 2) / -3, about 0.17 to the right. A flat top keeps the whole index.
    return pic + (std::abs (den) > 1e-20 ? 0.5 * (a - b) / den : 0.0);
}

void CyclesTable::decaler (Spectrum& s, double d)
{
    // e^(-i w b) by repeated rotation: double precision keeps the error near 1e-13 over 1024 bins.
    const double w = -2.0 * juce::MathConstants<double>::pi * d / longueur;
    const double cr = std::cos (w), ci = std::sin (w);
    double pr = cr, pi = ci;
    // Bin 0 has no phase to turn, so the rotation starts at bin 1 with one step already in pr and
    // pi.
    for (int b = 1; b < (int) s.size(); ++b)
    {
        const double re = s[(size_t) b].real(), im = s[(size_t) b].imag();
        s[(size_t) b] = { re * pr - im * pi, re * pi + im * pr };
        // Held apart because the next line still needs the old pr.
        const double npr = pr * cr - pi * ci;
        pi = pr * ci + pi * cr;
        pr = npr;
    }
}

void CyclesTable::inverse (const Spectrum& s, float* sortie)
{
    fft.inverse (s.data(), travail.data());
    for (int i = 0; i < longueur; ++i)
        sortie[i] = (float) travail[(size_t) i];
}
