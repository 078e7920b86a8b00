#include "engines/sampler/ZoneRead.h"
#include "engines/sampler/FourPointKernel.h"
#include "engines/sampler/SamplerKernels.h"
#include <algorithm>
#include <cmath>

namespace
{
inline float frameValue (const float* d, int i) noexcept { return d[i]; }
inline float frameValue (const int16_t* d, int i) noexcept { return (float) d[i] * PlaybackBuffer::unit16; }

/** The frames a read may take, with the loop's join and the silence around the buffer. */
template <typename T>
struct Frames
{
    const T* d;
    int frames;
    const ZoneRead::Span& span;
    bool looped;

    float at (int j) const noexcept
    {
        if (span.canLoop)
        {
            // Within a loop's length of the join (every read of a loop longer than four frames)
            // the remainder is the distance itself: no division.
            const int length = span.loopEnd - span.loopStart;
            if (j >= span.loopEnd)
            {
                const int past = j - span.loopEnd;
                j = span.loopStart + (past < length ? past : past % length);
            }
            else if (looped && j < span.loopStart)
            {
                const int before = span.loopStart - 1 - j;
                j = span.loopEnd - 1 - (before < length ? before : before % length);
            }
        }
        return j >= 0 && j < frames ? frameValue (d, j) : 0.0f;
    }

    /** One position, each of its four frames looked up on its own. */
    float read (double pos) const noexcept
    {
        int i = (int) pos;
        if ((double) i > pos) --i;
        const auto t = (float) (pos - (double) i);
        return FourPointKernel::at (at (i - 1), at (i), at (i + 1), at (i + 2), t);
    }
};

/** The count frames of a run of positions pos + k * step, every one below the limit: where a
    position's four frames all lie inside the buffer and on the near side of the loop's join the
    wider loop reads them straight, elsewhere each is looked up on its own. */
/** Where a position reads its frames straight: floor (p) - 1 >= low and floor (p) + 2 <= high. */
struct Straight
{
    double from, below;   ///< the positions in [from, below) read straight

    template <typename T>
    Straight (const Frames<T>& f) noexcept
    {
        const int low = f.span.canLoop && f.looped ? f.span.loopStart : 0;
        const int high = std::min (f.span.canLoop ? f.span.loopEnd - 1 : f.frames - 1, f.frames - 1);
        constexpr double margin = 1.0e-6;   // rounding of the wider loop's positions never crosses a frame
        from = (double) (low + 1) + margin;
        below = (double) (high - 1) - margin;
    }
    bool holds (double p) const noexcept { return p >= from && p < below; }
};

template <typename T>
void readSpan (const Frames<T>& f, double pos, double step, float* x, int count) noexcept
{
    const Straight within (f);
    auto straight = [&] (int k) { return within.holds (pos + (double) k * step); };
    // The positions move one way, so those read straight are one run in the middle.
    int a = 0, b = count;
    for (; a < count && ! straight (a); ++a)
        x[a] = f.read (pos + (double) a * step);
    for (; b > a && ! straight (b - 1); --b)
        x[b - 1] = f.read (pos + (double) (b - 1) * step);
    if (b > a)
        SamplerKernels::readFourPoint (f.d, f.frames, pos, step, x, a, b);
}

/** Moves the read position to next, wrapping it back into the loop once it passes the loop's end;
    true when it passed the zone's end instead. */
bool moveTo (const ZoneRead::Span& s, bool canLoop, double next, double& pos, bool& looped) noexcept
{
    if (canLoop && next >= s.loopEnd)
    {
        // Past the loop by less than its length the remainder is one exact subtraction.
        const double past = next - s.loopStart, length = (double) (s.loopEnd - s.loopStart);
        pos = s.loopStart + (past < 2.0 * length ? past - length : std::fmod (past, length));
        looped = true;
        return false;
    }
    pos = next;
    return next >= s.end;
}

template <typename T>
int runOf (const T* d, int frames, const ZoneRead::Span& span, double& pos, bool& looped, double step, float* x, int count,
           bool& ended) noexcept
{
    const bool canLoop = span.canLoop && span.loopEnd > span.loopStart;
    const ZoneRead::Span s { canLoop, span.loopStart, span.loopEnd, span.end };
    const double limit = canLoop ? (double) std::min (s.loopEnd, s.end) : (double) s.end;
    // Most runs: the whole count under the limit, every position reading its frames straight.
    if (step > 0.0 && count > 0 && pos + (double) (count - 1) * step < limit)
    {
        const Frames<T> f { d, frames, s, looped };
        const Straight within (f);
        if (within.holds (pos) && within.holds (pos + (double) (count - 1) * step))
        {
            SamplerKernels::readFourPoint (d, frames, pos, step, x, 0, count);
            if (moveTo (s, canLoop, pos + (double) count * step, pos, looped))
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

        readSpan (Frames<T> { d, frames, s, looped }, pos, step, x + i, r);
        i += r;
        if (moveTo (s, canLoop, pos + (double) r * step, pos, looped))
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
int run (const PlaybackBuffer& b, const Span& span, double& pos, bool& looped, double step, float* x, int count,
         bool& ended) noexcept
{
    if (b.is16Bit())
        return runOf (b.data16 (0), b.getNumSamples(), span, pos, looped, step, x, count, ended);
    return runOf (b.dataFloat (0), b.getNumSamples(), span, pos, looped, step, x, count, ended);
}
} // namespace ZoneRead
