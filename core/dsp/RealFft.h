#pragma once
#include <complex>
#include <cstddef>

/** The Fourier transform of a real signal of `size` points (even), on FFTW.

    The object owns its two buffers: `time()` (size values) and `spectrum()` (size / 2 + 1 complex
    bins, bin k at k * rate / size; the rest of the spectrum is their conjugate mirror). `forward()` takes
    time() to the spectrum, X_k = sum x_m e^(-2 pi j k m / size); `inverse()` takes the spectrum
    back to time() unscaled (a forward then inverse pass multiplies by size) and overwrites the
    spectrum. Neither allocates, locks or touches anything but the object's own buffers: the plans
    are made once, in the constructor, without buffered solvers.
    Thread: construction and destruction off the audio thread (they allocate and take the planner's
    lock); forward and inverse on any one thread at a time per object. */
template <typename Sample>
class RealFft
{
public:
    /** Plans both directions for `size` points (2 .. 2^26, even); throws std::length_error for
        any other size and std::runtime_error when no plan can be made. */
    explicit RealFft (int size);
    ~RealFft();
    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

    int size() const noexcept { return points; }
    int bins() const noexcept { return points / 2 + 1; }

    Sample* time() noexcept { return samples; }
    std::complex<Sample>* spectrum() noexcept { return bins_; }
    const Sample* time() const noexcept { return samples; }
    const std::complex<Sample>* spectrum() const noexcept { return bins_; }

    void forward() noexcept;
    void inverse() noexcept;

private:
    void dispose() noexcept;
    int points;
    Sample* samples = nullptr;
    std::complex<Sample>* bins_ = nullptr;
    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;
};

extern template class RealFft<float>;
extern template class RealFft<double>;
