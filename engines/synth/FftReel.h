#pragma once
#include <complex>
#include <vector>

/** Double-precision FFT of real signals of a power-of-two size N: a complex radix-2 transform of
    N / 2 points on the even and odd samples, unpacked into bins 0..N/2. The inverse is scaled by
    1 / N, so forward then inverse returns the input. Tables are built once in the constructor;
    forward and inverse do not allocate. One object per thread. */
class FftReel
{
public:
    /** taille: N, a power of two of at least 4. Thread: any; allocates. */
    explicit FftReel (int taille);

    /** N. Thread: any. */
    int taille() const noexcept { return n; }

    /** in: N samples; out: N / 2 + 1 bins. Thread: any (no allocation). */
    void avant (const double* in, std::complex<double>* out) noexcept;

    /** in: bins 0..N/2 (the imaginary parts of bins 0 and N/2 are ignored); out: N samples.
        Thread: any (no allocation). */
    void inverse (const std::complex<double>* in, double* out) noexcept;

private:
    void complexForward (std::complex<double>* z) const noexcept;   // forward, in place, N / 2 points

    int n, m;
    std::vector<int> inversion;                   // bit reversal of 0..m-1
    std::vector<std::complex<double>> racines;    // e^(-2 pi i k / m), k < m / 2
    std::vector<std::complex<double>> torsion;    // e^(-2 pi i k / n), k <= n / 2
    std::vector<std::complex<double>> z;
};
