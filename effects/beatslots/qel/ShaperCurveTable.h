#pragma once
#include "effects/beatslots/qel/ShaperCurve.h"
#include <cmath>

namespace qel
{
/** One Shaper curve made cheap to play: the cycle is cut into kCells cells and each cell holds
    the cubic that matches the curve's value and slope at both of its ends. A cell where that cubic
    would miss the curve (a near-vertical slope, a segment that runs backwards in x, points out of
    order, several points inside one cell) is marked, and the player evaluates the curve itself
    there with EvalShaperCurve, which stays the reference. A cell with one point inside (or a
    vertical step) holds a cubic for each side of it. Each cubic is checked against four points
    of the curve inside its part of the cell when built, and kept only within 1e-4 of them.
    Built from a copy of the points it plays, so it needs nothing else.
    Thread: build on the message thread (no allocation, about 25 microseconds); valueAt on any. */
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
        if (p <= firstX) return firstY;   // the end values, exactly as EvalShaperCurve has them
        if (p >= lastX) return lastY;
        const double at = p * kCells;
        int c = (int) at;
        c = c < 0 ? 0 : (c >= kCells ? kCells - 1 : c);
        const float* k = cubic[c];
        double s = at - c;
        if (std::isnan (k[0]))
        {
            if (k[1] < 0.0f)
                return EvalShaperCurve (source, count, (float) p);
            const Split& sp = splits[(int) k[1]];
            if (p < sp.x) { k = sp.left; s *= sp.leftScale; }
            else { k = sp.right; s = (s - sp.start) * sp.rightScale; }
        }
        const float f = (float) s;
        return k[0] + f * (k[1] + f * (k[2] + f * k[3]));
    }

    /** How many cells are evaluated by the reference. */
    int referenceCells() const noexcept;

private:
    /** A cell with a point inside: a cubic on each side of it, each over its own part. */
    struct Split
    {
        double x, start, leftScale, rightScale;   // the point; where it falls in the cell (0..1)
        float left[4], right[4];
    };
    /** The last edge fitted, reused by the piece that starts there. */
    struct PieceEdge
    {
        int segment = -1;
        double x = 0.0, y = 0.0, dydx = 0.0, dxdt = 0.0, t = 0.0;
    };

    /** Fits the cubic of the curve over [lo, hi] (no point strictly inside); false when it
        would miss the curve. */
    bool fitPiece (double lo, double hi, float* out, PieceEdge& cache) const noexcept;

    ShaperPt source[kShaperPoints];
    int count = 0, splitCount = 0;
    double firstX = 0.0, lastX = 0.0;
    float firstY = 1.0f, lastY = 1.0f;
    // A cell's cubic in its own position 0..1; a NaN first value marks a cell of the reference
    // (second value -1) or a split cell (second value the index in `splits`).
    float cubic[kCells][4];
    Split splits[kShaperPoints];
};
} // namespace qel
