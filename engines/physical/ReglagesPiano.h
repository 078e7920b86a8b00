#pragma once

namespace Physique
{
/** The acoustic piano's settings of one voice, filled by the voice before every accorder. */
struct ReglagesPiano
{
    float pianoHard = 0.5f, pianoVel = 0.85f, pianoStrike = 0.4f, pianoSlideStrike = 0.3f, pianoThump = 0.3f,
          pianoDamper = 0.6f, pianoKeyOff = 0.25f;
    int cordes = 3, pianoModel = 0, pianoBoard = 0;
    float accordNote = 0, pedaleForte = 0, unaCorda = 0, pianoUnison = 0.15f, pianoStiff = 0.5f, pianoDecay = 0.5f,
          pianoTone = 0.5f, pianoPressSwell = 0.5f, pianoPressBright = 0, glide = 0, vibDepth = 0, vibRate = 5,
          vibDelay = 0, width = 0.3f, gain = 0.85f;
};
} // namespace Physique
