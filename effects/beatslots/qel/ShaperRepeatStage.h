#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include "effects/beatslots/qel/ShaperTapeStage.h"
#include "effects/beatslots/qel/ShaperSettings.h"

namespace qel
{
/** The Shaper's RPT stage: each step of the division's grid (the record's repeat columns) plays
    its first slice again as many times as the step's count asks (1: as it comes), with 2 ms
    fades at the slice's edges; the slice is recorded into a ring as long as the TAP stage's. Frozen, it lets
    the sound through. Owns its ring (allocated when built). Thread: audio. */
class ShaperRepeatStage
{
public:
    /** As long as the TAP stage's ring. */
    static constexpr int kRing = ShaperTapeStage::kRing;

    /** n samples of (L, R) in place at rate sr and tempo bpm; phase[i] the stage's phase in
        division d. */
    void run (const ShaperSettings& s, int d, const float* phase, int n, float bpm, float sr, float* L, float* R) noexcept;
    /** Stops repeating once a one-shot cycle ended; the next step starts afresh. */
    void freeze() noexcept;
    /** Repeats again. */
    void thaw() noexcept { frozen = false; }
    bool isFrozen() const noexcept { return frozen; }

private:
    ZeroedFloats buffer { 2 * (size_t) kRing };
    int step = -1, pos = 0, slice = 0, recorded = 0;
    bool frozen = false;
};
} // namespace qel
