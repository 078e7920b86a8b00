#pragma once
#include "engines/physical/Memo.h"
#include "engines/physical/ReglagesPiano.h"

namespace Physique
{
/** The acoustic piano key's pitch over a note: the glide from the last note, the string's
    stretch by key and stiffness, the note's own tuning and the delayed vibrato, stepped once a
    32-sample sub-block. A plain value inside the piano; allocates nothing. Thread: audio. */
class PianoPitch
{
public:
    /** No glide under way, the note's time and the vibrato back at their start. */
    void clear() noexcept
    {
        rapportGlisse = 1;
        temps = phaseVibrato = 0;
    }
    /** A strike at `to` Hz: a glide from `from` Hz when the glide time allows, the note's time
        and the vibrato from their start. */
    void strike (float from, float to, float glideMs, float rate) noexcept;
    /** A legato move to `to` Hz from the sounding `from` Hz. */
    void glide (float from, float to, float glideMs, float rate) noexcept;
    /** The frequency of the next sub-block from the note's `frequence` (key `note` of model
        `modele`, stiffness factor sB), bounded to 20 Hz .. 0.3 of the rate; `debut` at the
        strike, when the note's time does not move. */
    float next (const ReglagesPiano& r, float frequence, float note, int modele, float sB, bool debut, float rate) noexcept;

private:
    float rapportGlisse = 1, pasGlisse = 0;
    float temps = 0, phaseVibrato = 0;
    Memo stretchMemo;
};
} // namespace Physique
