/*
 * Computes a full complex spectrum from a transform that takes real input and returns only the
 * lower half. Real frames are widened to double, transformed and unfolded by deplier; complex
 * frames take two passes, one for each part, summed into the same result. Each call overwrites the
 * result vector and the transform's buffers, so a caller must use or copy work() before the next
 * one.
 */
#include "core/dsp/DNAFFT.h"
#include <stdexcept>

namespace
{
int sizeFor (int order)
{
    if (order < 0 || order > 26)
        throw std::length_error ("DNAFFT: order out of range");
    return 1 << order;
}
} // namespace

// The size is declared before the other members, so it is set when they use it. Order 0 gives one
// point, which RealFft refuses, hence the null pointer.
DNAFFT::DNAFFT (int order)
    : n (sizeFor (order)), fft (n > 1 ? std::make_unique<RealFft<double>> (n) : nullptr), travail ((size_t) n)
{
}

DNAFFT::~DNAFFT() = default;

template <typename Sample>
void DNAFFT::reel (const Sample* frame) noexcept
{
    if (fft == nullptr)
    {
        travail[0] = { (double) frame[0], 0.0 };
        return;
    }
    double* t = fft->time();
    for (int m = 0; m < n; ++m)
        t[m] = (double) frame[m];
    fft->forward();
    deplier();
}

void DNAFFT::deplier() noexcept
{
    const auto* x = fft->spectrum();
    const int half = n / 2;
    for (int k = 0; k <= half; ++k)
        travail[(size_t) k] = x[k];
    // Bins 0 and n / 2 have no mirror partner. For n = 8, bins 0 to 4 are copied and 7, 6, 5 are
    // the conjugates of 1, 2, 3.
    for (int k = 1; k < half; ++k)
        travail[(size_t) (n - k)] = std::conj (x[k]);
}

void DNAFFT::transformer (const float* frame) noexcept { reel (frame); }

void DNAFFT::transformer (const double* frame) noexcept { reel (frame); }

void DNAFFT::transformer (const std::complex<double>* frame) noexcept
{
    if (fft == nullptr)
    {
        travail[0] = frame[0];
        return;
    }
    // The transform of the real parts, then j times that of the imaginary parts added to it.
    double* t = fft->time();
    for (int m = 0; m < n; ++m)
        t[m] = frame[m].real();
    fft->forward();
    deplier();
    for (int m = 0; m < n; ++m)
        t[m] = frame[m].imag();
    // This overwrites the first spectrum, which deplier has already copied out.
    fft->forward();
    const auto* y = fft->spectrum();
    const int half = n / 2;
    // Multiplying a + jb by j gives -b + ja.
    for (int k = 0; k <= half; ++k)
        travail[(size_t) k] += std::complex<double> (-y[k].imag(), y[k].real());
    for (int k = 1; k < half; ++k)
        travail[(size_t) (n - k)] += std::complex<double> (y[k].imag(), y[k].real());   // j conj (y_k)
}
