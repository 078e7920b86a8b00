#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"

namespace qel
{
/** The RVB stage of older Shaper records: eight damped combs, four on each side, through two
    all-passes a side, the feedback rising with the stage's value. Owns its lines (allocated
    when built). Thread: audio. */
class ShaperLegacyReverb
{
public:
    /** Clears the lines and the combs' damping (the read positions stay). */
    void clear() noexcept;
    /** n samples of (L, R) in place, replaced by the reverb's output; value[i] the stage's value. */
    void run (const float* value, float depth, float* L, float* R, int n) noexcept;

private:
    void sample (float v, float depth, float& l, float& r) noexcept;

    static constexpr int kCombRoom = 1380, kAllpassRoom = 560;
    ZeroedFloats lines { 8 * kCombRoom + 4 * kAllpassRoom };
    float combFilter[8] {};
    int combPos[8] {}, allpassPos[4] {};
};
} // namespace qel
