/*
 * Transforms real signals of n samples through a complex transform of half that size, m, and back.
 * The constructor fills the bit-reversal, root and torsion tables; complexForward reads the first
 * two and works in place. Both avant and inverse pack their input into the shared scratch z, call
 * complexForward on it and unpack, so two calls on one object must not overlap.
 */
#include "engines/synth/FftReel.h"
#include <cmath>

FftReel::FftReel (int taille)
    : n (taille), m (taille / 2), inversion ((size_t) m), racines ((size_t) (m / 2 > 0 ? m / 2 : 1)),
      torsion ((size_t) (n / 2 + 1)), z ((size_t) m)
{
    const double pi = 3.14159265358979323846;
    int bits = 0;
    while ((1 << bits) < m)
        ++bits;
    for (int i = 0; i < m; ++i)
    {
        // Mirrors the low bits of i: with m = 8 there are 3 bits, and i = 1 (001) gives 4 (100).
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        inversion[(size_t) i] = r;
    }
    for (int k = 0; k < m / 2; ++k)
        racines[(size_t) k] = std::polar (1.0, -2.0 * pi * k / m);
    for (int k = 0; k <= n / 2; ++k)
        torsion[(size_t) k] = std::polar (1.0, -2.0 * pi * k / n);
}

void FftReel::complexForward (std::complex<double>* d) const noexcept
{
    // Bit reversal is its own inverse, so r > i swaps a pair once; without the test the second
    // visit would undo it.
    for (int i = 0; i < m; ++i)
        if (const int r = inversion[(size_t) i]; r > i)
            std::swap (d[i], d[r]);
    // First stage: pairs, twiddle 1.
    for (int i = 0; i + 1 < m; i += 2)
    {
        const auto a = d[i], b = d[i + 1];
        d[i] = a + b;
        d[i + 1] = a - b;
    }
    double* v = reinterpret_cast<double*> (d);
    for (int len = 4; len <= m; len <<= 1)
    {
        // pas steps through the one table made for size m: with m = 8 and len = 4, k = 1 reads
        // racines[2], which is -i.
        const int moitie = len / 2, pas = m / len;
        for (int k = 0; k < moitie; ++k)
        {
            // Plain real arithmetic: std::complex's product checks for infinities.
            const double wr = racines[(size_t) (k * pas)].real(), wi = racines[(size_t) (k * pas)].imag();
            for (int debut = k; debut < m; debut += len)
            {
                double* a = v + 2 * debut;
                double* c = v + 2 * (debut + moitie);
                const double br = c[0] * wr - c[1] * wi;
                const double bi = c[0] * wi + c[1] * wr;
                // c is written first because both outputs need the old a.
                c[0] = a[0] - br;
                c[1] = a[1] - bi;
                a[0] += br;
                a[1] += bi;
            }
        }
    }
}

void FftReel::avant (const double* in, std::complex<double>* out) noexcept
{
    for (int i = 0; i < m; ++i)
        z[(size_t) i] = { in[2 * i], in[2 * i + 1] };
    complexForward (z.data());
    // Split the transform of the packed signal into those of the even and odd samples.
    for (int k = 0; k <= m; ++k)
    {
        // The modulo lets bins 0 and m both read z[0], as the half-size transform repeats after m
        // points.
        const auto a = z[(size_t) (k % m)];
        const auto b = std::conj (z[(size_t) ((m - k) % m)]);
        const auto pair = 0.5 * (a + b);
        const auto impair = std::complex<double> (0.0, -0.5) * (a - b);
        out[k] = pair + torsion[(size_t) k] * impair;
    }
}

void FftReel::inverse (const std::complex<double>* in, double* out) noexcept
{
    // Pack the even and odd halves again, run the forward transform on the conjugate, and
    // conjugate back: the inverse of size m, scaled below.
    for (int k = 0; k < m; ++k)
    {
        const auto a = k == 0 ? std::complex<double> (in[0].real(), 0.0) : in[k];
        const auto c = k == 0 ? std::complex<double> (in[m].real(), 0.0) : std::conj (in[m - k]);
        const auto pair = 0.5 * (a + c);
        const auto impair = 0.5 * (a - c) * std::conj (torsion[(size_t) k]);
        z[(size_t) k] = std::conj (pair + std::complex<double> (0.0, 1.0) * impair);
    }
    complexForward (z.data());
    // The 0.5 factors above complete this to the 1 / n scaling of a full-size inverse.
    const double echelle = 1.0 / m;
    for (int i = 0; i < m; ++i)
    {
        const auto v = std::conj (z[(size_t) i]) * echelle;
        out[2 * i] = v.real();
        out[2 * i + 1] = v.imag();
    }
}
