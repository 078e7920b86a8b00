/*
 * Wraps FFTW's single and double precision interfaces behind one class template. Fftw maps each
 * sample type to its own library calls, so the constructor, dispose and the two transforms are
 * written once. Buffers come first, then the plans made on them; forward and inverse merely
 * execute those plans. Planning and plan destruction share one process-wide mutex, while execution
 * takes no lock.
 */
#include "core/dsp/RealFft.h"
#include <fftw3.h>
#include <mutex>
#include <stdexcept>

namespace
{
/** FFTW's planner is not reentrant: every plan is made and destroyed under this lock. */
std::mutex& plannerLock()
{
    // A local static is built on first use, even when several threads arrive together, and both
    // sample types share it.
    static std::mutex m;
    return m;
}

/** No buffered solvers (they allocate while they run); plans by estimate, so planning never
    overwrites the buffers or takes long. */
constexpr unsigned planFlags = FFTW_ESTIMATE | FFTW_NO_BUFFERING;

// Left undefined, so a sample type without a specialisation below does not compile.
template <typename Sample> struct Fftw;

template <> struct Fftw<float>
{
    using Plan = fftwf_plan;
    // The count is in real values, so a buffer of complex bins asks for two per bin. FFTW's own
    // allocator gives the alignment its vector code wants.
    static void* allocate (size_t n) { return fftwf_malloc (n * sizeof (float)); }
    static void release (void* p) { fftwf_free (p); }
    static Plan forward (int n, float* t, void* c) { return fftwf_plan_dft_r2c_1d (n, t, static_cast<fftwf_complex*> (c), planFlags); }
    static Plan inverse (int n, void* c, float* t) { return fftwf_plan_dft_c2r_1d (n, static_cast<fftwf_complex*> (c), t, planFlags); }
    static void destroy (Plan p) { fftwf_destroy_plan (p); }
    static void run (Plan p) { fftwf_execute (p); }
};

template <> struct Fftw<double>
{
    using Plan = fftw_plan;
    static void* allocate (size_t n) { return fftw_malloc (n * sizeof (double)); }
    static void release (void* p) { fftw_free (p); }
    static Plan forward (int n, double* t, void* c) { return fftw_plan_dft_r2c_1d (n, t, static_cast<fftw_complex*> (c), planFlags); }
    static Plan inverse (int n, void* c, double* t) { return fftw_plan_dft_c2r_1d (n, static_cast<fftw_complex*> (c), t, planFlags); }
    static void destroy (Plan p) { fftw_destroy_plan (p); }
    static void run (Plan p) { fftw_execute (p); }
};
} // namespace

template <typename Sample>
RealFft<Sample>::RealFft (int size) : points (size)
{
    using F = Fftw<Sample>;
    if (size < 2 || size > (1 << 26) || (size & 1) != 0)
        throw std::length_error ("RealFft: size must be even, 2 .. 2^26");
    const auto n = (size_t) size, half = n / 2 + 1;
    samples = static_cast<Sample*> (F::allocate (n));
    bins_ = static_cast<std::complex<Sample>*> (F::allocate (2 * half));
    // The destructor does not run when a constructor throws, so whichever buffer was obtained is
    // released here.
    if (samples == nullptr || bins_ == nullptr)
    {
        F::release (samples); F::release (bins_);
        throw std::bad_alloc();
    }
    {
        // The block ends the lock before dispose can be called below; dispose takes the same
        // non-recursive mutex and would otherwise deadlock.
        const std::lock_guard<std::mutex> lock (plannerLock());
        forwardPlan = F::forward (size, samples, bins_);
        inversePlan = F::inverse (size, bins_, samples);
    }
    // The allocator does not clear memory; this makes a transform run before any input is written
    // give zeros.
    for (size_t i = 0; i < n; ++i) samples[i] = 0;
    for (size_t i = 0; i < half; ++i) bins_[i] = 0;
    if (forwardPlan == nullptr || inversePlan == nullptr)
    {
        // Copes with only one of the two plans having been made.
        dispose();
        throw std::runtime_error ("RealFft: no plan for this size");
    }
}

template <typename Sample>
RealFft<Sample>::~RealFft()
{
    dispose();
}

template <typename Sample>
void RealFft<Sample>::dispose() noexcept
{
    using F = Fftw<Sample>;
    {
        const std::lock_guard<std::mutex> lock (plannerLock());
        if (forwardPlan != nullptr) F::destroy (static_cast<typename F::Plan> (forwardPlan));
        if (inversePlan != nullptr) F::destroy (static_cast<typename F::Plan> (inversePlan));
    }
    // Cleared pointers make a second call harmless.
    forwardPlan = inversePlan = nullptr;
    F::release (samples); F::release (bins_);
    samples = nullptr;
    bins_ = nullptr;
}

template <typename Sample>
void RealFft<Sample>::forward() noexcept
{
    // The plan is tied to the addresses of this object's buffers, so they must stay where they are
    // while it exists.
    Fftw<Sample>::run (static_cast<typename Fftw<Sample>::Plan> (forwardPlan));
}

template <typename Sample>
void RealFft<Sample>::inverse() noexcept
{
    Fftw<Sample>::run (static_cast<typename Fftw<Sample>::Plan> (inversePlan));
}

// The header declares these two instantiations extern, and the member bodies are visible only
// here; a further sample type needs a line here and an Fftw specialisation.
template class RealFft<float>;
template class RealFft<double>;
