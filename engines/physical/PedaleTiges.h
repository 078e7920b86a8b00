#pragma once
#include "core/dsp/Biquad.h"
#include <cstdint>

namespace Physique
{
/** The electric piano's sustain-pedal stage, run on the sum of the voices: while the pedal is
    down, one resonator per key (88 keys, 21..108) rings in sympathy for the keys not sounding,
    and each pedal movement makes a short mechanical noise (a release adds two quieter bounces).
    Thread: preparer on the message thread; everything else on the audio thread (no allocation). */
class PedaleTiges
{
public:
    static constexpr int nbTouches = 88;

    /** Takes the sample rate, fills the per-key angles and clears the running state. */
    void preparer (float sampleRate) noexcept;

    /** Sets the block's resonator settings: decay time T in seconds (coefficients recomputed only
        when it changes), input level, and which keys receive input (`libres[k]` true for a key
        that no voice is sounding). */
    void regler (float decay, float niveauEntree, const bool* libres) noexcept;

    /** A sustain-pedal movement (`baissee` = the new position) with noise amplitude A. Nothing
        happens when the pedal is already there; otherwise the position changes and, when A > 0,
        a noise burst starts. */
    void pedale (bool baissee, float A) noexcept;

    /** Runs the resonators and the mechanical noise over n samples and adds the result to both
        channels; `right` may be null (one-channel buffer, then the left channel is the input). */
    void traiter (float* left, float* right, int n) noexcept;

    /** The next sample of the mechanical noise (0 when idle). */
    float bruitMecanique() noexcept;

    bool estBaissee() const noexcept { return pedaleBaissee; }
    bool estEnCours() const noexcept { return enCours; }
    float getTempsDecay() const noexcept { return tempsDecay; }
    /** Key index k (0..87) receives input this block. */
    bool toucheActive (int k) const noexcept { return actif[k]; }
    /** The resonator angle per sample of key index k (0..87). */
    float getOmega (int k) const noexcept { return omega[k]; }

private:
    float aleatoire() noexcept;

    float frequenceEch = 44100.0f;
    float amortissement = 0.0f;
    float tempsDecay = -1.0f;
    float niveau = 0.0f;
    float etatA[nbTouches] {}, etatB[nbTouches] {};
    float coefCos[nbTouches] {}, coefSin[nbTouches] {};
    float omega[nbTouches] {};
    bool actif[nbTouches] {};
    bool pedaleBaissee = false;
    bool enCours = false;
    int restant = 0, longueur = 1, rebonds = 0, pause = 0;
    float ampTon = 0.0f, freqTon = 80.0f, phaseTon = 0.0f, ampBruit2 = 0.0f, ampBruit3 = 0.0f;
    PeakBandPassSection<float> filtre1, filtre2, filtre3;
    int32_t graine = 132989349;
};
} // namespace Physique
