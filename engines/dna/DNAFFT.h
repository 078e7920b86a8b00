#pragma once
#include <complex>
#include <vector>

/** Radix-2 decimation-in-time forward DFT in double precision, with its tables built once per
    object from the base-2 order. X_k = sum x_m e^(-2 pi j k m / n), unscaled, natural order.
    Thread: one thread at a time per object; construction allocates, transforms do not. */
class DNAFFT
{
public:
    /** Tables for n = 2^order (0..30); 31 throws std::length_error. */
    explicit DNAFFT (int order);

    int size() const noexcept { return n; }

    /** Transforms n real values into work(). */
    void transformer (const float* frame) noexcept;
    void transformer (const double* frame) noexcept;
    /** Transforms n complex values (the inverse use loads a conjugated spectrum). */
    void transformer (const std::complex<double>* frame) noexcept;

    const std::vector<std::complex<double>>& work() const noexcept { return travail; }

private:
    void butterflies() noexcept;
    int n;
    std::vector<std::complex<double>> travail;
    std::vector<int> bitReversal;
    std::vector<std::complex<double>> twiddles;
};
