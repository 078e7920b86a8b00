/*
 * Does the arithmetic of loop editing without keeping any state: moving and snapping loop points,
 * framing and zooming the view, and choosing what a drag takes hold of. Positions are in frames,
 * except in the drag choice, which compares distances in the caller's x units. A view length of 0
 * stands for the whole sample, and both view functions write and read it so.
 */
#include "engines/sampler/LoopEditMath.h"
#include <algorithm>
#include <cmath>

namespace LoopEditMath
{
int stepLoopStart (int start, int end, int delta) noexcept
{
    const int s = start + delta;
    // The start stays below the end: start 90, end 100 and delta 20 give 99.
    return std::max (0, s < 0 ? 0 : std::min (s, end - 1));
}

int stepLoopEnd (int start, int end, int delta, int frames) noexcept
{
    const int e = end + delta;
    // Stepping onto or past the start leaves a one-frame loop: start 90, end 100, delta -20 give
    // 91.
    return e <= start ? start + 1 : std::min (e, frames - 1);
}

int snapToZero (const float* x, int frames, int p) noexcept
{
    if (x == nullptr || frames < 1) return p;
    float best = std::abs (x[std::clamp (p, 0, frames - 1)]);
    int bestPos = p;
    // Searches outwards, the earlier frame first at each distance. The first rising crossing found
    // ends the search; without one the quietest frame wins, the nearer of equals.
    for (int d = 1; d <= 2048; ++d)
        for (const int q : { p - d, p + d })
        {
            // Keeps x[q - 1] inside the audio.
            if (q <= 0 || q >= frames - 1) continue;
            if (x[q - 1] < 0.0f && x[q] >= 0.0f) return q;
            if (std::abs (x[q]) < best)
            {
                best = std::abs (x[q]);
                bestPos = q;
            }
        }
    return bestPos;
}

bool frameLoop (const float* x, int frames, int loopStart, int loopEnd, View& view) noexcept
{
    if (x == nullptr || frames < 2 || loopEnd <= loopStart) return false;
    const int length = loopEnd - loopStart;
    // A tenth of the loop shows on either side: a loop from 1000 to 2000 in a long sample gives
    // start 900 and length 1200.
    const int margin = length / 10 >= 2 ? length / 10 : 1;
    view.start = loopStart - margin < 0 ? 0 : std::min (loopStart - margin, frames - 1);
    const int end = loopEnd + margin;
    const double shownEnd = end <= view.start ? view.start + 1 : std::min (end, frames);
    view.length = shownEnd - view.start < frames ? shownEnd - view.start : 0.0;
    float peak = 0.0f;
    for (int i = std::max (0, loopStart); i < std::min (loopEnd, frames); ++i) peak = std::max (peak, std::abs (x[i]));
    // Scales the loop's peak to 0.92, so 0.5 zooms by 1.84; near silence keeps 1 instead of
    // dividing by almost nothing.
    view.verticalZoom = peak > 0.0001f ? std::clamp (0.92 / peak, 0.25, 20.0) : 1.0;
    return true;
}

View wheel (View view, int frames, double p, float dy, bool shift, bool command) noexcept
{
    if (frames < 2) return view;
    if (shift)
    {
        if (view.length > 0.0)
            view.start = std::clamp (view.start - dy * view.length * 0.25, 0.0, frames - view.length);
        else
        {
            view.start = 0.0;
            view.length = frames;
        }
        return view;
    }
    if (command)
    {
        view.verticalZoom = std::clamp (view.verticalZoom * (dy > 0.0f ? 1.25 : 0.8), 0.25, 20.0);
        return view;
    }
    const double span = view.length > 0.0 ? view.length : frames;
    const double origin = view.length > 0.0 ? view.start : 0.0;
    const double newSpan = std::clamp (span * (dy > 0.0f ? 0.8 : 1.25), 64.0, (double) frames);
    // The frame under the pointer holds its place: zooming in on all of 48000 frames at p 0.5
    // keeps frame 24000 there, with start 4800 and length 38400.
    const double under = std::trunc (p * span + origin);
    view.start = std::clamp (under - std::clamp (p, 0.0, 1.0) * newSpan, 0.0, frames - newSpan);
    view.length = newSpan >= frames ? 0.0 : newSpan;
    return view;
}

DragMode pickDragTarget (double x, double loopStartX, double loopEndX, double sampleStartX, double sampleEndX,
                         bool lockLength) noexcept
{
    const double ds = std::abs (x - sampleStartX), de = std::abs (x - sampleEndX);
    if (! lockLength)
    {
        DragMode mode = loopStartMarker;
        double best = std::abs (x - loopStartX);
        if (std::abs (x - loopEndX) < best) { mode = loopEndMarker; best = std::abs (x - loopEndX); }
        if (ds < best) { mode = sampleStartMarker; best = ds; }
        if (de < best) mode = sampleEndMarker;
        return mode;
    }
    const double lo = std::min (loopStartX, loopEndX), hi = std::max (loopStartX, loopEndX);
    // Inside the loop the distance is 0, so a sample marker wins there only when hit exactly. With
    // the loop at 100 to 200 and the sample start at 90, x 94 takes the sample start and x 96 the
    // whole loop.
    const double loop = x >= lo && x <= hi ? 0.0 : std::min (std::abs (x - loopStartX), std::abs (x - loopEndX));
    if (ds <= de && ds <= loop) return sampleStartMarker;
    if (de <= ds && de <= loop) return sampleEndMarker;
    return wholeLoop;
}
}
