/*
 * Turns the tracked levels of a note's partials into decay figures, written straight into the
 * profile. mesurer takes the partials one by one: it decides whether a partial is present, fits a
 * line through its levels with droite, then asks DNADoubleVibration whether two vibrations explain
 * the envelope better. The relative amplitudes need the loudest partial, so they are set in a
 * second pass. phases must run after mesurer, because it chooses its partials by the amplitudes
 * left there.
 */
#include "engines/dna/DNADecayMeasures.h"
#include "engines/dna/DNADoubleVibration.h"
#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

// Least squares of level = a + slope * t, with r2 the squared correlation. The -0.5 dB/s limit
// turns down a T60 of 120 s or longer; a and slope stay untouched when the points are too few or
// too close in time.
bool DNADecayMeasures::droite (const std::vector<double>& t, const std::vector<double>& v, double& a, double& slope, double& r2)
{
    r2 = 0.0;
    const size_t N = t.size();
    if (N < 10 || t.back() - t.front() < 0.2)
        return false;
    double st = 0, sv = 0, stt = 0, svv = 0, stv = 0;
    for (size_t i = 0; i < N; ++i)
    {
        st += t[i]; sv += v[i]; stt += t[i] * t[i]; svv += v[i] * v[i]; stv += t[i] * v[i];
    }
    const double n = (double) N;
    const double dt = n * stt - st * st, dv = n * svv - sv * sv, cov = n * stv - st * sv;
    r2 = dt * dv > 0.0 ? cov * cov / (dt * dv) : 0.0;
    if (dt <= 0.0)
        return false;
    slope = cov / dt;
    a = (sv - slope * st) / n;
    return slope < -0.5;
}

void DNADecayMeasures::mesurer (DNAProfile& pr, const std::vector<float>& x, const DNAPartialTracker::Suivi& tr,
                                const std::vector<float>& medians, float f0, float B, const std::atomic<bool>* stop)
{
    const int K = tr.trackedPartials, F = tr.frames, onset = pr.onsetSample;
    const double sr = pr.sampleRate;
    pr.partials.assign ((size_t) K, {});
    int twice = 0;
    for (int k = 1; k <= K; ++k)
    {
        auto& p = pr.partials[(size_t) k - 1];
        p.n = k;
        const float med = (size_t) k - 1 < medians.size() ? medians[(size_t) k - 1] : std::nanf ("");
        // A partial without a median falls back on the stiff-string law k f0 sqrt(1 + B k²).
        const double f = ! std::isnan (med) ? (double) med : k * (double) f0 * std::sqrt (std::max (0.0, 1.0 + (double) B * k * k));
        p.hz = (float) f;
        // Continues instead of leaving the loop, so that a stopped run still gives the remaining
        // partials their number and frequency.
        if (stop != nullptr && stop->load (std::memory_order_relaxed))
            continue;
        const auto at = [&] (int i) { return (size_t) i * (size_t) K + (size_t) (k - 1); };

        // Presence within the first 0.3 s; the peak within the first 0.15 s.
        int best = -1;
        bool present = false;
        for (int i = 0; i < F; ++i)
        {
            const float tau = tr.temps (i, onset);
            if (tau < 0.0f) continue;
            if (tau > 0.3f) break;
            const float level = tr.trackDb[at (i)];
            if (std::isnan (level)) continue;
            if (tau <= 0.15f && (best < 0 || level > tr.trackDb[at (best)]))
                best = i;
            if (level > tr.localFloorDb[at (i)] + 10.0f)
                present = true;
        }
        if (! present || best < 0)
            continue;
        const double peak = tr.trackDb[at (best)];
        p.ampDb = (float) peak;

        // Decay points from the first frame wholly after the onset.
        std::vector<double> ts, vs;
        int misses = 0;
        // Centre of a frame that starts exactly at the onset. An earlier centre would mix in sound
        // from before the attack and bend the line; a 4096-point frame at 48 kHz starts counting
        // 42.7 ms after the onset.
        const double firstCentre = onset / sr + 0.5 * tr.fftSize / sr;
        // Four misses in a row end the decay, and one good frame resets the count. Misses before
        // the first point are not counted, so a late start does not end the search.
        for (int i = 0; i < F && misses < 4; ++i)
        {
            const double centre = (double) (i * tr.hop + tr.firstFrameStart + tr.fftSize / 2) / sr;
            if (centre < firstCentre) continue;
            const float level = tr.trackDb[at (i)];
            const bool miss = std::isnan (level) || level < tr.localFloorDb[at (i)] + 10.0f || (! vs.empty() && level < vs.front() - 50.0);
            if (miss)
            {
                if (! vs.empty()) ++misses;
                continue;
            }
            ts.push_back (centre);
            vs.push_back (level);
            misses = 0;
        }
        double a = 0, slope = 0, r2 = 0;
        const bool decays = droite (ts, vs, a, slope, r2);
        p.t60R2 = (float) r2;
        if (! decays)
            continue;
        // A slope of -20 dB/s gives 3000 ms.
        p.t60Ms = (float) (-60.0 / slope * 1000.0);
        // The point times count from the start of the file, so the line is read at onset / sr. The
        // cap at 3 dB over the measured peak holds back a steep line extrapolated too high.
        p.ampDb = (float) std::min (peak + 3.0, a + slope * onset / sr);
        p.hasT60 = true;

        // Envelope series and the two-vibration search.
        int N = (int) std::lround (3.0 * sr / std::max ((double) f0, 20.0));
        N = N < 64 ? 64 : std::min (N, (int) (0.06 * sr));
        // 0.83 of the T60 is a drop of about 50 dB. The start waits at least half a window, so
        // that the first window does not reach back before the string start.
        const double tEnd = std::min ({ (double) (pr.sampleCount - N - pr.stringStartSample) / sr, 6.0, 0.83 * p.t60Ms / 1000.0 });
        const double tStart = std::max (N / (2.0 * sr), 0.02);
        if (f >= 0.45 * sr || f <= 0.0 || tEnd - tStart < 0.3)
            continue;
        const auto r = DNADoubleVibration::mesurer (x, sr, pr.stringStartSample, f, f0, N, tStart, tEnd, stop);
        if (r.deux && 20.0 * std::log10 (r.second.amplitude) < peak + 6.0)
        {
            p.hz = (float) (f + r.main.offsetHz);
            p.ampDb = (float) (20.0 * std::log10 (r.main.amplitude));
            p.t60Ms = (float) (r.main.t60S * 1000.0);
            p.phase = (float) r.main.phaseRad;
            p.secondDb = (float) (20.0 * std::log10 (r.second.amplitude));
            p.secondT60Ms = (float) (r.second.t60S * 1000.0);
            p.secondPhase = (float) r.second.phaseRad;
            // Both offsets are relative to f, and p.hz already includes the main one, hence the
            // subtraction. A second vibration at 441 Hz beside a main one at 440 Hz gives 3.9
            // cents.
            p.secondCents = (float) (1200.0 * std::log2 ((p.hz - r.main.offsetHz + r.second.offsetHz) / p.hz));
            ++twice;
        }
    }

    pr.levelDb = -1000.0f;
    for (const auto& p : pr.partials)
        pr.levelDb = std::max (pr.levelDb, p.ampDb);
    int absent = 0, noT60 = 0;
    for (auto& p : pr.partials)
    {
        // More than 70 dB under the loudest partial counts as absent. The others get an amplitude
        // relative to it: the loudest is 1, one 20 dB lower is 0.1.
        if (p.ampDb <= -199.0f || p.ampDb < pr.levelDb - 70.0f)
        {
            p.hasT60 = false;
            p.ampDb = -200.0f;
            p.t60Ms = 0.0f;
            p.amp = 0.0f;
        }
        else
        {
            p.amp = std::pow (10.0f, (p.ampDb - pr.levelDb) / 20.0f);
            if (p.secondDb > -199.0f)
                p.secondAmp = std::pow (10.0f, (p.secondDb - pr.levelDb) / 20.0f);
        }
        if (p.amp <= 0.0f) ++absent;
        else if (! p.hasT60) ++noT60;
    }
    if (absent > 0)
        pr.noter (juce::String (absent) + " of " + juce::String (K) + " partials are absent (under the noise, or at a node of the pluck).");
    if (noT60 > 0)
        pr.noter (juce::String (noT60) + " partials decay too little or too briefly to measure their T60.");
    if (twice > 0)
        pr.noter (juce::String (twice) + " partials vibrate twice (a fast drop or a beat): both vibrations are kept.");
}

void DNADecayMeasures::phases (DNAProfile& pr, const std::vector<float>& x)
{
    const int after = pr.sampleCount - pr.stringStartSample;
    if (after <= 255 || ! (pr.sampleRate > 0.0))
        return;
    const int L = std::min (after, 2048);
    for (auto& p : pr.partials)
    {
        // Partials with two vibrations keep the phases of their joint fit.
        if (! (p.amp > 0.0f) || p.secondAmp > 0.0f)
            continue;
        const double w = 2.0 * pi * p.hz / pr.sampleRate;
        std::complex<double> C = 0.0;
        for (int m = 0; m < L; ++m)
        {
            const double win = 0.5 - 0.5 * std::cos (2.0 * pi * m / L);
            C += win * (double) x[(size_t) (pr.stringStartSample + m)] * std::polar (1.0, -w * m);
        }
        // Correlating sin(w m + phase) with e^(-j w m) gives an angle of phase - pi/2, so pi/2 is
        // added back and the sum wrapped to -pi .. pi.
        p.phase = (float) std::remainder (std::arg (C) + pi / 2.0, 2.0 * pi);
    }
}
