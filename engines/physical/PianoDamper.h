#pragma once
#include "engines/physical/Memo.h"
#include "engines/physical/ReglagesPiano.h"

namespace Physique
{
/** The acoustic piano key's damper: lifted while the key is down, it falls on the strings at a
    release (keys above the highest damper have none), over a time set by the release velocity,
    and damps them the more the further it has fallen, less under the sustain pedal.
    A plain value inside the piano; allocates nothing. Thread: audio. */
class PianoDamper
{
public:
    /** The damper off the strings. */
    void lift() noexcept { lowered = false; }
    /** A strike: the next fall takes its default time. */
    void strike() noexcept { chute = 0.08f; }
    /** A release of key `note`, d the release velocity less 0.5: the damper falls, unless the
        key has none. True when the strings end damped. */
    bool release (float note, float d) noexcept;
    /** The strings' extra loss for the next 32-sample sub-block (0 with the damper lifted);
        `debut` at the strike, when the fall does not move. */
    float loss (const ReglagesPiano& r, bool debut, float rate) noexcept;

    bool down() const noexcept { return lowered; }
    /** Seconds of the damper's fall. */
    float fallTime() const noexcept { return chute; }

private:
    bool lowered = false;
    float niveau = 0, chute = 0.08f;
    Memo forceMemo;
};
} // namespace Physique
