#pragma once

/** The arithmetic of the loop finder's editing: stepping and snapping loop points, the view that
    frames a loop, the wheel's zoom and pan, and which marker a press picks. Pure functions.
    Thread: any. */
namespace LoopEditMath
{
/** Loop start moved by `delta`: at least 0, at most end - 1 (0 when end is 0). */
int stepLoopStart (int start, int end, int delta) noexcept;
/** Loop end moved by `delta`: start + 1 when it would not lie after the start, else at most frames - 1. */
int stepLoopEnd (int start, int end, int delta, int frames) noexcept;
/** The nearest rising zero crossing within 2048 frames of `p` (never `p` itself, left first at equal
    distance), else the frame of smallest magnitude met on the way (earliest on ties), else `p`. */
int snapToZero (const float* x, int frames, int p) noexcept;

/** What the waveform overview shows: `length` 0 = the whole sample. */
struct View
{
    double start = 0.0;
    double length = 0.0;
    double verticalZoom = 1.0;
};

/** The view that frames the loop with a tenth of its length each side and fits its peak to the
    height; false (view unchanged) without a loop or with fewer than 2 frames. */
bool frameLoop (const float* x, int frames, int loopStart, int loopEnd, View& view) noexcept;

/** A wheel step over the overview at `p` (0..1 of its width): shift pans, command zooms the
    height, else the span zooms about the pointer between 64 frames and the whole sample. */
View wheel (View view, int frames, double p, float dy, bool shift, bool command) noexcept;

/** Drag targets of a press. */
enum DragMode { none = 0, loopStartMarker, loopEndMarker, sampleStartMarker, sampleEndMarker, wholeLoop };

/** The marker a press at pixel `x` drags, from the markers' pixels; with `lockLength` the loop
    markers move together (a press between them is at distance 0 of the loop). */
DragMode pickDragTarget (double x, double loopStartX, double loopEndX, double sampleStartX, double sampleEndX,
                         bool lockLength) noexcept;
}
