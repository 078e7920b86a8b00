#pragma once
#include "effects/beatslots/qel/ShaperCurve.h"
#include <cmath>

namespace qel
{
/** One Shaper curve made cheap to play: the cycle is cut into kCells cells and each cell holds
    the cubic that matches the curve's value and slope at both of its ends. A cell where that cubic
    would miss the curve (a point or a step inside it, a near-vertical slope, a segment that runs
    backwards in x, points out of order) is marked, and the player evaluates the curve itself
    there with EvalShaperCurve, which stays the reference. Every other cell's cubic is checked
    against seven points of the curve inside the cell when built and kept within 1e-4 of them.
    Built from a copy of the points it plays, so it needs nothing else.
    Thread: build on the message thread (no allocation, some microseconds); valueAt on any. */
class ShaperCurveTable
{
public:
    static constexpr int kCells = 256;

    /** Builds the table of a curve of `count` points (clamped to 0..16). */
    void build (const ShaperPt* points, int count) noexcept;

    /** True when `points` and `count` are what the table was built from. */
    bool builtFrom (const ShaperPt* points, int count) const noexcept;

    /** The curve's value at phase p (0 <= p < 1; outside, the nearest cell). */
    float valueAt (double p) const noexcept
    {
        const double at = p * kCells;
        int c = (int) at;
        c = c < 0 ? 0 : (c >= kCells ? kCells - 1 : c);
        const float* k = cubic[c];
        if (std::isnan (k[0]))
            return EvalShaperCurve (source, count, (float) p);
        const float s = (float) (at - c);
        return k[0] + s * (k[1] + s * (k[2] + s * k[3]));
    }

    /** How many cells are evaluated by the reference. */
    int referenceCells() const noexcept;

private:
    ShaperPt source[kShaperPoints];
    int count = 0;
    float cubic[kCells][4];
};
} // namespace qel
