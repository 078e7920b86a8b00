#pragma once
#include "core/dsp/RealFft.h"
#include <complex>
#include <memory>
#include <vector>

/** The forward DFT of the recording analyses (DNA references, object captures), in double
    precision, on the shared real transform: X_k = sum x_m e^(-2 pi j k m / n), unscaled, natural
    order, all n bins (the upper half is the conjugate mirror of the lower one for real input).
    Thread: one thread at a time per object; construction allocates and plans, transforms do not. */
class DNAFFT
{
public:
    /** For n = 2^order (0..26); any other order throws std::length_error. */
    explicit DNAFFT (int order);
    ~DNAFFT();

    int size() const noexcept { return n; }

    /** Transforms n real values into work(). */
    void transformer (const float* frame) noexcept;
    void transformer (const double* frame) noexcept;
    /** Transforms n complex values (the inverse use loads a conjugated spectrum). */
    void transformer (const std::complex<double>* frame) noexcept;

    const std::vector<std::complex<double>>& work() const noexcept { return travail; }

private:
    template <typename Sample> void reel (const Sample* frame) noexcept;
    /** work() from the half spectrum of the real transform and its mirror. */
    void deplier() noexcept;
    int n;
    std::unique_ptr<RealFft<double>> fft;   ///< null for n = 1
    std::vector<std::complex<double>> travail;
};
