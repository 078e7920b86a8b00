#pragma once
#include "engines/physical/PasseBande.h"
#include "engines/physical/PianoNotes.h"
#include <cstdint>

namespace Physique
{
/** The sustain pedal's mechanism noise on the piano stage: the felt rubbing while the pedal
    moves (band-passed, one colour a side) and the thumps as it lands down or up, louder the
    faster it went. A plain value inside the stage; allocates nothing. Thread: audio (prepare on
    the message thread). */
class PedalNoise
{
public:
    void prepare (float sr) noexcept;
    /** Silence: no move, no thump, the filters cleared. */
    void clear() noexcept;
    /** A block of n samples at rate sr with the pedal at `pedale` (0..1) and the noise's level
        (0..1): the thumps a landing starts, and the rubbing's level for the block. */
    float block (float pedale, float niveau, float sr, int n) noexcept;
    /** True when the block's noise sounds (rubbing at `rubbing`, or a thump still ringing). */
    bool sounding (float rubbing) const noexcept
    {
        return bruitPedale > 0.0f && (rubbing > 0.0f || chocEnfonce > 0.00001f || chocRelache > 0.00001f);
    }
    /** One sample of the noise into aL and aR (rubbing at `rubbing` and the thumps). */
    __attribute__ ((always_inline)) void next (float rubbing, float& aL, float& aR) noexcept
    {
        const uint32_t D = compteurBruit * 0x85EBCA77u + 0xC1CF3FC3u;
        ++compteurBruit;
        const float b1 = PianoNotes::U (D ^ 0x759B42C6u), b2 = PianoNotes::U (D ^ 0x93CCB8B1u);
        const float fg = frottementG.process (b1), fd = frottementD.process (b2), p1 = filtreEnfonce.process (b1), p2 = filtreRelache.process (b1);
        const float thump = 0.05f * bruitPedale * (p1 * chocEnfonce + p2 * chocRelache);
        aL = rubbing * fg + thump;
        aR = rubbing * fd + thump;
        chocEnfonce *= declinChoc;
        chocRelache *= declinChoc;
    }

    // Read by tests.
    float thumpDown() const noexcept { return chocEnfonce; }
    float thumpUp() const noexcept { return chocRelache; }

private:
    float pedalePrecedente = 0, pedaleBloc = 0, bruitPedale = 0, vitessePedale = 0;
    float chocEnfonce = 0, chocRelache = 0, declinChoc = 0;
    uint32_t compteurBruit = 0;
    PasseBande frottementG, frottementD, filtreEnfonce, filtreRelache;
};
} // namespace Physique
