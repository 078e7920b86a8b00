#include "engines/physical/PianoRestFloor.h"
#include "engines/physical/PianoCaseResonances.h"
#include "engines/physical/PianoModeStates.h"
#include "engines/physical/PianoNoises.h"

namespace Physique
{
void PianoRestFloor::apply (PianoModeStates& states, PianoNoises& noises, PianoCaseResonances& caisse, float level) noexcept
{
    if (! (seuil > 0.0f))
        return;
    // A mode with no force on it only decays, so once its share of the output (at the loudest the
    // pressure swell allows) is below the floor it stays there: it is dropped for the note.
    const float gainMax = level * 2.5f;
    if (states.packed() && gainMax > 0.0f)
    {
        const float s = seuil / gainMax;
        states.dropBelow (s * s);
    }
    // The smoothed hammer force feeding the knock and the case runs on after the hammer has left:
    // far below the floor it stops, and so do the case resonances once nothing feeds them.
    const bool muets = noises.settle (seuil);
    if (caisse.resting() || ! muets)
        return;
    // The case rings longest of all, and only between 28 and 120 Hz, where hearing needs some
    // 30 dB more than in the middle: it stops 40 dB above the mode floor (-80 dB at the default).
    if (caisse.level() < 100.0f * seuil)
        caisse.rest();
}
} // namespace Physique
