/*
 * Computes the transform in place: an input is written into travail at bit-reversed positions,
 * then butterflies merges it in blocks of 2, 4, 8 up to n. The tables depend on the order alone,
 * and a new transform overwrites the last result.
 */
#include "engines/dna/DNAFFT.h"
#include <cmath>
#include <stdexcept>

namespace
{
size_t sizeFor (int order)
{
    // Checked before the shift because n is an int: 2^30 fits, 2^31 does not.
    if (order < 0 || order > 30)
        throw std::length_error ("DNAFFT: order out of range");
    return (size_t) 1 << order;
}
} // namespace

DNAFFT::DNAFFT (int order)
    : n ((int) sizeFor (order)), travail ((size_t) n), bitReversal ((size_t) n, 0), twiddles ((size_t) (n / 2))
{
    for (int q = 0; q < n; ++q)
    {
        int r = 0;
        // Mirrors the low bits: with order 3, q = 6 (110) gives r = 3 (011).
        for (int b = 0; b < order; ++b)
            if (q & (1 << b)) r |= 1 << (order - 1 - b);
        bitReversal[(size_t) q] = r;
    }
    const double pi = 3.14159265358979323846;
    for (int q = 0; q < n / 2; ++q)
        twiddles[(size_t) q] = { std::cos (2.0 * pi * q / n), -std::sin (2.0 * pi * q / n) };
}

void DNAFFT::transformer (const float* frame) noexcept
{
    for (int m = 0; m < n; ++m)
        travail[(size_t) bitReversal[(size_t) m]] = { (double) frame[m], 0.0 };
    butterflies();
}

void DNAFFT::transformer (const double* frame) noexcept
{
    for (int m = 0; m < n; ++m)
        travail[(size_t) bitReversal[(size_t) m]] = { frame[m], 0.0 };
    butterflies();
}

void DNAFFT::transformer (const std::complex<double>* frame) noexcept
{
    for (int m = 0; m < n; ++m)
        travail[(size_t) bitReversal[(size_t) m]] = frame[m];
    butterflies();
}

void DNAFFT::butterflies() noexcept
{
    for (int L = 2; L <= n; L <<= 1)
    {
        // One table serves all stages: for n = 8 and L = 4 the stride is 2, so k = 1 takes entry
        // 2, which is -j.
        const int half = L / 2, stride = n / L;
        for (int b = 0; b < n; b += L)
            for (int k = 0; k < half; ++k)
            {
                const auto& w = twiddles[(size_t) (k * stride)];
                const auto& x = travail[(size_t) (b + k + half)];
                const std::complex<double> t (w.real() * x.real() - w.imag() * x.imag(), w.real() * x.imag() + w.imag() * x.real());
                // Copied, since the next line overwrites this element.
                const auto u = travail[(size_t) (b + k)];
                travail[(size_t) (b + k)] = u + t;
                travail[(size_t) (b + k + half)] = u - t;
            }
    }
}
