#pragma once
#include "engines/synth/FftReel.h"
#include <complex>
#include <vector>

/** Single cycles cut out of a recording and resampled to 2048 samples, with the spectral tools
    that ImportTable uses to align and sum them. One object per conversion (it owns the FFT and its
    work buffer); not shared between threads. */
class CyclesTable
{
public:
    static constexpr int longueur = 2048;
    static constexpr int bins = longueur / 2 + 1;

    /** Bins 0..1024 of a 2048-sample cycle. */
    using Spectrum = std::vector<std::complex<double>>;

    /** x: the mono recording (n samples), which must outlive this object. Thread: worker. */
    CyclesTable (const float* x, int n);

    /** The 2048-sample cycle starting at a (clamped into [0, n - L - 2]) with period L, its drift
        removed so that it closes on itself; and its spectrum with bins 0 and 1024 set to 0.
        Thread: worker. */
    void cycle (double a, double L, std::vector<float>& echantillons, Spectrum& spectre);

    /** The circular lag (0..2048, fractional) by which s must be shifted to line up with ref,
        from the peak of their FFT cross-correlation. Thread: worker. */
    double decalage (const Spectrum& ref, const Spectrum& s);

    /** Delays the cycle of s by d samples: bin b times e^(-i 2 pi b d / 2048). Thread: any. */
    static void decaler (Spectrum& s, double d);

    /** The 2048 samples of a spectrum (bins 1025..2047 the conjugates of 1023..1). Thread: worker. */
    void inverse (const Spectrum& s, float* sortie);

private:
    double valeur (double t) const;

    const float* x;
    int n;
    FftReel fft { longueur };
    std::vector<double> travail;
    Spectrum product;
};
