#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"

namespace qel
{
/** The Shaper's FLG stage: each side mixed with itself delayed by up to 12 ms (the stage's value
    times the depth), read between samples from a 4096-sample ring. Owns its ring (allocated
    when built). Thread: audio (clear also on the message thread). */
class ShaperFlangerStage
{
public:
    static constexpr int kRing = 4096;

    /** n samples of (L, R) in place at rate sr; value[i] the stage's value. */
    void run (const float* value, int n, float depth, float sr, float* L, float* R) noexcept;
    /** Empties the ring. */
    void clear() noexcept;

private:
    ZeroedFloats ring { 2 * (size_t) kRing };
    int write = 0;
};
} // namespace qel
