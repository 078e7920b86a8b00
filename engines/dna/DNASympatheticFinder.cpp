/*
 * Finds the resonances a note excites in other strings by comparing two stretches of its sound
 * once its own partials are removed. chercher subtracts the partials from a copy of the recording
 * and takes one spectrum of an early stretch and one of a later stretch through spectre. A peak of
 * the early spectrum must rise over its surroundings, measured by localFloor, and must still be
 * there in the later one. The drop in level between the two stretches then gives its decay.
 */
#include "engines/dna/DNASympatheticFinder.h"
#include "engines/dna/DNABodyModeFinder.h"
#include "core/dsp/DNAFFT.h"
#include "engines/dna/DNAPartialTracker.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** Median of S around f over a third of an octave each way, without the bins near f itself. */
float localFloor (const std::vector<float>& S, double beta, double f)
{
    const int last = (int) S.size() - 1;
    const int lo = std::max (1, (int) (f * 0.7937005259840998 / beta)), hi = std::min (last, (int) (f * 1.2599210498948732 / beta));
    // The guard leaves out 4 Hz on each side of f, so the peak being judged does not raise its own
    // floor.
    const long centre = std::lround (f / beta), guard = (long) std::ceil (4.0 / beta);
    std::vector<float> v;
    for (int b = lo; b <= hi; ++b)
        if (std::abs (b - centre) > guard) v.push_back (S[(size_t) b]);
    return v.empty() ? -1000.0f : DNAPartialTracker::median (v);
}
} // namespace

std::vector<float> DNASympatheticFinder::spectre (const float* x, int len, double sr, double& binHz)
{
    int order = 1;
    while ((1 << order) < 2 * len)
        ++order;
    DNAFFT fft (order);
    const int size = fft.size();
    std::vector<double> frame ((size_t) size, 0.0);
    double sumW = 0.0;
    for (int j = 0; j < len; ++j)
    {
        const double a = len > 1 ? 2.0 * pi * j / (len - 1) : 0.0;
        const double w = 0.35875 - 0.48829 * std::cos (a) + 0.14128 * std::cos (2.0 * a) - 0.01168 * std::cos (3.0 * a);
        sumW += w;
        frame[(size_t) j] = x[j] * w;
    }
    fft.transformer (frame.data());
    std::vector<float> S ((size_t) size / 2 + 1);
    // Doubling and dividing by the window's sum makes a sine of amplitude 1 read about 0 dB
    // whatever the length, so levels from stretches of different lengths can be compared. The
    // 1e-12 limit stops silence at -240 dB instead of minus infinity.
    for (int k = 0; k <= size / 2; ++k)
        S[(size_t) k] = (float) (20.0 * std::log10 (std::max (2.0 * std::abs (fft.work()[(size_t) k]) / sumW, 1e-12)));
    binHz = sr / size;
    return S;
}

std::vector<DNAProfile::Sympathique> DNASympatheticFinder::chercher (const std::vector<float>& samples, double sr, int onset, int stringStart,
                                                                   const std::vector<DNAResidualExtractor::Partiel>& models, float L,
                                                                   const std::atomic<bool>* stop)
{
    std::vector<Ligne> found;
    const int end = (int) std::min<long long> ((long long) onset + (long long) (2.5 * sr), (long long) samples.size());
    if ((long long) end - onset < (long long) sr)
        return found;
    std::vector<float> copy (samples.begin(), samples.begin() + end);
    DNAResidualExtractor::soustrairePartiels (copy, sr, stringStart, end, models, stop);
    const int A = (int) (0.4 * sr);
    const int mid = (int) std::min ((long long) onset + (long long) (1.2 * sr), (long long) end);
    // The later stretch begins 1.2 s after the onset and needs 0.4 s of its own, so a result needs
    // at least 1.6 s of sound after the onset.
    if (end - mid < A || (stop != nullptr && stop->load (std::memory_order_relaxed)))
        return found;

    double bA = 0, bB = 0;
    const auto SA = spectre (copy.data() + onset + A, mid - onset - A, sr, bA);
    const auto SB = spectre (copy.data() + mid, end - mid, sr, bB);
    const int lastA = (int) SA.size() - 1, lastB = (int) SB.size() - 1;
    const int h = std::max (3, (int) std::ceil (2.0 / bA));
    // Keeping b at least h bins from both ends lets the neighbour test below read b - h to b + h
    // without leaving SA.
    const int lo = std::max ((int) (40.0 / bA), h), hi = std::min (lastA - h, (int) (1000.0 / bA));
    // Each level is dated at the middle of its stretch: with the full 2.5 s these are 0.8 s and
    // 1.85 s after the onset, so dt is 1.05 s.
    const double tA = ((onset + A + mid) / 2.0 - onset) / sr;
    const double dt = ((end + mid) / 2.0 - onset) / sr - tA;
    for (int b = lo; b <= hi; ++b)
    {
        const double f = b * bA;
        if (std::any_of (models.begin(), models.end(), [f] (const auto& m) { return m.hz > 0.0f && std::abs (m.hz - f) <= 12.0; }))
            continue;
        bool isMax = true;
        // The comparison is strict, so two equal bins at the top of a peak rule each other out.
        for (int i = b - h; i <= b + h && isMax; ++i)
            if (i != b && ! (SA[(size_t) b] > SA[(size_t) i])) isMax = false;
        if (! isMax)
            continue;
        const float prominence = SA[(size_t) b] - localFloor (SA, bA, f);
        if (prominence < 10.0f || SA[(size_t) b] < L - 60.0f)
            continue;
        // The two spectra can have different bin widths, so the peak is looked up again by
        // frequency, within about 1.5 Hz.
        const long c = std::lround (f / bB);
        const long w = std::max (1L, (long) std::ceil (1.5 / bB));
        float peakB = -1000.0f;
        for (long i = std::max (0L, c - w); i <= std::min<long> (c + w, lastB); ++i)
            peakB = std::max (peakB, SB[(size_t) i]);
        if (peakB - localFloor (SB, bB, f) < 6.0f)
            continue;
        const float p = DNABodyModeFinder::parabole (SA[(size_t) b - 1], SA[(size_t) b], SA[(size_t) b + 1]);
        const float level = SA[(size_t) b] - 0.25f * (SA[(size_t) b - 1] - SA[(size_t) b + 1]) * p;
        // The slope is in dB per second: -12 gives 5.0, while -7.5 or anything flatter, a rise
        // included, gives the ceiling of 8.0.
        const double slope = (peakB - level) / dt;
        found.push_back ({ (float) (bA * (b + p)), level, (float) tA, slope < -7.5 ? (float) (-60.0 / slope) : 8.0f, prominence });
    }
    // The cut to six must come between the two sorts: it keeps the most prominent peaks, where
    // cutting after the sort by frequency would keep the lowest ones.
    std::stable_sort (found.begin(), found.end(), [] (const auto& a, const auto& b) { return a.prominenceDb > b.prominenceDb; });
    if (found.size() > 6)
        found.resize (6);
    std::stable_sort (found.begin(), found.end(), [] (const auto& a, const auto& b) { return a.hz < b.hz; });
    return found;
}
