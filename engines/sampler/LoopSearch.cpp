/*
 * Finds loop points in one channel of frames. `search` settles where the loop should end, then
 * either locks the length to whole cycles of a measured period or looks for the start freely. Both
 * ways rate candidate starts with `score`, which compares the frames from the candidate with those
 * leading up to the end, and then snap to a rising zero crossing. The scans poll `searching`, and
 * a cleared flag comes back as `stopped`. `loopQuality` rates a finished loop and takes no part in
 * the choice.
 */
#include "engines/sampler/LoopSearch.h"
#include <algorithm>
#include <cmath>

namespace LoopSearch
{
namespace
{
    bool running (const std::atomic<bool>& searching) noexcept { return searching.load(); }

    /** Stores `percent` of `from`..`to` into the progress counter, when there is one. */
    void report (std::atomic<int>* progress, int from, int to, double fraction) noexcept
    {
        if (progress != nullptr) progress->store (from + (int) ((to - from) * fraction), std::memory_order_relaxed);
    }

    /** The end of a loop whose seam frame (the one after the loop end) must exist. */
    int seamSafeEnd (int loopEnd, int numFrames) noexcept { return std::min (loopEnd, numFrames - 1); }

    /** Normalised correlation of n frames at a and at b; 0 when the energy is not above `floor`. */
    double correlation (const float* x, int a, int b, int n, double floor) noexcept
    {
        double sum = 0.0, ea = 0.0, eb = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const float p = x[a + i], q = x[b + i];
            sum += (double) (p * q);
            ea += (double) (p * p);
            eb += (double) (q * q);
        }
        const double root = std::sqrt (ea * eb);
        // Two windows of zeros have a root of 0, so `floor` keeps silence from dividing by zero.
        return root > floor ? sum / root : 0.0;
    }
}

float score (const float* x, int numFrames, int c, int refStart, int w) noexcept
{
    const int seam = refStart + w;
    // The frame after each window must exist as well, hence >= and not >. A negative `refStart` is
    // not tested for, so the searches clamp it to 0 first.
    if (c < 0 || c + w >= numFrames || seam >= numFrames) return -1.0f;
    const auto ncc = (float) correlation (x, refStart, c, w, 1e-12);
    // Compares the loop's first frame with the seam frame. The term reaches 0 at a difference of
    // 0.125; a step of 0.05 gives 0.6.
    const float match = std::max (0.0f, 1.0f - 8.0f * std::abs (x[c] - x[seam]));
    return 0.7f * ncc + 0.3f * match;
}

int snapToRisingCrossing (const float* x, int numFrames, int s, int radius) noexcept
{
    // The bounds are tested before the reads, so `s - d` and `s + d` may run off either end of the
    // sample. Frame 0 and the last frame never count as crossings.
    const auto rising = [&] (int p) { return p > 0 && p < numFrames - 1 && x[p - 1] < 0.0f && x[p] >= 0.0f; };
    for (int d = 1; d <= radius; ++d)
    {
        if (rising (s - d)) return s - d;
        if (rising (s + d)) return s + d;
    }
    return s;
}

int detectPeriod (const float* x, int numFrames, double rate, int loopEnd, const std::atomic<bool>& searching,
                  std::atomic<int>* progress) noexcept
{
    const int r = (int) rate;
    const int maxLag = std::min (numFrames / 2, 8192);
    const int minLag = r / 2000 >= 5 ? r / 2000 : 4;
    // At 44100 Hz the lags run from 22 to 2205 frames; a short sample lowers the top, since a lag
    // may take at most half of the window.
    const int lagLimit = std::min (r / 20, maxLag / 2);
    if (lagLimit <= minLag) return 0;
    const int ws = std::max (0, std::min (loopEnd, numFrames) - maxLag);
    int period = 0;
    double best = -1.0;
    for (int lag = minLag; lag <= lagLimit; ++lag)
    {
        if (! running (searching)) return 0;
        if ((lag & 63) == 0) report (progress, 0, 50, (double) (lag - minLag) / (lagLimit - minLag));
        // The compared length shrinks as the lag grows, so the later copy ends at `ws + maxLag`
        // whatever the lag and stays inside the sample.
        const double c = correlation (x, ws, ws + lag, maxLag - lag, 1e-9);
        // Strictly greater: of lags that correlate equally, the shortest is kept.
        if (c > best) { best = c; period = lag; }
    }
    return period;
}

Result findFreeLoop (const float* x, int numFrames, int loopEnd, const std::atomic<bool>& searching,
                     std::atomic<int>* progress) noexcept
{
    static constexpr int windows[] = { 512, 1024, 2048, 4096 };
    const int a = seamSafeEnd (loopEnd, numFrames);
    Result r;
    // These defaults stand when the end lies too near the beginning for a window of 64 frames.
    r.start = numFrames / 10;
    r.end = a;
    const int first = numFrames / 20;
    float bestWeighted = -2.0f;

    for (int j = 0; j < 4; ++j)
    {
        if (! running (searching)) break;
        report (progress, 0, 100, j / 4.0);
        const int w = std::min (windows[j], a / 2);
        if (w < 64) continue;
        const int refStart = std::max (0, a - w);
        // Keeps a candidate's window more than one window length clear of the reference: with a =
        // 10000 and w = 512 the starts stay below 8464 and the reference begins at 9488. The max
        // leaves one candidate when there is no such room.
        const int limit = std::max (a - 3 * w, first + 1);
        float best = -2.0f;
        int bestStart = first;
        const auto scan = [&] (int from, int to, int step)
        {
            for (int c = from; c < to; c += step)
            {
                if (! running (searching)) return;
                const float s = score (x, numFrames, c, refStart, w);
                if (s > best) { best = s; bestStart = c; }
            }
        };
        scan (first, limit, 16);
        // `best` carries over from pass to pass, so a finer pass moves the start only for a
        // strictly better score.
        scan (std::max (first, bestStart - 256), std::min (bestStart + 256, limit), 4);
        scan (std::max (first, bestStart - 64), std::min (bestStart + 64, limit), 1);

        // Longer windows weigh more: 0.9 at the second window gives 0.225, while 0.8 at the third
        // gives 0.4 and wins. The first weighs nothing, so its start holds only until a later
        // window scores above 0.
        const float weighted = (float) j * best * 0.25f;
        if (weighted > bestWeighted)
        {
            r.start = bestStart;
            r.end = a;
            bestWeighted = weighted;
        }
    }

    if (! running (searching)) { r.stopped = true; return r; }
    // Start and end snap independently, so the length may change here; `findCycleLoop` must keep
    // its length and snaps the start alone.
    r.start = snapToRisingCrossing (x, numFrames, r.start, 512);
    r.end = snapToRisingCrossing (x, numFrames, r.end, 512);
    return r;
}

Result findCycleLoop (const float* x, int numFrames, int loopEnd, int period, int cycles,
                      const std::atomic<bool>& searching, std::atomic<int>* progress) noexcept
{
    const int a = seamSafeEnd (loopEnd, numFrames);
    const int loopLength = cycles * period;
    const int target = a - loopLength;
    // Half a period each side covers a full cycle of phase around the target: period 100, 4 cycles
    // and a = 10000 scan 9550 to 9650.
    const int radius = period / 2 < 33 ? 32 : period / 2;
    const int lo = std::max (0, target - radius);
    const int hi = std::min (target + radius, a - 1);
    int choice = std::clamp (target, 0, numFrames - 1);

    if (lo <= hi)
    {
        int w = loopLength / 3;
        if (w < 33) w = 32;
        w = std::min (w, 1024);
        const int refStart = std::max (0, a - w);
        float best = -2.0f;
        for (int c = lo; c <= hi; ++c)
        {
            if (! running (searching)) break;
            if (((c - lo) & 255) == 0) report (progress, 50, 100, (double) (c - lo) / (hi - lo + 1));
            const float s = score (x, numFrames, c, refStart, w);
            if (s > best) { best = s; choice = c; }
        }
    }

    Result r;
    r.period = period;
    if (! running (searching)) { r.stopped = true; return r; }
    // Period 100 lets the snap move 25 frames at most, which keeps the start near the phase the
    // scan chose.
    choice = snapToRisingCrossing (x, numFrames, choice, period / 4 < 9 ? 8 : period / 4);
    r.start = std::clamp (choice, 0, std::max (0, numFrames - 2));
    // The end stays on a frame of the sample, so the frame after the seam exists: a start that
    // would carry it further moves back by whole periods, keeping the loop's length and phase.
    if (const int over = r.start + loopLength - (numFrames - 1); over > 0 && period > 0)
        r.start = std::max (0, r.start - (over + period - 1) / period * period);
    // With 10001 frames, period 100, 4 cycles and a start of 9650, the overshoot of 50 rounds up
    // to one period: start 9550, end 9950. The min takes effect only for a loop longer than the
    // sample allows.
    r.end = std::min (r.start + loopLength, numFrames - 1);
    return r;
}

int soundingEnd (const float* x, int numFrames) noexcept
{
    constexpr int block = 2048;
    if (x == nullptr || numFrames < 1) return 0;
    float peak = 0.0f;
    for (int i = 0; i < numFrames; ++i) peak = std::max (peak, std::abs (x[i]));
    if (peak <= 0.0f) return 0;
    const float floor = peak * 0.031622777f;   // -30 dB
    // Blocks are counted back from the last frame, and the block's end is returned, not the loud
    // frame itself: with 100000 frames of which the last 5000 are silent, a loud frame 94999 gives
    // 95904.
    for (int end = numFrames; end > 0; end -= block)
    {
        const int from = std::max (0, end - block);
        for (int i = from; i < end; ++i)
            if (std::abs (x[i]) >= floor) return std::min (end, numFrames - 1);
    }
    return 0;
}

int beforeFade (const float* x, int numFrames, int end) noexcept
{
    constexpr int block = 2048, history = 4;
    end = std::min (end, numFrames);
    if (x == nullptr || end < (history + 2) * block) return end;
    const auto power = [x] (int b)
    {
        double sum = 0.0;
        for (int i = b * block; i < (b + 1) * block; ++i) sum += (double) x[i] * x[i];
        return sum / block;
    };
    const int blocks = end / block;
    int first = blocks;   // the first block of the closing fade
    for (int b = blocks - 1; b >= history; --b)
    {
        double before[history];
        for (int k = 0; k < history; ++k) before[k] = power (b - history + k);
        std::sort (before, before + history);
        const double median = 0.5 * (before[history / 2 - 1] + before[history / 2]);
        // Silence after silence compares 0 < 0, so it ends the run instead of extending it.
        if (! (power (b) < 0.25 * median)) break;   // -6 dB in power
        first = b;
    }
    // With 20 blocks and a fade over blocks 17 to 19, `first` is 17 and the end moves to the start
    // of block 15, frame 30720.
    if (first == blocks) return end;
    // The block before the run holds the fade's first, shallower frames: the end goes one block
    // further back.
    return std::max (block, (first - 2) * block);
}

Result search (const float* x, int numFrames, double rate, int loopEnd, int cycles,
               const std::atomic<bool>& searching, std::atomic<int>* progress) noexcept
{
    if (rate <= 0.0) rate = 44100.0;
    // An end before the last frame is kept as given. Silence yields 0 and leaves `loopEnd` alone.
    if (loopEnd >= numFrames - 1)
        if (const int sounding = soundingEnd (x, numFrames); sounding > 0) loopEnd = beforeFade (x, numFrames, sounding);
    if (cycles > 0 && numFrames >= 128)
    {
        // If `searching` is cleared during detection the period is 0 and the free search takes
        // over; it sees the flag at its first check and returns `stopped`.
        const int period = detectPeriod (x, numFrames, rate, loopEnd, searching, progress);
        if (period > 3) return findCycleLoop (x, numFrames, loopEnd, period, cycles, searching, progress);
    }
    return findFreeLoop (x, numFrames, loopEnd, searching, progress);
}

float loopQuality (const float* x, int numFrames, int loopStart, int loopEnd) noexcept
{
    if (x == nullptr || numFrames < 1024) return 0.0f;
    const int end = std::min (loopEnd, numFrames - 1);
    const int length = end - loopStart;
    float ncc = 0.0f;
    // Both windows lie one loop length apart, centred on the start and on the end where the
    // sample allows it.
    if (const int n = std::min ({ length, 512, numFrames - length }); length >= 1 && n >= 1)
    {
        // The upper bound cannot be negative, since n is at most numFrames - length. Start 1000,
        // end 5000 and n = 512 compare 744..1255 with 4744..5255.
        const int a = std::clamp (loopStart - n / 2, 0, numFrames - length - n);
        ncc = std::clamp ((float) correlation (x, a, a + length, n, 1e-10), 0.0f, 1.0f);
    }
    const float edge = x[std::clamp (end, 0, numFrames - 1)] - x[std::clamp (loopStart, 0, numFrames - 1)];
    // A step of 0.2 or more gives 0. A loop without length has no correlation either, so it scores
    // 0.3 at most, below `minQuality`.
    const float amp = std::max (0.0f, 1.0f - 5.0f * std::abs (edge));
    return 0.7f * ncc + 0.3f * amp;
}
}
