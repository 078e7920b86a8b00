/*
 * Removes a note's modelled partials from its recording and keeps what is left of the attack.
 * modeles turns the profile into decaying sines, soustrairePartiels subtracts them sample by
 * sample, and residuAttaque does so on a copy, then pulls down what remains near the partial
 * frequencies in overlapping FFT frames. The models must keep the profile's order, because
 * residuAttaque reads partial i at index i - 1. A raised stop flag leaves the subtraction
 * part-done and, when seen at a frame, makes the residual empty.
 */
#include "engines/dna/DNAResidualExtractor.h"
#include "core/dsp/DNAFFT.h"
#include "engines/dna/DNAPartialTracker.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

std::vector<DNAResidualExtractor::Partiel> DNAResidualExtractor::modeles (const DNAProfile& pr)
{
    std::vector<Partiel> out;
    // A partial without a measured decay borrows the one before it in the list, itself possibly
    // borrowed; 1 s applies until one is measured.
    float previousT60 = 1.0f;
    for (const auto& p : pr.partials)
    {
        Partiel m;
        m.hz = p.hz;
        // The level comes from ampDb (-20 dB gives 0.1); amp only tells whether the partial is
        // present.
        m.amp = p.amp > 0.0f ? std::pow (10.0f, p.ampDb / 20.0f) : 0.0f;
        m.t60S = p.hasT60 ? p.t60Ms / 1000.0f : previousT60;
        previousT60 = m.t60S;
        m.phaseRad = p.phase;
        m.amp2 = p.secondAmp > 0.0f ? std::pow (10.0f, p.secondDb / 20.0f) : 0.0f;
        m.t60S2 = p.secondT60Ms / 1000.0f;
        m.phaseRad2 = p.secondPhase;
        m.hz2 = p.hz * std::pow (2.0f, p.secondCents / 1200.0f);
        out.push_back (m);
    }
    return out;
}

void DNAResidualExtractor::soustrairePartiels (std::vector<float>& x, double sr, int start, int end, const std::vector<Partiel>& ps,
                                               const std::atomic<bool>* stop)
{
    end = std::min (end, (int) x.size());
    start = std::max (start, 0);
    if (start >= end || ! (sr > 0.0))
        return;
    for (const auto& p : ps)
    {
        if (stop != nullptr && stop->load (std::memory_order_relaxed))
            return;
        if (! (p.amp > 0.0f && p.hz > 0.0f && p.hz < 0.45 * sr))
            continue;
        // 6.9078 is ln 1000, so the sine falls 60 dB in t60S seconds: 1 s at 48 kHz gives about
        // 0.999856 per sample. The 5 ms floor prevents a division by zero.
        const double d = std::exp (-6.9078 / (std::max ((double) p.t60S, 0.005) * sr));
        const double d2 = p.amp2 > 0.0f ? std::exp (-6.9078 / (std::max ((double) p.t60S2, 0.005) * sr)) : 0.0;
        const double w1 = 2.0 * pi * p.hz / sr, w2 = 2.0 * pi * p.hz2 / sr;
        double a = p.amp, a2 = p.amp2;
        for (int m = 0; m < end - start; ++m)
        {
            // m counts from start, so the phases and amplitudes must be those at that sample.
            double v = a * std::sin (w1 * m + p.phaseRad);
            if (a2 > 0.0)
                v += a2 * std::sin (w2 * m + p.phaseRad2);
            x[(size_t) (start + m)] -= (float) v;
            a *= d;
            a2 *= d2;
        }
    }
}

std::vector<float> DNAResidualExtractor::residuAttaque (const DNAProfile& pr, const std::vector<float>& samples,
                                                        const std::vector<Partiel>& models, const std::atomic<bool>* stop)
{
    const double sr = pr.sampleRate;
    const int A = (int) (0.4 * sr), onset = pr.onsetSample, count = (int) samples.size();
    if (A <= 0 || onset < 0 || onset >= count)
        return {};
    auto copy = samples;
    // The last frame begins before onset + A but reads up to n samples further, so the subtraction
    // must run past the attack as well.
    soustrairePartiels (copy, sr, pr.stringStartSample, (int) std::min ((long long) onset + A + 8192, (long long) count), models, stop);

    // At 48 kHz the 7 bins masked per partial span about 164 Hz with 2048 points, which would
    // leave no gap between the partials of a 100 Hz note; 4096 points bring that to 82 Hz.
    DNAFFT fft (pr.f0Hz < 150.0f ? 12 : 11);
    const int n = fft.size(), half = n / 2, hop = n / 4;
    const double binHz = sr / n;
    std::vector<double> w ((size_t) n);
    for (int m = 0; m < n; ++m)
        w[(size_t) m] = 0.5 - 0.5 * std::cos (2.0 * pi * m / n);

    std::vector<char> mask ((size_t) half + 1, 0);
    const double f0 = pr.f0Hz, B = pr.inharmonicityB;
    for (int i = 1; i <= 200; ++i)
    {
        // Partials without a usable model are placed by the stiff-string formula, so their bins
        // are masked too.
        const double fi = (size_t) i <= models.size() && models[(size_t) i - 1].hz > 0.0f ? (double) models[(size_t) i - 1].hz
                                                                                             : i * f0 * std::sqrt (1.0 + B * i * i);
        if (fi >= 0.45 * sr)
            break;
        const long L = std::lround (fi / binHz);
        for (long b = std::max (L, 3L) - 3; b <= std::min<long> (L + 3, half); ++b)
            if (b >= 0) mask[(size_t) b] = 1;
    }

    std::vector<double> acc ((size_t) (A + 2 * n), 0.0), weight ((size_t) (A + 2 * n), 0.0), frame ((size_t) n), mags ((size_t) half + 1), scratch;
    std::vector<std::complex<double>> X ((size_t) n);
    // acc[0] stands for sample onset - n, hence the n + i when reading back.
    const int origin = onset - n;
    for (int j = 0;; ++j)
    {
        const int s = onset - n + j * hop;
        if (s >= onset + A)
            break;
        if (stop != nullptr && stop->load (std::memory_order_relaxed))
            return {};
        for (int m = 0; m < n; ++m)
        {
            const int i = s + m;
            frame[(size_t) m] = i >= 0 && i < count ? copy[(size_t) i] * w[(size_t) m] : 0.0;
        }
        fft.transformer (frame.data());
        std::copy (fft.work().begin(), fft.work().end(), X.begin());
        for (int k = 0; k <= half; ++k)
            mags[(size_t) k] = std::abs (X[(size_t) k]);
        for (int k = 1; k <= half - 1; ++k)
        {
            if (! mask[(size_t) k])
                continue;
            scratch.clear();
            for (int i = std::max (k, 9) - 8; i <= std::min (k + 8, half - 1); ++i)
                if (! mask[(size_t) i]) scratch.push_back (mags[(size_t) i]);
            // The median of the unmasked bins within 8 of k is the local noise level. Scaling to
            // it keeps the phase, and a bin with no unmasked neighbour becomes 0.
            const double med = scratch.empty() ? 0.0 : DNAPartialTracker::median (scratch);
            if (mags[(size_t) k] > med)
                X[(size_t) k] *= med / std::max (mags[(size_t) k], 1e-20);
        }
        for (int k = 1; k <= half - 1; ++k)
            X[(size_t) (n - k)] = std::conj (X[(size_t) k]);
        // Conjugating, transforming forward and dividing the real part by n gives the inverse FFT.
        for (auto& v : X)
            v = std::conj (v);
        fft.transformer (X.data());
        for (int m = 0; m < n; ++m)
        {
            const double y = fft.work()[(size_t) m].real() / n;
            const size_t at = (size_t) (s + m - origin);
            if (at < acc.size())
            {
                acc[at] += y * w[(size_t) m];
                weight[at] += w[(size_t) m] * w[(size_t) m];
            }
        }
    }
    std::vector<float> out ((size_t) A);
    for (int i = 0; i < A; ++i)
    {
        // Dividing by the summed squared windows undoes the windowing before and after the FFT.
        const double wt = weight[(size_t) (n + i)];
        out[(size_t) i] = wt > 1e-6 ? (float) (acc[(size_t) (n + i)] / wt) : 0.0f;
    }
    const int F = std::min ((int) (0.03 * sr), A / 2);
    // The factor is 0 at j = 0, so the last sample ends on silence.
    for (int j = 0; j < F; ++j)
        out[(size_t) (A - 1 - j)] *= (float) (0.5 - 0.5 * std::cos (pi * j / F));
    return out;
}
