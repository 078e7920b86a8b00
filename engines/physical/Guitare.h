#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/BoucleCorde.h"
#include "engines/physical/ReleaseFade.h"
#include "engines/physical/SlideSqueak.h"
#include <cstdint>
#include <vector>

namespace Physique
{
/** The guitar string's settings: the effective values of the guitar rows and the shared rows it reads. */
struct ReglagesGuitare
{
    int gtrString = 0, gtrPluck = 0;
    float gtrPosition = 0.3f, gtrHard = 0.4f, gtrSnap = 0.2f, gtrAngle = 0.5f, gtrDecay = 0.8f, gtrDamp = 0.4f;
    float gtrStiff = 0.35f, gtrBeat = 0.4f, gtrDrift = 0.2f, gtrFret = 0.4f, gtrBuzz = 0.0f, gtrMute = 0.0f;
    float gtrRelease = 0.3f, gtrSlide = 0.4f, gtrSlidePos = 0.4f, gtrPressMute = 0.5f, gtrBend = 1.0f;
    float gtrTune = 0.0f, gtrFine = 0.0f, glide = 0.0f, vibDepth = 0.0f, vibRate = 5.0f, vibDelay = 0.0f;
    float gain = 0.7f, width = 0.3f;
};

/** Display names of the string kinds ("NYLON", "STEEL") and pluck kinds. Thread: any. */
const char* nomCordeGtr (int kind) noexcept;
const char* nomAttaqueGtr (int kind) noexcept;

/** Pluck constants by pluck kind (FINGER, NAIL, PICK, THUMB). */
extern const float GTR_TCHUTE_MS[4];
extern const float GTR_CONTACT_HZ[4];
extern const float GTR_CONTACT_MS[4];
extern const float GTR_CONTACT[4];

/** A plucked guitar string: two polarisation loops tuned a few cents apart, a smoothed pluck
    through a position comb split by the pluck angle, contact and finger noise, a slide squeak on
    the low strings, fret-quantised bends, an attack drift and a pitch-dependent pan.
    Owns its three lines (allocated by preparer).
    Thread: audio (one owner); preparer on the message thread. */
struct Guitare
{
    /** Sizes the lines for sample rate fe; leaves the model released and silent. */
    void preparer (double fe);
    /** Plucks the string (the loops keep ringing). */
    void pincer (const ReglagesGuitare& r, float amplitude) noexcept;
    /** Control-rate update before each sub-block of at most 32 samples. */
    void accorder (const ReglagesGuitare& r) noexcept;
    /** Renders n samples, added to left and (when not null) right with the pan gains. */
    void rendreBloc (const ReglagesGuitare& r, float* left, float* right, int n) noexcept;

    /** Note start: keeps the string at 35 % when it still rings, otherwise from silence; then
        tunes and plucks. `rapport`/`pas` are the glide set-up. */
    void demarrer (const ReglagesGuitare& r, float f, float fd, float p, float t, float v, float rapport, float pas) noexcept;
    /** Whether a note start now keeps the ringing string. */
    bool sonne() const noexcept { return ! relache && crete > 0.0001f; }
    /** Release with tail: the finger release shortens the decay (`gtrRelease` 1 rings on). */
    void relacher (const ReglagesGuitare& r) noexcept;
    /** A legato move to f (fd without bend): glide set by the caller, a soft re-pluck below 5 ms of glide. */
    void lier (const ReglagesGuitare& r, float f, float fd, float rapport, float pas) noexcept;
    /** Stop without tail: clears every line and state. */
    void couper() noexcept;

    float tauxEch = 44100.0f;
    BoucleCorde boucleA, boucleB;
    std::vector<float> excitation;
    int masqueExcitation = 0, ecritureExcitation = 0;
    float frequence = 0.0f, frequenceDoigtee = 0.0f;
    float frequenceJouee = 0.0f, dernierJouee = 0.0f;
    float velocite = 0.0f, pression = 0.0f, pressionPincee = -1.0f, timbre = 0.5f;
    float cible = 0.0f;
    float lissage[4] {};
    float excitationPrec = 0.0f, doigt1 = 0.0f, doigt2 = 0.0f, coefDoigt = 0.0f;
    /** The output's DC blocker: its last input and output, and its pole. */
    float continuEntree = 0.0f, continuSortie = 0.0f, coefSansContinu = 0.999f;
    float coefContact = 1.0f, coefClaque = 1.0f, claque = 0.0f;
    float retardPosition = 1.5f;
    float cosAngle = 1.0f, sinAngle = 0.0f, amplitude = 0.0f;
    PeakBandPass bruitContact;
    SlideSqueak grince;
    int contactCompteur = 0, contactLongueur = 8;
    float contactNiveau = 0.0f;
    float crete = 0.0f;
    int silence = 0;
    ReleaseFade releaseFade;
    bool relache = true, demarre = false;
    float rapportGlisse = 1.0f, pasGlisse = 0.0f;
    float tempsVibrato = 0.0f, phaseVibrato = 0.0f;
    float derive = 0.0f;
    float tenueMax = 1e9f;
    float gainGauche = 0.70710678f, gainDroite = 0.70710678f;
    uint32_t alea = 0x2545F491u;

private:
    void effacerEtats() noexcept;
};
} // namespace Physique
