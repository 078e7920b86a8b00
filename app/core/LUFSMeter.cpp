#include "app/core/LUFSMeter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
bool fini (const LUFSMeter::Biquad& b)
{
    return std::isfinite (b.b0) && std::isfinite (b.b1) && std::isfinite (b.b2)
        && std::isfinite (b.a1) && std::isfinite (b.a2);
}

// The two K-weighting stages for a rate; false when the rate gives no usable coefficients.
bool kWeighting (double fs, LUFSMeter::Biquad& shelf, LUFSMeter::Biquad& hp)
{
    if (! (fs > 0.0) || ! std::isfinite (fs))
        return false;

    {
        const double K = std::tan (5284.0786 / fs);
        const double a0 = 1.0 + 1.4142135 * K + K * K;
        shelf.b0 = (float) ((1.5848932 + 1.7803894 * K + K * K) / a0);
        shelf.b1 = (float) (2.0 * (K * K - 1.5848932) / a0);
        shelf.b2 = (float) ((1.5848932 - 1.7803894 * K + K * K) / a0);
        shelf.a1 = (float) (2.0 * (K * K - 1.0) / a0);
        shelf.a2 = (float) ((1.0 - 1.4142135 * K + K * K) / a0);
    }
    {
        const double K = std::tan (119.80612 / fs);
        const double Q = 0.50032705;
        const double a0 = 1.0 + K / Q + K * K;
        hp.b0 = (float) (1.0 / a0);
        hp.b1 = (float) (-2.0 / a0);
        hp.b2 = (float) (1.0 / a0);
        hp.a1 = (float) (2.0 * (K * K - 1.0) / a0);
        hp.a2 = (float) ((1.0 - K / Q + K * K) / a0);
    }
    return fini (shelf) && fini (hp);
}
} // namespace

void LUFSMeter::prepare (double fs)
{
    sampleRate = (float) fs;

    Biquad shelf, hp;
    if (kWeighting (fs, shelf, hp))
        coefficientRate = fs;
    else if (! kWeighting (coefficientRate > 0.0 ? coefficientRate : 48000.0, shelf, hp))
        kWeighting (48000.0, shelf, hp);

    shelf.z1 = shelf.z2 = hp.z1 = hp.z2 = 0.0f;
    shelfL = shelfR = shelf;
    highPassL = highPassR = hp;

    const double w = std::isfinite (fs) ? std::floor (0.4 * fs) : 0.0;
    window = w < 2.0 ? 1 : (int) std::min (w, (double) maxWindow);
    ring.assign ((size_t) window, 0.0f);
    ringIndex = 0;
    sum = 0.0;
    silentRun = 0;

    peak.store (0.0f);
    peakL.store (0.0f);
    peakR.store (0.0f);
    lufs.store (-70.0f);
}

bool LUFSMeter::silent (const float* x, int n) noexcept
{
    // Every sample +0 or -0: the bits other than the sign OR to nothing (a NaN counts as sound,
    // and the loop below clears it). Whole groups of 16 let the compiler take them at once.
    if (x == nullptr)
        return true;
    uint32_t bits = 0;
    int j = 0;
    for (; j + 16 <= n; j += 16)
    {
        uint32_t g[16];
        std::memcpy (g, x + j, sizeof (g));
        for (int k = 0; k < 16; ++k)
            bits |= g[k];
    }
    for (; j < n; ++j)
    {
        uint32_t b;
        std::memcpy (&b, x + j, sizeof (b));
        bits |= b;
    }
    return (bits & 0x7FFFFFFFu) == 0;
}

void LUFSMeter::processBlock (const float* left, const float* right, int numSamples, float gain) noexcept
{
    if (ring.empty() || numSamples <= 0)
        return;

    // Silence into filters at rest writes zero powers; once the whole window holds them, a silent
    // block changes nothing, so it is not run sample by sample.
    const bool atRest = shelfL.z1 == 0.0f && shelfL.z2 == 0.0f && shelfR.z1 == 0.0f && shelfR.z2 == 0.0f
                     && highPassL.z1 == 0.0f && highPassL.z2 == 0.0f && highPassR.z1 == 0.0f && highPassR.z2 == 0.0f;
    if (atRest && silent (left, numSamples) && silent (right, numSamples))
    {
        if (silentRun >= window)
            return;
        silentRun += numSamples;
    }
    else
        silentRun = 0;

    const double invWindow = 1.0 / window;
    float maxL = 0.0f, maxR = 0.0f;
    float* const r = ring.data();

    for (int j = 0; j < numSamples; ++j)
    {
        float xL = (left != nullptr ? left[j] : 0.0f) * gain;
        float xR = right != nullptr ? right[j] * gain : xL;
        // A sample that is not finite would stay in the filters and the running sum for good.
        if (! std::isfinite (xL)) xL = 0.0f;
        if (! std::isfinite (xR)) xR = 0.0f;

        const float yL = highPassL.process (shelfL.process (xL));
        const float yR = highPassR.process (shelfR.process (xR));

        const float p = (float) (((double) yL * yL + (double) yR * yR) * invWindow);
        sum = (sum - r[ringIndex]) + p;
        r[ringIndex] = p;
        if (++ringIndex >= window)
            ringIndex = 0;

        maxL = std::max (maxL, std::abs (xL));
        maxR = std::max (maxR, std::abs (xR));
    }

    const float both = std::max (maxL, maxR);
    if (both > peak.load (std::memory_order_relaxed))  peak.store (both, std::memory_order_relaxed);
    if (maxL > peakL.load (std::memory_order_relaxed)) peakL.store (maxL, std::memory_order_relaxed);
    if (maxR > peakR.load (std::memory_order_relaxed)) peakR.store (maxR, std::memory_order_relaxed);

    const float s = (float) sum;
    lufs.store (s > 1.0e-10f ? (float) (10.0 * std::log10 (sum) - 0.691) : -70.0f, std::memory_order_relaxed);
}

void LUFSMeter::setSilence() noexcept
{
    peak.store (0.0f);
    peakL.store (0.0f);
    peakR.store (0.0f);
    lufs.store (-70.0f);
}
