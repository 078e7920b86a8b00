/*
 * Turns the latest samples of a ring into one smoothed dB value per pixel column. The constructor
 * prepares the window once; each update copies and windows the samples, transforms them in place
 * and takes the peak of the bins under each column. The smoothing state lives in the caller's
 * vector, so the same vector must come back on each update, and one vector cannot serve two rings.
 * The rate must be above zero, as the bin numbers are divided by it.
 */
#include "ui/effects/zavav/SpectrumAnalyser.h"
#include <cmath>

namespace ProEqUI
{
namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr int taille = 4096;
} // namespace

SpectrumAnalyser::SpectrumAnalyser()
{
    hannWindow.resize (taille);
    for (int j = 0; j < taille; ++j)
        hannWindow[(size_t) j] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * j / (taille - 1)));
}

void SpectrumAnalyser::calculerSpectre (const ProEq::Tampon& ring, std::vector<float>& out, int w, double fs)
{
    const int writePos = ring.ecriture.load (relaxed);
    for (int j = 0; j < taille; ++j)
    {
        // The second modulo is needed because % keeps the sign in C++: with writePos 0, the last
        // sample has index -1 and must wrap to tailleTampon - 1.
        const int i = ((writePos - taille + j) % ProEq::tailleTampon + ProEq::tailleTampon) % ProEq::tailleTampon;
        travailFft[(size_t) j] = ring.donnees[(size_t) i].load (relaxed) * hannWindow[(size_t) j];
    }
    // The real-only transform works in place on twice the FFT size, so the upper half is cleared
    // of the previous update's values.
    std::fill (travailFft.begin() + taille, travailFft.end(), 0.0f);
    fft.performRealOnlyForwardTransform (travailFft.data(), true);
    // Magnitudes of bins 0..2048 in place (bin k is read from 2k, 2k + 1 before k is written).
    for (int k = 0; k <= taille / 2; ++k)
        travailFft[(size_t) k] = std::hypot (travailFft[(size_t) (2 * k)], travailFft[(size_t) (2 * k + 1)]);
    std::fill (travailFft.begin() + taille / 2 + 1, travailFft.end(), 0.0f);

    const size_t colonnes = (size_t) (w < 3 ? 2 : w);
    if (out.size() != colonnes)
        out.assign (colonnes, -120.0f);
    const double d = (double) juce::jmax (w, 1);
    for (size_t k = 0; k < colonnes; ++k)
    {
        const double e0 = (double) k / d, e1 = (double) (k + 1) / d;
        const double f0 = e0 > 1.0 ? 30000.0 : 10.0 * std::pow (3000.0, e0);
        const double f1 = e1 > 1.0 ? 30000.0 : 10.0 * std::pow (3000.0, e1);
        // Bin 0 (DC) is left out. At 48 kHz, 10 Hz falls on bin 0.85 and is raised to 1, so
        // neighbouring columns at the low end share a bin.
        const int b0 = juce::jlimit (1, 2047, (int) std::floor (f0 / fs * taille));
        const int b1 = juce::jmin (2047, juce::jmax (b0, (int) std::floor (f1 / fs * taille)));
        float crete = 0.0f;
        for (int b = b0; b <= b1; ++b)
            crete = juce::jmax (crete, travailFft[(size_t) b]);
        // A full-scale sine on a bin centre peaks at 4096 / 2 * 0.5 (the Hann window's mean) =
        // 1024, which this brings to 0 dB.
        crete *= 1.0f / 1024.0f;
        float niveau = crete > 0.0f ? juce::jmax (-120.0f, 20.0f * std::log10 (crete)) : -120.0f;
        // The tilt pivots on 1 kHz: +3 dB at 2 kHz, -3 dB at 500 Hz. It comes after the -120 dB
        // floor, so silence reads about -140 dB at 10 Hz.
        niveau += (float) (3.0 * std::log2 (juce::jmax (f0, 1.0) / 1000.0));
        auto& v = out[k];
        // A fall from -20 towards -60 dB gives -30, then -37.5.
        v = v < niveau ? niveau : v + (niveau - v) * 0.25f;
    }
}
} // namespace ProEqUI
