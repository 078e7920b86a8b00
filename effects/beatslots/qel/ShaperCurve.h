#pragma once
#include <cstdint>

/** The Shaper's curves and its stage and division tables. Thread: any (pure functions). */
namespace qel
{
/** One curve point: position and value in the cycle, and the offsets (relative to the point) of
    the handles shaping the arriving and the leaving segment. Six floats, 24 bytes. */
struct ShaperPt
{
    float x = 0.0f, y = 1.0f, inDx = 0.0f, inDy = 0.0f, outDx = 0.0f, outDy = 0.0f;
};

constexpr int kShaperStages = 10, kShaperDivisions = 10, kShaperPoints = 16, kShaperColumns = 24;

/** The stage indices: the identity of a stage in the engine, the state record and the editors. */
enum ShaperStageIndex : int { kVol = 0, kFlt, kPan, kPch, kRvb, kDly, kFlg, kRpt, kTap, kRev };

/** The curve value at which each stage leaves the sound unchanged. */
extern const float kShaperGateNeutral[kShaperStages];

/** "VOL", "FLT", ... "REV"; an empty string outside 0..9. */
const char* nomEtage (int stage) noexcept;

/** Cycle length in beats of a division index (clamped to 0..9): 0.25 .. 128. */
double divisionBeats (int division) noexcept;

/** The value of a curve of `count` points at x: 1 with no points, the end values outside the
    points, otherwise the cubic Bezier of the first segment holding x (segment 0 when none does),
    solved for x by 18 rounds of bisection. Not clamped. */
float EvalShaperCurve (const ShaperPt* points, int count, float x) noexcept;
} // namespace qel
