/*
 * Evaluates Shaper curves and looks up stage names, neutral values and division lengths. Curve
 * segments are Beziers in both x and y, so finding y at x first means solving for the parameter t.
 * Nothing is kept between calls.
 */
#include "effects/beatslots/qel/ShaperCurve.h"
#include <algorithm>

namespace qel
{
const float kShaperGateNeutral[kShaperStages] = { 1.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f };

const char* nomEtage (int stage) noexcept
{
    static const char* const names[kShaperStages] = { "VOL", "FLT", "PAN", "PCH", "RVB", "DLY", "FLG", "RPT", "TAP", "REV" };
    return (stage >= 0 && stage < kShaperStages) ? names[stage] : "";
}

double divisionBeats (int division) noexcept
{
    static const double kB[kShaperDivisions] = { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0 };
    return kB[std::clamp (division, 0, kShaperDivisions - 1)];
}

float EvalShaperCurve (const ShaperPt* pts, int count, float x) noexcept
{
    if (pts == nullptr || count < 1) return 1.0f;
    if (count == 1) return pts[0].y;
    if (x <= pts[0].x) return pts[0].y;
    if (x >= pts[count - 1].x) return pts[count - 1].y;
    // Stays 0 when unordered points leave x in no segment; count is at least 2 here, so both reads
    // below stay in bounds.
    int j = 0;
    for (int k = 0; k < count - 1; ++k)
        if (pts[k].x <= x && x < pts[k + 1].x) { j = k; break; }
    const ShaperPt& a = pts[j];
    const ShaperPt& b = pts[j + 1];
    // Handles are offsets: a point at x 0.25 with outDx 0.1 puts x1 at 0.35.
    const float x0 = a.x, x1 = a.x + a.outDx, x2 = b.x + b.inDx, x3 = b.x;
    const float y0 = a.y, y1 = a.y + a.outDy, y2 = b.y + b.inDy, y3 = b.y;
    auto bez = [] (float p0, float p1, float p2, float p3, float t) noexcept
    {
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
    };
    // Eighteen halvings narrow t to 2^-18, about 0.000004. Where handles make x fold back, several
    // t may fit and the search settles on one.
    float lo = 0.0f, hi = 1.0f;
    for (int round = 0; round < 18; ++round)
    {
        const float m = 0.5f * (lo + hi);
        if (bez (x0, x1, x2, x3, m) < x) lo = m;
        else hi = m;
    }
    return bez (y0, y1, y2, y3, 0.5f * (lo + hi));
}
} // namespace qel
