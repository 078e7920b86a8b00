#include "core/metering/LUFSMeter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
bool fini (const LUFSMeter::Biquad& b)
{
    return std::isfinite (b.b0) && std::isfinite (b.b1) && std::isfinite (b.b2)
        && std::isfinite (b.a1) && std::isfinite (b.a2);
}
} // namespace

bool LUFSMeter::kWeighting (double fs, Biquad& shelf, Biquad& hp) noexcept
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
    shelf.z1 = shelf.z2 = hp.z1 = hp.z2 = 0.0f;
    return fini (shelf) && fini (hp);
}

namespace
{
// A block is measured a chunk at a time, so its working arrays fit on the stack.
constexpr int chunk = 256;

// Scales one chunk, puts 0 for every sample that is not finite, and lays the chunk out as
// (left, right) pairs; raises maxL and maxR to its largest magnitudes. A null left is silence,
// a null right is the left.
void takeInput (const float* left, const float* right, int n, float gain, float* pairs, float& maxL, float& maxR) noexcept
{
    int j = 0;
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps (gain), silence = _mm_set1_ps (0.0f * gain);
    const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7FFFFFFF));
    const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());
    __m128 mL = _mm_setzero_ps(), mR = _mm_setzero_ps();
    for (; j + 4 <= n; j += 4)
    {
        const __m128 l = left != nullptr ? _mm_mul_ps (_mm_loadu_ps (left + j), g) : silence;
        const __m128 r = right != nullptr ? _mm_mul_ps (_mm_loadu_ps (right + j), g) : l;
        // |x| <= largest is false for NaN and Inf.
        const __m128 aL = _mm_and_ps (l, magnitude), aR = _mm_and_ps (r, magnitude);
        const __m128 okL = _mm_cmple_ps (aL, largest), okR = _mm_cmple_ps (aR, largest);
        const __m128 xL = _mm_and_ps (l, okL), xR = _mm_and_ps (r, okR);
        mL = _mm_max_ps (mL, _mm_and_ps (aL, okL));
        mR = _mm_max_ps (mR, _mm_and_ps (aR, okR));
        _mm_store_ps (pairs + 2 * j, _mm_unpacklo_ps (xL, xR));
        _mm_store_ps (pairs + 2 * j + 4, _mm_unpackhi_ps (xL, xR));
    }
    alignas (16) float m[8];
    _mm_store_ps (m, mL);
    _mm_store_ps (m + 4, mR);
    maxL = std::max ({ maxL, m[0], m[1], m[2], m[3] });
    maxR = std::max ({ maxR, m[4], m[5], m[6], m[7] });
#endif
    for (; j < n; ++j)
    {
        float xL = (left != nullptr ? left[j] : 0.0f) * gain;
        float xR = right != nullptr ? right[j] * gain : xL;
        // A sample that is not finite would stay in the filters and the running sum for good.
        if (! std::isfinite (xL)) xL = 0.0f;
        if (! std::isfinite (xR)) xR = 0.0f;
        pairs[2 * j] = xL;
        pairs[2 * j + 1] = xR;
        maxL = std::max (maxL, std::abs (xL));
        maxR = std::max (maxR, std::abs (xR));
    }
}

#if defined(__SSE2__)
// The powers of two filtered pairs (left, right) in double, divided by the window.
__m128d pairPowers (__m128 v, __m128d invWindow) noexcept
{
    __m128d a = _mm_cvtps_pd (v), b = _mm_cvtps_pd (_mm_movehl_ps (v, v));
    a = _mm_mul_pd (a, a);
    b = _mm_mul_pd (b, b);
    return _mm_mul_pd (_mm_add_pd (_mm_unpacklo_pd (a, b), _mm_unpackhi_pd (a, b)), invWindow);
}
#endif

// Each filtered pair's share of the window's mean square: (left^2 + right^2) / window.
void powers (const float* pairs, int n, double invWindow, float* p) noexcept
{
    int j = 0;
#if defined(__SSE2__)
    const __m128d w = _mm_set1_pd (invWindow);
    for (; j + 4 <= n; j += 4)
    {
        const __m128 first = _mm_cvtpd_ps (pairPowers (_mm_load_ps (pairs + 2 * j), w));
        const __m128 second = _mm_cvtpd_ps (pairPowers (_mm_load_ps (pairs + 2 * j + 4), w));
        _mm_store_ps (p + j, _mm_movelh_ps (first, second));
    }
#endif
    for (; j < n; ++j)
        p[j] = (float) (((double) pairs[2 * j] * pairs[2 * j] + (double) pairs[2 * j + 1] * pairs[2 * j + 1]) * invWindow);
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
    passSum = 0.0;
    silentRun = 0;

    peak.store (0.0f);
    peakL.store (0.0f);
    peakR.store (0.0f);
    lufs.store (-70.0f);
}

bool LUFSMeter::silent (const float* x, int n) noexcept
{
    // Every sample +0 or -0: the bits other than the sign OR to nothing (a NaN counts as sound,
    // and takeInput clears it). Whole groups of 16 let the compiler take them at once.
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

void LUFSMeter::weigh (float* pairs, int n) noexcept
{
#if defined(__SSE2__)
    // Four lanes: shelf left, shelf right, high-pass left, high-pass right, each with the
    // arithmetic of Biquad::process. The high-passes run one sample behind: step j takes sample j
    // into the shelves and the shelves' sample j - 1 into the high-passes, and writes the finished
    // pair j - 1 over its input (already read).
    float sL = shelfL.process (pairs[0]), sR = shelfR.process (pairs[1]);
    if (n > 1)
    {
        const __m128 b0 = _mm_setr_ps (shelfL.b0, shelfR.b0, highPassL.b0, highPassR.b0);
        const __m128 b1 = _mm_setr_ps (shelfL.b1, shelfR.b1, highPassL.b1, highPassR.b1);
        const __m128 b2 = _mm_setr_ps (shelfL.b2, shelfR.b2, highPassL.b2, highPassR.b2);
        const __m128 a1 = _mm_setr_ps (shelfL.a1, shelfR.a1, highPassL.a1, highPassR.a1);
        const __m128 a2 = _mm_setr_ps (shelfL.a2, shelfR.a2, highPassL.a2, highPassR.a2);
        __m128 z1 = _mm_setr_ps (shelfL.z1, shelfR.z1, highPassL.z1, highPassR.z1);
        __m128 z2 = _mm_setr_ps (shelfL.z2, shelfR.z2, highPassL.z2, highPassR.z2);
        __m128 y = _mm_setr_ps (sL, sR, 0.0f, 0.0f);
        for (int j = 1; j < n; ++j)
        {
            const __m128 x = _mm_loadl_pi (_mm_movelh_ps (y, y), reinterpret_cast<const __m64*> (pairs + 2 * j));
            y = _mm_add_ps (_mm_mul_ps (b0, x), z1);
            z1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, x), _mm_mul_ps (a1, y)), z2);
            z2 = _mm_sub_ps (_mm_mul_ps (b2, x), _mm_mul_ps (a2, y));
            _mm_storeh_pi (reinterpret_cast<__m64*> (pairs + 2 * (j - 1)), y);
        }
        alignas (16) float s[12];
        _mm_store_ps (s, z1);
        _mm_store_ps (s + 4, z2);
        _mm_store_ps (s + 8, y);
        shelfL.z1 = s[0]; shelfR.z1 = s[1]; highPassL.z1 = s[2]; highPassR.z1 = s[3];
        shelfL.z2 = s[4]; shelfR.z2 = s[5]; highPassL.z2 = s[6]; highPassR.z2 = s[7];
        sL = s[8];
        sR = s[9];
    }
    pairs[2 * n - 2] = highPassL.process (sL);
    pairs[2 * n - 1] = highPassR.process (sR);
#else
    for (int j = 0; j < n; ++j)
    {
        pairs[2 * j] = highPassL.process (shelfL.process (pairs[2 * j]));
        pairs[2 * j + 1] = highPassR.process (shelfR.process (pairs[2 * j + 1]));
    }
#endif
}

void LUFSMeter::enterWindow (const float* p, int n) noexcept
{
    // The window's sum moves by the powers coming in less the ones they replace, a run of ring
    // slots at a time. The powers written since the ring last started over are summed as well:
    // when it starts over again they are the whole ring, and become the sum, so rounding in the
    // moving sum never outlives one window.
    float* const r = ring.data();
    while (n > 0)
    {
        const int m = std::min (n, window - ringIndex);
        float* const slot = r + ringIndex;
        double added = 0.0, removed = 0.0;
        int j = 0;
#if defined(__SSE2__)
        __m128d in = _mm_setzero_pd(), out = _mm_setzero_pd();
        for (; j + 4 <= m; j += 4)
        {
            const __m128 fresh = _mm_loadu_ps (p + j), old = _mm_loadu_ps (slot + j);
            _mm_storeu_ps (slot + j, fresh);
            in = _mm_add_pd (in, _mm_add_pd (_mm_cvtps_pd (fresh), _mm_cvtps_pd (_mm_movehl_ps (fresh, fresh))));
            out = _mm_add_pd (out, _mm_add_pd (_mm_cvtps_pd (old), _mm_cvtps_pd (_mm_movehl_ps (old, old))));
        }
        alignas (16) double s[4];
        _mm_store_pd (s, in);
        _mm_store_pd (s + 2, out);
        added = s[0] + s[1];
        removed = s[2] + s[3];
#endif
        for (; j < m; ++j)
        {
            added += p[j];
            removed += slot[j];
            slot[j] = p[j];
        }
        sum += added - removed;
        passSum += added;
        ringIndex += m;
        if (ringIndex == window)
        {
            ringIndex = 0;
            sum = passSum;
            passSum = 0.0;
        }
        p += m;
        n -= m;
    }
}

void LUFSMeter::processBlock (const float* left, const float* right, int numSamples, float gain) noexcept
{
    if (ring.empty() || numSamples <= 0)
        return;

    // Silence into filters at rest writes zero powers; once the whole window holds them, a silent
    // block changes nothing, so it is not measured at all.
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
    alignas (16) float pairs[2 * chunk];
    alignas (16) float power[chunk];
    for (int done = 0; done < numSamples; done += chunk)
    {
        const int n = std::min (chunk, numSamples - done);
        takeInput (left != nullptr ? left + done : nullptr, right != nullptr ? right + done : nullptr, n, gain, pairs, maxL, maxR);
        weigh (pairs, n);
        powers (pairs, n, invWindow, power);
        enterWindow (power, n);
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
