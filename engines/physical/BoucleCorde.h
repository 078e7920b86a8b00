#pragma once
#include <vector>

namespace Physique
{
/** One polarisation of the guitar string: a fractional delay loop with four dispersion
    allpasses, a one-pole loss and an optional one-sided collision against the fret.
    Owns its line (allocated by preparer). Thread: audio (one owner); preparer on the message
    thread. */
struct BoucleCorde
{
    std::vector<float> ligne;
    int masque = 0, ecriture = 0;
    float coefDispersion = 0.0f;
    float dispX[4] {}, dispY[4] {};
    float perteEtat = 0.0f, pole = 0.0f, gain = 0.0f, poleCible = 0.0f, gainCible = 0.0f;
    float fretteX = 0.0f, fretteY = 0.0f, coefFrette = 0.0f;
    float longueur = 1.5f, longueurCible = 1.5f, pasLongueur = 0.0f;
    float derniereFrequence = 0.0f, derniereRaideur = -1.0f;
    bool frette = false;

    /** Sizes the line to L samples (a power of two) at sample rate fe; forgets the last design. */
    void preparer (int L, float fe);
    /** Clears the line, the allpass, loss and buzz states. */
    void effacer() noexcept;
    /** Scales the line and the loss and allpass states (a new pluck damping the ringing string). */
    void amortir (float k) noexcept;
    /** The loss's target at frequency f whose low and high partials die by 60 dB in Tl and Th
        seconds: the pole and the gain that gives the fundamental its loop gain. */
    void dessinerPerte (float f, float Tl, float Th, float fe) noexcept;
    /** The loss toward its target, a quarter of the way a sub-block once `demarre` (before the
        first sub-block at once); the fret's collision on when `avecFrette`. */
    void suivrePerte (bool demarre, bool avecFrette) noexcept;
    /** Designs the dispersion and the loop's target length for frequency f and stiffness B. */
    void accorder (float f, float B, float fe) noexcept;
    /** The length toward its target over the next 32 samples once `demarre` (else at once). */
    void suivreLongueur (bool demarre) noexcept;
};
} // namespace Physique
