#pragma once

class FxSlotChain;

/** Reordering the slots of a chain while the audio thread keeps processing it.

    A move carries one slot to another position by exchanging neighbouring slots one step at a
    time, so the slots in between shift by one towards the old place. Each exchange swaps, value
    by value with atomic exchanges, the type, on/off and every per-type value, the impulse file,
    the sixteen beat-slot values, the Zav AV settings and the 26 modulation records. A block may
    see a slot partly exchanged for the length of a move; nothing is locked.

    What belongs to a position rather than to its settings is handled so that each effect comes
    back as its own: a stateful beat-slot effect's state (`bsState`, taken from the live effect
    first) travels with its slot, both positions' `bsStateGeneration` go up and links to stateful live
    effects (`bsEffect`) are cleared, so the hand-over rebuilds each from its own state; an impulse file travels
    in `irFile`, which the Conv Reverb's hand-over follows, so a moved reverb reloads its own
    response. Both positions of every exchanged pair get a reset request that the audio thread
    carries out at the top of its next block. The hand-over is run once at the end.
    Thread: message. */
namespace FxSlotMove
{
/** Exchanges slots a and b of the chain as one step of a move (both in 0..7, different).
    Returns false, changing nothing, for anything else. */
bool exchange (FxSlotChain& chain, int a, int b);

/** Moves slot `from` to position `to`; nothing unless both lie in 0..7 and differ.
    Returns true when something moved. */
bool moveSlot (FxSlotChain& chain, int from, int to);
} // namespace FxSlotMove
