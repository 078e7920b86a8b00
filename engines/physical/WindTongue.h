#pragma once
#include <algorithm>
#include <cmath>

namespace Physique
{
/** The tongue of a blown note and its chiff. The tongue is a push that starts with the note's
    velocity and dies away in 80 ms, followed by a copy smoothed over 3 ms that lifts the breath;
    the chiff is the burst of breath noise over the note's first 30 ms (brass) or 45 ms (flutes),
    fading as its square. The tube's sample loop copies the running values into locals and hands
    them back after the block. Thread: audio (one owner); prepare with the tube's. */
struct WindTongue
{
    /** The per-sample coefficients at rate sr. */
    void prepare (float sr) noexcept
    {
        pushDecay = std::exp (-1.0f / (0.08f * sr));
        lissage = 1.0f - std::exp (-1.0f / (0.003f * sr));
    }
    /** Silent: no push, no chiff. */
    void clear() noexcept
    {
        langue = langueLissee = 0.0f;
        chiffCompteur = 0;
    }
    /** A note start at velocity 0..1; a re-tongued note (`keepsTube`, the tube keeps its contents)
        leaves the smoothed copy where it is. */
    void start (float velocite, float windVel, bool keepsTube, bool cuivre, float sr) noexcept
    {
        langue = (0.7f * velocite + 0.3f) * windVel;
        if (! keepsTube)
            langueLissee = langue;
        chiffCompteur = chiffLongueur = std::max (1, (int) (sr * (cuivre ? 0.03f : 0.045f)));
    }

    float langue = 0.0f, langueLissee = 0.0f;   ///< the push and its smoothed copy
    float pushDecay = 0.0f, lissage = 0.0f;        ///< the push's decay and the copy's smoothing, per sample
    int chiffCompteur = 0, chiffLongueur = 1;   ///< samples of chiff left, of its whole length
};
} // namespace Physique
