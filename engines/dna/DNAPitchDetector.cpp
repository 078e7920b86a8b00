/*
 * Finds the pitch of one recorded note, or of two notes played one after the other. The two-note
 * search picks two attacks from the level curve and passes the samples from each to the
 * single-note measure. That measure takes a short slice after the onset, estimates a period from
 * it, corrects octave errors on its spectrum and lets the analyzer refine the result. Too short a
 * slice or too low a confidence ends the chain before the note is marked clear, and one unclear
 * note empties the two-note result.
 */
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNAAnalyzer.h"
#include "core/dsp/DNAFFT.h"
#include <algorithm>
#include <cmath>
#include <vector>

std::pair<float, float> DNAPitchDetector::detecter (const float* x, int n, double sr)
{
    if (x == nullptr || n <= 0 || ! (sr > 0.0))
        return { 0.0f, 0.0f };
    const int f = (int) std::floor (sr / 4000.0);
    const int tauMin = f >= 3 ? f : 2;
    // Lags cover about 4000 Hz down to 30 Hz: 12 to 1600 at 48000 Hz. A short input caps the lag
    // at n / 2, so 2000 samples reach down only to 48 Hz.
    const int tauMax = std::min ((int) std::ceil (sr / 30.0), n / 2);
    const int W = n - tauMax;
    if (W < tauMax || tauMax <= tauMin + 2)
        return { 0.0f, 0.0f };

    // One lag beyond tauMax is computed, because the parabola below reads best + 1 even when best
    // is tauMax.
    std::vector<double> d ((size_t) tauMax + 2, 0.0), dn ((size_t) tauMax + 2, 1.0);
    for (int tau = 1; tau <= tauMax + 1; ++tau)
    {
        // The last lag has one term fewer: x[n] lies past the samples given.
        const int terms = std::min (W, n - tau);
        double sum = 0.0;
        for (int i = 0; i < terms; ++i)
        {
            const double diff = (double) x[i] - (double) x[i + tau];
            sum += diff * diff;
        }
        d[(size_t) tau] = sum;
    }
    double running = 0.0;
    for (int tau = 1; tau <= tauMax + 1; ++tau)
    {
        running += d[(size_t) tau];
        // Dividing by the mean of the differences so far keeps very short lags, whose raw
        // difference is small, from looking like a period. Silence gives 1 throughout, hence
        // confidence 0.
        dn[(size_t) tau] = running > 0.0 ? d[(size_t) tau] * tau / running : 1.0;
    }

    int best = -1;
    for (int tau = tauMin; tau <= tauMax; ++tau)
        if (dn[(size_t) tau] < 0.15)
        {
            // Takes the first dip under 0.15 and follows it to its bottom. The deepest dip overall
            // could be a multiple of the period, which would read an octave or more too low.
            while (tau < tauMax && dn[(size_t) tau] > dn[(size_t) tau + 1])
                ++tau;
            best = tau;
            break;
        }
    if (best < 0)
    {
        // No lag passed the threshold, so the lowest value is used; the confidence is then at most
        // 0.85.
        best = tauMin;
        for (int tau = tauMin + 1; tau <= tauMax; ++tau)
            if (dn[(size_t) tau] < dn[(size_t) best]) best = tau;
    }

    double refined = best;
    if (best >= 2 && best <= tauMax)
    {
        const double a = dn[(size_t) best - 1], b = dn[(size_t) best], c = dn[(size_t) best + 1];
        const double g = a - 2.0 * b + c;
        // For 0.2, 0.1 and 0.12 around lag 100, g is 0.12 and the minimum moves to 100.33, or
        // 478.4 Hz at 48000 Hz.
        if (g > 0.0)
            refined = best + (a - c) / (2.0 * g);
    }
    return { (float) (sr / refined), (float) std::clamp (1.0 - dn[(size_t) best], 0.0, 1.0) };
}

float DNAPitchDetector::corrigerOctave (const float* x, int n, double sr, float f)
{
    if (x == nullptr || n < 1024 || ! (f > 0.0f) || ! (sr > 0.0))
        return f;
    int order = 10;
    // The transform has 1024 to 65536 points: 9120 samples take 16384, padded with zeros, and
    // input beyond 65536 is not read.
    while ((1 << order) < n && order < 16)
        ++order;
    const int N = 1 << order;
    const int M = std::min (N, n);
    std::vector<double> frame ((size_t) N, 0.0);
    const double pi = 3.14159265358979323846;
    for (int j = 0; j < M; ++j)
        frame[(size_t) j] = x[j] * (0.5 - 0.5 * std::cos (2.0 * pi * j / M));
    DNAFFT fft (order);
    fft.transformer (frame.data());
    std::vector<double> db ((size_t) N / 2 + 1);
    for (int k = 0; k <= N / 2; ++k)
        db[(size_t) k] = 20.0 * std::log10 (std::max (std::abs (fft.work()[(size_t) k]), 1e-12));
    auto sorted = db;
    // The N / 2 + 1 bins have their middle at index N / 4; a copy is reordered so db stays in bin
    // order.
    std::nth_element (sorted.begin(), sorted.begin() + N / 4, sorted.end());
    const double median = sorted[(size_t) N / 4];
    const double D = sr / N, limit = 0.45 * sr;

    const auto prominence = [&] (double g)
    {
        // Looks 3 percent to either side of g, which tolerates a slightly wrong f and stretched
        // partials.
        const int lo = std::max ((int) std::floor (0.97 * g / D), 1);
        const int hi = std::min ((int) std::floor (1.03 * g / D) + 1, N / 2);
        if (hi < lo) return 0.0;
        double top = db[(size_t) lo];
        for (int k = lo + 1; k <= hi; ++k) top = std::max (top, db[(size_t) k]);
        return std::max (top - median, 0.0);
    };
    // Mean prominence of the multiples k x base for k in {first, first + 2, ...} below the limit.
    const auto mean = [&] (double base, int first)
    {
        double sum = 0.0;
        int count = 0;
        for (int k = first; k <= 12; k += 2)
            if (k * base < limit) { sum += prominence (k * base); ++count; }
        return count > 0 ? sum / count : 0.0;
    };

    // The means are levels in dB: "half as strong" is 6.02 dB below, "0.3 as strong" 10.46 dB below.
    for (int corrections = 0; corrections < 2;)
    {
        // If f is 220 but the string sounds at 110, the odd multiples of 110 (110, 330, 550) stand
        // out nearly as much as the even ones, and f is halved. The limit of two corrections also
        // ends any alternation between halving and doubling.
        if (f / 2.0f > 30.0f)
        {
            const double odd = mean (f / 2.0, 1), even = mean (f / 2.0, 2);
            if (odd > 10.0 && odd >= even - 6.02)
            {
                f /= 2.0f;
                ++corrections;
                continue;
            }
        }
        const double odd = mean (f, 1), even = mean (f, 2);
        // The opposite case: if f is 110 for a note at 220, the odd multiples 110 and 330 are weak
        // beside 220 and 440, and f is doubled.
        if (odd < even - 10.46)
        {
            f *= 2.0f;
            ++corrections;
            continue;
        }
        break;
    }
    return f;
}

DNAPitchDetector::Note DNAPitchDetector::noteDe (const std::vector<float>& x, double sr)
{
    Note out;
    const int frames = (int) x.size();
    if (frames == 0 || ! (sr > 0.0))
        return out;
    const int onset = DNAAnalyzer::debut (x, sr);
    // Skips the first 60 ms, where the attack blurs the period, then takes up to 190 ms. At 48000
    // Hz that is 9120 samples, and fewer than 2880 are refused.
    const int start = onset + (int) std::floor (0.06 * sr);
    const int length = std::min ((int) std::floor (0.19 * sr), frames - start);
    if (length < (int) std::floor (0.06 * sr))
        return out;
    const auto [hz, confidence] = detecter (x.data() + start, length, sr);
    out.confidence = confidence;
    if (! (hz > 0.0f) || confidence < 0.5f)
        return out;
    out.hz = corrigerOctave (x.data() + start, length, sr, hz);
    // YIN over 190 ms only starts the measure: the analysis tracks the partials over the ring and
    // fits the string's f0, and the importer and the pitch tool report that same value.
    if (const float f0 = DNAAnalyzer::hauteur (x, sr, out.hz); f0 > 0.0f)
        out.hz = f0;
    // 196 Hz is 14 semitones below 440, so it becomes note 55.
    out.note = (int) std::clamp (std::nearbyint (12.0 * std::log2 (out.hz / 440.0) + 69.0), 0.0, 127.0);
    out.clear = true;
    return out;
}

std::vector<DNAPitchDetector::Onset> DNAPitchDetector::twoNotes (const std::vector<float>& x, double sr)
{
    const int n = (int) x.size();
    const int hop = (int) std::floor (0.01 * sr), fenetre = 2 * hop;
    if (! (sr > 0.0) || hop < 1 || n < fenetre)
        return {};
    std::vector<float> niveau;
    for (int d = 0; d + fenetre <= n; d += hop)
    {
        double e = 0.0;
        // A NaN or infinite sample counts as silence; it would otherwise spoil the level of its
        // frame.
        for (int i = d; i < d + fenetre; ++i)
            e += std::isfinite (x[(size_t) i]) ? (double) x[(size_t) i] * x[(size_t) i] : 0.0;
        niveau.push_back ((float) (10.0 * std::log10 (e / fenetre + 1e-12)));
    }
    const int F = (int) niveau.size();
    const float plafond = *std::max_element (niveau.begin(), niveau.end());
    // The rise of each frame over the quietest of the three before it (silence before the start).
    std::vector<float> montee ((size_t) F, 0.0f);
    for (int f = 0; f < F; ++f)
    {
        float avant = -120.0f;
        if (f > 0)
        {
            avant = niveau[(size_t) f - 1];
            for (int k = std::max (0, f - 3); k < f; ++k)
                avant = std::min (avant, niveau[(size_t) k]);
        }
        // A frame over 40 dB below the loudest counts as no rise, so noise starting out of silence
        // is not taken for an attack.
        montee[(size_t) f] = niveau[(size_t) f] >= plafond - 40.0f ? niveau[(size_t) f] - avant : 0.0f;
    }
    std::vector<Onset> attaques;
    for (int f = 0; f < F; ++f)
    {
        if (montee[(size_t) f] < 6.0f)
            continue;
        bool sommet = true;
        // Keeps only the steepest rise within 5 frames (50 ms) on either side; among equal rises
        // the earliest wins, so one attack yields one onset.
        for (int k = std::max (0, f - 5); k <= std::min (F - 1, f + 5) && sommet; ++k)
            sommet = k == f || montee[(size_t) k] < montee[(size_t) f] || (montee[(size_t) k] == montee[(size_t) f] && k > f);
        if (! sommet)
            continue;
        Onset a;
        a.sample = f * hop;
        for (int i = a.sample; i < std::min (n, a.sample + (int) (0.1 * sr)); ++i)
            if (std::isfinite (x[(size_t) i]))
                a.peak = std::max (a.peak, std::abs (x[(size_t) i]));
        attaques.push_back (a);
    }
    // Loudest first, so the second pick is the loudest attack at least 150 ms away from the first.
    std::stable_sort (attaques.begin(), attaques.end(), [] (const auto& a, const auto& b) { return a.peak > b.peak; });
    std::vector<Onset> deux;
    for (const auto& a : attaques)
    {
        if (! deux.empty() && std::abs (a.sample - deux.front().sample) < (int) (0.15 * sr))
            continue;
        deux.push_back (a);
        if (deux.size() == 2)
            break;
    }
    if (deux.size() < 2)
        return {};
    // Back in time order, which the slicing needs: the first note ends where the second begins.
    std::sort (deux.begin(), deux.end(), [] (const auto& a, const auto& b) { return a.sample < b.sample; });
    for (size_t k = 0; k < 2; ++k)
    {
        const int fin = k == 0 ? deux[1].sample : n;
        deux[k].note = noteDe (std::vector<float> (x.begin() + deux[k].sample, x.begin() + fin), sr);
        if (! deux[k].note.clear)
            return {};
    }
    // Two attacks with the same note number are not reported as two notes.
    if (deux[0].note.note == deux[1].note.note)
        return {};
    return deux;
}
