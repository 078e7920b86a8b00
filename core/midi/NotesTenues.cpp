/*
 * Resets its results, then walks the member channels once, gathering the pitches of held notes and
 * keeping the expression of the strongest.
 */
#include "core/midi/NotesTenues.h"

void NotesTenues::lire (const std::array<MpeChannelState, 16>& canaux)
{
    hauteurs.clearQuick();
    noteTenue = false;
    pression = bend = slide = 0.0f;
    // Starts below any strength of 0 or more, so a held note with no pressure and no velocity is
    // still chosen.
    float force = -1.0f;
    for (size_t c = 1; c < canaux.size(); ++c)
    {
        const auto& canal = canaux[c];
        const int note = canal.note.get();
        if (note < 0)
            continue;
        const float pb = canal.pitchbend.get();
        const float p = canal.pressure.get();
        // Note 60 with a bend of 0.25 gives 72.
        hauteurs.add ((float) note + pb * 48.0f);
        const float f = juce::jmax (p, canal.velocity.get() * 0.5f);
        if (f > force)
        {
            force = f;
            pression = p;
            bend = pb * 48.0f;
            slide = canal.cc74.get();
        }
        noteTenue = true;
    }
}
