#pragma once
#include "engines/physical/PeakBandPass.h"
#include <algorithm>

namespace Physique
{
/** The click of a blown instrument's keys or valves: band-passed noise fading out, for 10 ms at
    900 Hz for the valved brass and 2.2 kHz for the keyed flutes (the concert and baroque ones;
    the trombone and the other flutes have none), for 12 ms at 1.2 kHz for the sax.
    A plain value inside the tube. Thread: audio (one owner). */
class KeyClick
{
public:
    /** A click of `windClick` times `niveau` at rate sr, when the kind has keys or valves. */
    void trigger (float windClick, bool cuivre, int windKind, float niveau, float sr) noexcept
    {
        if (windClick <= 0.0f)
            return;
        float centre = 0.0f;
        if (cuivre && windKind != 2)
            centre = 900.0f;
        else if (! cuivre && (windKind == 0 || windKind == 4))
            centre = 2200.0f;
        else
            return;
        start (std::max (1, (int) (0.01f * sr)), windClick * niveau * 0.06f, centre, 1.8f, sr);
    }
    /** A click of `longueur` samples at level `niveau`, its noise band-passed at `centre` Hz
        with quality q, at rate sr. */
    void start (int longueur, float niveau, float centre, float q, float sr) noexcept
    {
        clicCompteur = clicLongueur = longueur;
        clicNiveau = niveau;
        bruitClic.design (centre, q, sr);
    }
    /** No click sounding. */
    void stop() noexcept { clicCompteur = 0; }
    /** Clears the noise filter's state. */
    void clear() noexcept { bruitClic.clearState(); }
    /** The samples the click still sounds (each takes one noise draw). */
    int remaining() const noexcept { return clicCompteur; }
    /** The click's next sample from the noise draw `draw`; call while remaining() > 0. */
    float next (float draw) noexcept
    {
        const float rel = (float) clicCompteur / (float) clicLongueur;
        --clicCompteur;
        return bruitClic.process (draw) * clicNiveau * rel * rel;
    }

private:
    PeakBandPass bruitClic;
    int clicCompteur = 0, clicLongueur = 1;
    float clicNiveau = 0.0f;
};
} // namespace Physique
