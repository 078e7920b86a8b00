#include "engines/sampler/ZoneRead.h"
#include "engines/sampler/SamplerKernels.h"
#include <algorithm>
#include <cmath>

namespace
{
inline float frameValue (const float* d, int i) noexcept { return d[i]; }
inline float frameValue (const int16_t* d, int i) noexcept { return (float) d[i] * PlaybackBuffer::unit16; }

/** One position read on its own: the frames either side of it, each silent outside the buffer. */
template <typename T>
float readFrame (const T* d, int frames, double pos) noexcept
{
    // Truncation is the floor for the usual non-negative positions, and cheaper than std::floor.
    int i = (int) pos;
    if ((double) i > pos) --i;
    const float frac = (float) (pos - (double) i);
    const float x0 = (i >= 0 && i < frames) ? frameValue (d, i) : 0.0f;
    const float x1 = (i + 1 >= 0 && i + 1 < frames) ? frameValue (d, i + 1) : 0.0f;
    return x0 + (x1 - x0) * frac;
}

/** Where a position reads both its frames straight from the buffer: 0 <= p < frames - 1. */
struct Straight
{
    double below;   ///< the positions in [0, below) read straight

    explicit Straight (int frames) noexcept
    {
        constexpr double margin = 1.0e-6;   // rounding of the wider loop's positions never crosses a frame
        below = (double) (frames - 1) - margin;
    }
    bool holds (double p) const noexcept { return p >= 0.0 && p < below; }
};

/** The count frames of a run of positions pos + k * step: where both frames of a position lie
    inside the buffer the wider loop reads them, elsewhere each is read on its own. */
template <typename T>
void readSpan (const T* d, int frames, double pos, double step, float* x, int count) noexcept
{
    const Straight within (frames);
    auto straight = [&] (int k) { return within.holds (pos + (double) k * step); };
    // The positions move one way, so those read straight are one run in the middle.
    int a = 0, b = count;
    for (; a < count && ! straight (a); ++a)
        x[a] = readFrame (d, frames, pos + (double) a * step);
    for (; b > a && ! straight (b - 1); --b)
        x[b - 1] = readFrame (d, frames, pos + (double) (b - 1) * step);
    if (b > a)
        SamplerKernels::readLinear (d, frames, pos, step, x, a, b);
}

/** Moves the read position to next, wrapping it back into the loop once it reaches the loop's
    end; true when it reached the zone's end instead. */
bool moveTo (const ZoneRead::Span& s, bool canLoop, double next, double& pos) noexcept
{
    if (canLoop && next >= s.loopEnd)
    {
        // Past the loop by less than its length the remainder is one exact subtraction.
        const double past = next - s.loopStart, length = (double) (s.loopEnd - s.loopStart);
        pos = s.loopStart + (past < 2.0 * length ? past - length : std::fmod (past, length));
        return false;
    }
    pos = next;
    return next >= s.end;
}

template <typename T>
int runOf (const T* d, int frames, const ZoneRead::Span& span, double& pos, double step, float* x, int count, bool& ended) noexcept
{
    const bool canLoop = span.canLoop && span.loopEnd > span.loopStart;
    const double limit = canLoop ? (double) std::min (span.loopEnd, span.end) : (double) span.end;
    // Most runs: the whole count under the limit, every position reading its frames straight.
    if (step > 0.0 && count > 0 && pos + (double) (count - 1) * step < limit)
    {
        const Straight within (frames);
        if (within.holds (pos) && within.holds (pos + (double) (count - 1) * step))
        {
            SamplerKernels::readLinear (d, frames, pos, step, x, 0, count);
            if (moveTo (span, canLoop, pos + (double) count * step, pos))
                ended = true;
            return count;
        }
    }
    int i = 0;
    while (i < count)
    {
        // r: the frames up to and including the first one after which the position reaches the limit.
        const int left = count - i;
        int r = left;
        // Most runs end with the chunk: every frame's position stays under the limit.
        if (! (step > 0.0 && pos + (double) (left - 1) * step < limit))
        {
            if (step > 0.0)
            {
                const double need = (limit - pos) / step;
                if (need < (double) left)
                    r = std::max (1, (int) std::ceil (need));
            }
            while (r < left && pos + (double) r * step < limit) ++r;
            while (r > 1 && pos + (double) (r - 1) * step >= limit) --r;
        }

        readSpan (d, frames, pos, step, x + i, r);
        i += r;
        if (moveTo (span, canLoop, pos + (double) r * step, pos))
        {
            ended = true;
            return i;
        }
    }
    return count;
}
} // namespace

namespace ZoneRead
{
int run (const PlaybackBuffer& b, const Span& span, double& pos, double step, float* x, int count, bool& ended) noexcept
{
    if (b.is16Bit())
        return runOf (b.data16 (0), b.getNumSamples(), span, pos, step, x, count, ended);
    return runOf (b.dataFloat (0), b.getNumSamples(), span, pos, step, x, count, ended);
}
} // namespace ZoneRead
