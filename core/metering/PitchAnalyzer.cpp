/*
 * Mixes stereo input to mono in a ring, then correlates the newest frame with itself at lags
 * around a note's period and turns the best lag into cents. The audio thread publishes samples
 * through writeIndex and announces a frame's worth through ready. runAnalysis consumes that flag,
 * so calls in between return at once and keep the last result.
 */
#include "core/metering/PitchAnalyzer.h"
#include <algorithm>
#include <cmath>
#include <vector>

PitchAnalyzer::PitchAnalyzer()
{
    for (auto& s : ring) s.store (0.0f, std::memory_order_relaxed);
}

void PitchAnalyzer::prepareToPlay (double rate) noexcept
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    for (auto& s : ring) s.store (0.0f, std::memory_order_relaxed);
    writeIndex.store (0);
    written = 0;
    ready.store (false);
}

void PitchAnalyzer::pushBlock (const float* left, const float* right, int n) noexcept
{
    if (left == nullptr || n <= 0) return;
    if (right == nullptr) right = left;
    int w = writeIndex.load (std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        ring[(size_t) w].store (0.5f * (left[i] + right[i]), std::memory_order_relaxed);
        w = (w + 1) & (ringSize - 1);
    }
    // The release pairs with the acquire in runAnalysis, making the samples stored before this
    // index visible there.
    writeIndex.store (w, std::memory_order_release);
    written += n;
    if (written > frameSize - 1)
    {
        written = 0;
        ready.store (true, std::memory_order_release);
    }
}

void PitchAnalyzer::runAnalysis (int midiNote)
{
    if (! ready.exchange (false, std::memory_order_acq_rel))
        return;

    std::vector<float> x ((size_t) frameSize);
    const int end = writeIndex.load (std::memory_order_acquire);
    // Adding ringSize keeps the index from going negative before the mask: with end 100, the frame
    // starts at slot 2148.
    for (int i = 0; i < frameSize; ++i)
        x[(size_t) i] = ring[(size_t) ((end - frameSize + i + ringSize) & (ringSize - 1))].load (std::memory_order_relaxed);

    double sumSquares = 0.0;
    for (float v : x) sumSquares += (double) v * v;
    const double rms = std::sqrt (sumSquares / frameSize);
    // The negated comparison also rejects a NaN level.
    if (midiNote < 0 || ! (rms >= 0.0005))
    {
        valid.store (false);
        return;
    }

    const double f = 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
    const int period = (int) std::lround (sampleRate / f);
    // Capping the lag at products keeps i + k within the frame, at most 1023 + 1024 = 2047. Note
    // 69 at 44100 Hz has period 100, so lags 75 to 134 are searched.
    const int hi = std::min ((int) (1.34 * period), products);
    int lo = (int) (0.75 * period);
    if (lo < 5) lo = 4;
    if (lo > hi || period <= 0)
    {
        // No lag of the search range fits the frame: there is nothing to measure.
        valid.store (false);
        return;
    }

    auto corr = [&] (int k)
    {
        double r = 0.0;
        for (int i = 0; i < products; ++i) r += (double) x[(size_t) i] * x[(size_t) (i + k)];
        return r;
    };

    int best = lo;
    double bestR = corr (lo);
    for (int k = lo + 1; k <= hi; ++k)
    {
        const double r = corr (k);
        if (r > bestR) { bestR = r; best = k; }
    }

    double lag = best;
    if (best > lo && best < hi)
    {
        // The vertex of a parabola through three neighbours gives a fractional lag: correlations
        // 8, 10, 9 shift it by +0.17.
        const double a = corr (best - 1), b = bestR, c = corr (best + 1);
        const double d = a - 2.0 * b + c;
        if (std::abs (d) > 1e-12) lag = best - 0.5 * (c - a) / d;
    }

    const double reading = 1200.0 * std::log2 ((sampleRate / lag) / f);
    cents.store ((float) std::clamp (std::isfinite (reading) ? reading : 0.0, -100.0, 100.0));
    valid.store (true);
}
