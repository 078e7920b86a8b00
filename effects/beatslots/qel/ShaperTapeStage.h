#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"

namespace qel
{
/** The Shaper's TAP stage: a tape that slows down as the stage's value falls and speeds up
    again as it rises (over the record's stop and start times), read from a 262144-sample ring,
    and crossfaded back to the live input once it runs at full speed. Owns its ring (allocated
    when built). Thread: audio. */
class ShaperTapeStage
{
public:
    static constexpr int kRing = 262144;

    /** n samples of (L, R) in place at rate sr; value[i] the stage's value (1: full speed). */
    void run (float* L, float* R, const float* value, int n, float depth, float tapeStart, float tapeStop, float sr) noexcept;

private:
    ZeroedFloats ring { 2 * (size_t) kRing };
    int64_t write = 0;
    double read = 0.0;
    float speed = 1.0f, fade = 0.0f;
};
} // namespace qel
