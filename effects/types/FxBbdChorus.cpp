/*
 * Writes a filtered, clipped mono sum into a ring and reads it back through two moving taps.
 * prepare sizes the ring and derives the filter coefficients; process picks the mode and hands
 * over to processBlock, which also runs on bare buffers. Ring, filters, write index and phase
 * persist from block to block, so the sweep continues smoothly.
 */
#include "effects/types/FxBbdChorus.h"
#include "effects/slotparams/FxMultibandParams.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

namespace
{
struct Mode { float loMs, hiMs, rateHz; };
constexpr Mode modes[3] = { { 1.66f, 5.35f, 0.513f }, { 1.66f, 5.35f, 0.863f }, { 3.22f, 3.78f, 9.75f } };

/** Unity gain for small signals, +-1 beyond |v| = 3 (after the 1.2 pre-gain). */
inline float softClip (float x) noexcept
{
    const float v = 1.2f * x;
    if (v > 3.0f) return 1.0f;
    if (v < -3.0f) return -1.0f;
    const float v2 = v * v;
    return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f) / 1.2f;
}
} // namespace

void FxBbdChorus::prepare (double rate, int)
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    // 12 ms is over twice the longest mode delay of 5.35 ms, so a tap never reaches past the
    // oldest sample.
    line.assign ((size_t) std::ceil (0.012 * sampleRate) + 4, 0.0f);
    write = 0;
    phase = 0.0f;
    // One-pole coefficients, 1 - exp (-2 pi f / rate): at 48000 Hz a is about 0.73 and b about
    // 0.0026.
    a = (float) (1.0 - std::exp (-fxmath::twoPi * 10000.0 / sampleRate));
    b = (float) (1.0 - std::exp (-fxmath::twoPi * 20.0 / sampleRate));
    reset();
}

void FxBbdChorus::reset() noexcept
{
    std::fill (line.begin(), line.end(), 0.0f);
    s1 = s2 = 0.0f;
    std::fill (std::begin (tapA), std::end (tapA), 0.0f);
    std::fill (std::begin (tapB), std::end (tapB), 0.0f);
}

void FxBbdChorus::process (FxBlockContext& bc) noexcept
{
    const int mode = fxmath::clampi (bc.part<FxMultibandParams>().junoMode.load (std::memory_order_relaxed), 0, 2);
    processBlock (bc.left, bc.stereo ? bc.right : nullptr, bc.n, mode, bc.wet);
    bc.copyLeftToRightIfMono();
}

void FxBbdChorus::processBlock (float* left, float* right, int n, int mode, float mix) noexcept
{
    const int N = (int) line.size();
    if (N == 0 || n <= 0 || left == nullptr)
        return;
    const Mode& m = modes[fxmath::clampi (mode, 0, 2)];
    // Centre and half-width of the sweep in samples. Mode 0 at 48000 Hz gives about 168.2 and
    // 88.6, so the delay moves between 79.7 and 256.8.
    const float C = (m.loMs + m.hiMs) * 0.5f * 0.001f * (float) sampleRate;
    const float H = (m.hiMs - m.loMs) * 0.5f * 0.001f * (float) sampleRate;
    const float step = (float) (m.rateHz / sampleRate);
    float* buf = line.data();

    // Interpolates linearly between two neighbours; the neighbour of the last sample is the first
    // one, as the line is a ring.
    auto readTap = [buf, N] (float pos) noexcept {
        while (pos < 0.0f) pos += (float) N;
        while (pos >= (float) N) pos -= (float) N;
        const int i = std::min ((int) pos, N - 1);
        const int j = i + 1 >= N ? 0 : i + 1;
        return buf[i] + (buf[j] - buf[i]) * (pos - (float) i);
    };
    // Two low-pass poles, then a slow third pole whose output is subtracted, which removes the
    // offset and the lowest lows.
    auto filterTap = [this] (float x, float* s) noexcept {
        s[0] += a * (x - s[0]);
        s[1] += a * (s[0] - s[1]);
        s[2] += b * (s[1] - s[2]);
        return s[1] - s[2];
    };

    for (int i = 0; i < n; ++i)
    {
        const float xL = left[i];
        const float xR = right != nullptr ? right[i] : xL;
        s1 += a * ((xL + xR) * 0.5f - s1);
        s2 += a * (s1 - s2);
        // Must come before the write: a bad input sample is replaced by silence and never enters
        // the line.
        if (! std::isfinite (s2)) s1 = s2 = 0.0f;
        buf[write] = softClip (s2);

        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        // Triangle from +1 at phase 0 to -1 at 0.5 and back, so tap A is at its longest delay when
        // tap B is at its shortest.
        const float T = 4.0f * std::abs (phase - 0.5f) - 1.0f;
        lastDelayA = C + T * H;
        lastDelayB = C - T * H;
        const float outA = filterTap (readTap ((float) write - lastDelayA), tapA);
        const float outB = filterTap (readTap ((float) write - lastDelayB), tapB);

        left[i] = xL * (1.0f - mix) + 2.0f * mix * outA;
        if (right != nullptr)
            right[i] = xR * (1.0f - mix) + 2.0f * mix * outB;
        if (++write >= N) write = 0;
    }
    for (float* s : { tapA, tapB })
        if (! (std::isfinite (s[0]) && std::isfinite (s[1]) && std::isfinite (s[2])))
            s[0] = s[1] = s[2] = 0.0f;
}
