#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include <algorithm>

namespace qel
{
/** The Shaper's PCH stage: shifts the pitch by up to an octave either way, the amount following
    the stage's value, through a 32768-sample ring read by two crossfaded grains (or, in the
    second band, by one reader that speeds up and slows down within the ring). Owns its ring
    (allocated when built). Thread: audio, setSampleRate on the message thread. */
class ShaperPitchStage
{
public:
    static constexpr int kRing = 32768;

    void setSampleRate (float rate) noexcept { grainWindow = std::min (16384, (int) (rate * 0.04f)); }
    /** n samples of (L, R) in place; value[i] the stage's value, 0.5 no shift; band 1 the
        one-reader band. */
    void run (float* L, float* R, const float* value, int n, float depth, int band) noexcept;

private:
    ZeroedFloats ring { 2 * (size_t) kRing };
    int write = 16384;
    double read = 0.0, grainOffset = 0.0;
    int grainWindow = 1764;
};
} // namespace qel
