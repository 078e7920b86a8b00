#include "effects/beatslots/qel/ShaperCurveTable.h"
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace qel
{
namespace
{
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
constexpr double kInnerTolerance = 1e-4;

/** One segment as two cubics in t, from control values formed in float exactly as
    EvalShaperCurve forms them. */
struct Segment
{
    double x[4], y[4];   // power basis: x(t) = x0 + x1 t + x2 t^2 + x3 t^3
    bool monotone = false;

    Segment (const ShaperPt& a, const ShaperPt& b) noexcept
    {
        const float fx[4] = { a.x, a.x + a.outDx, b.x + b.inDx, b.x };
        const float fy[4] = { a.y, a.y + a.outDy, b.y + b.inDy, b.y };
        toPower (fx, x);
        toPower (fy, y);
        // x'(t) / 3 is the quadratic A(1-t)^2 + 2Bt(1-t) + Ct^2: never negative on [0, 1] when
        // A, C >= 0 and either B >= 0 or its minimum (AC - B^2) / (A - 2B + C) is not below 0.
        const double A = (double) fx[1] - fx[0], B = (double) fx[2] - fx[1], C = (double) fx[3] - fx[2];
        monotone = fx[3] > fx[0] && A >= 0.0 && C >= 0.0 && (B >= 0.0 || A * C >= B * B);
    }

    static void toPower (const float* p, double* c) noexcept
    {
        const double p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
        c[0] = p0;
        c[1] = 3.0 * (p1 - p0);
        c[2] = 3.0 * (p2 - 2.0 * p1 + p0);
        c[3] = p3 - 3.0 * p2 + 3.0 * p1 - p0;
    }
    static double at (const double* c, double t) noexcept { return ((c[3] * t + c[2]) * t + c[1]) * t + c[0]; }
    static double slope (const double* c, double t) noexcept { return (3.0 * c[3] * t + 2.0 * c[2]) * t + c[1]; }

    /** t with x(t) = X (x monotone), by Newton's steps kept inside a shrinking bracket. */
    double solve (double X, double guess) const noexcept
    {
        double lo = 0.0, hi = 1.0, t = std::clamp (guess, 0.0, 1.0);
        for (int round = 0; round < 40; ++round)
        {
            const double f = at (x, t) - X;
            if (f == 0.0) return t;
            if (f < 0.0) lo = t; else hi = t;
            const double d = slope (x, t);
            double next = d > 0.0 ? t - f / d : 0.5 * (lo + hi);
            if (! (next > lo && next < hi)) next = 0.5 * (lo + hi);
            if (std::abs (next - t) < 1e-13 || hi - lo < 1e-13) return next;
            t = next;
        }
        return t;
    }
};

/** The curve at a cell edge: value, slopes dy/dx and dx/dt, and the t it was found at. */
struct Edge
{
    double y = 0.0, dydx = 0.0, dxdt = 0.0, t = 0.0;
};
} // namespace

bool ShaperCurveTable::builtFrom (const ShaperPt* points, int n) const noexcept
{
    n = std::clamp (n, 0, kShaperPoints);
    return n == count && std::memcmp (points, source, sizeof (ShaperPt) * (size_t) n) == 0;
}

int ShaperCurveTable::referenceCells() const noexcept
{
    int n = 0;
    for (const auto& c : cubic) n += (std::isnan (c[0]) && c[1] < 0.0f) ? 1 : 0;
    return n;
}

bool ShaperCurveTable::fitPiece (double lo, double hi, float* out, PieceEdge& cache) const noexcept
{
    // The part of the curve EvalShaperCurve plays from lo on: the segment the last point at or
    // before lo starts, or an end value.
    int j = -1;
    while (j + 1 < count && (double) source[j + 1].x <= lo) ++j;
    if (j < 0 || j >= count - 1)
    {
        out[0] = source[j < 0 ? 0 : count - 1].y;
        out[1] = out[2] = out[3] = 0.0f;
        return true;
    }
    const Segment sg (source[j], source[j + 1]);
    if (! sg.monotone || hi > (double) source[j + 1].x)
        return false;

    auto edgeAt = [&sg] (double X, double guess)
    {
        Edge e;
        e.t = sg.solve (X, guess);
        e.y = Segment::at (sg.y, e.t);
        e.dxdt = Segment::slope (sg.x, e.t);
        e.dydx = e.dxdt > 0.0 ? Segment::slope (sg.y, e.t) / e.dxdt : std::numeric_limits<double>::infinity();
        return e;
    };
    const double w = hi - lo;
    Edge left;
    if (cache.segment == j && cache.x == lo)
        left = { cache.y, cache.dydx, cache.dxdt, cache.t };
    else
        left = edgeAt (lo, (lo - source[j].x) / ((double) source[j + 1].x - source[j].x));
    const Edge right = edgeAt (hi, left.t + (left.dxdt > 0.0 ? w / left.dxdt : 0.0));
    cache = { j, hi, right.y, right.dydx, right.dxdt, right.t };

    const double ma = left.dydx * w, mb = right.dydx * w;
    const double c0 = left.y, c1 = ma, c2 = 3.0 * (right.y - left.y) - 2.0 * ma - mb, c3 = 2.0 * (left.y - right.y) + ma + mb;
    if (! (std::isfinite (c1) && std::isfinite (c2) && std::isfinite (c3)))
        return false;
    // Checked at points of the curve between the two edges, spread evenly in t: they crowd where
    // the curve climbs steeply, which is where a cubic in x is most likely to miss it.
    for (int q = 1; q < 8; q += 2)
    {
        const double t = left.t + (right.t - left.t) * q / 8.0;
        const double f = (Segment::at (sg.x, t) - lo) / w;
        if (std::abs (c0 + f * (c1 + f * (c2 + f * c3)) - Segment::at (sg.y, t)) > kInnerTolerance)
            return false;
    }
    out[0] = (float) c0; out[1] = (float) c1; out[2] = (float) c2; out[3] = (float) c3;
    return true;
}

void ShaperCurveTable::build (const ShaperPt* points, int n) noexcept
{
    count = std::clamp (n, 0, kShaperPoints);
    std::fill (std::begin (source), std::end (source), ShaperPt { 0, 0, 0, 0, 0, 0 });
    std::memcpy (source, points, sizeof (ShaperPt) * (size_t) count);
    splitCount = 0;
    firstX = -std::numeric_limits<double>::infinity();
    lastX = std::numeric_limits<double>::infinity();
    if (count >= 2)
    {
        firstX = source[0].x;
        firstY = source[0].y;
        lastX = source[count - 1].x;
        lastY = source[count - 1].y;
    }

    auto reference = [this] (int c) { cubic[c][0] = kUnset; cubic[c][1] = -1.0f; };

    if (count < 2)
    {
        for (auto& c : cubic)
        {
            c[0] = count == 0 ? 1.0f : source[0].y;
            c[1] = c[2] = c[3] = 0.0f;
        }
        return;
    }
    bool ordered = true;
    for (int k = 0; k < count; ++k)
    {
        const auto& p = source[k];
        for (float f : { p.x, p.y, p.inDx, p.inDy, p.outDx, p.outDy })
            ordered = ordered && std::isfinite (f);
        if (k > 0) ordered = ordered && source[k - 1].x <= p.x;
    }
    if (! ordered)
    {
        // Out of order, a phase may fall in no segment and go to segment 0: the reference knows.
        for (int c = 0; c < kCells; ++c) reference (c);
        return;
    }

    const double h = 1.0 / kCells;
    PieceEdge cache;
    int next = 0;   // the first point after the current cell's start
    for (int c = 0; c < kCells; ++c)
    {
        const double a = c * h, b = (c + 1) * h;
        while (next < count && (double) source[next].x <= a) ++next;
        int inside = next;
        while (inside < count && (double) source[inside].x < b) ++inside;
        if (inside == next)
        {
            if (! fitPiece (a, b, cubic[c], cache)) reference (c);
            continue;
        }
        // One point inside the cell (or several at one x, a vertical step): a piece each side.
        const double at = source[next].x;
        Split sp;
        sp.x = at;
        sp.leftScale = 1.0 / ((at - a) * kCells);
        sp.rightScale = 1.0 / ((b - at) * kCells);
        sp.start = (at - a) * kCells;
        if ((double) source[inside - 1].x == at && splitCount < kShaperPoints
            && fitPiece (a, at, sp.left, cache) && fitPiece (at, b, sp.right, cache))
        {
            splits[splitCount] = sp;
            cubic[c][0] = kUnset;
            cubic[c][1] = (float) splitCount++;
        }
        else
            reference (c);
    }
}
} // namespace qel
