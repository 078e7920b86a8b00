#pragma once
#include "engines/physical/Memo.h"

namespace Physique
{
/** The loss at the end of a blown tube: a one-pole low-pass whose corner follows the brightness
    (brass: from 3 to 10 times the played pitch; flute: a fixed pole from the brightness), with
    the loop gain that keeps the tube just below self-oscillation and the filter's phase delay at
    the played pitch, which the tube's length gives back. Worked out again only when the loss or
    the pitch moves. A plain value inside the tube. Thread: audio (one owner). */
class TubeLoss
{
public:
    /** The next design works everything out again (the rate changed). */
    void forget() noexcept { loopKnown = false; }
    /** Designs the loss for brightness W (0..1) at V Hz and rate sr; the phase delay in samples. */
    float design (bool cuivre, float W, float V, float sr) noexcept;

    float perte = 0.0f, gainBoucle = 0.0f;

private:
    Memo brassLossMemo, fluteLossMemo, cosMemo, sinMemo;
    float phaseDelay = 0.0f, lossKey = 0.0f, angleKey = -1.0f;
    bool loopKnown = false;
};
} // namespace Physique
