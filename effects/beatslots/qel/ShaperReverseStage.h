#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include "effects/beatslots/qel/ShaperTapeStage.h"

namespace qel
{
/** The Shaper's REV stage: while the stage's value is at least 0.5 it plays each span of one
    division backwards from a ring as long as the TAP stage's (3 ms fades in and out of it). Owns its ring
    (allocated when built). Thread: audio. */
class ShaperReverseStage
{
public:
    /** As long as the TAP stage's ring. */
    static constexpr int kRing = ShaperTapeStage::kRing;

    /** n samples of (L, R) in place at rate sr and tempo bpm in division d; value[i] the
        stage's value. */
    void run (const float* value, int d, int n, float bpm, float sr, float* L, float* R) noexcept;

private:
    ZeroedFloats ring { 2 * (size_t) kRing };
    int write = 0;
    float fade = 0.0f;
};
} // namespace qel
