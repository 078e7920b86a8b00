#pragma once
#include "engines/physical/BandePasse.h"
#include "engines/physical/Biquad.h"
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

/** One polarisation of the string: a fractional delay loop with four dispersion allpasses, a
    one-pole loss and an optional one-sided collision against the fret. Thread: audio (one owner). */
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

    /** Clears the line, the allpass, loss and buzz states. */
    void effacer() noexcept;
    /** Scales the line and the loss and allpass states (a new pluck damping the ringing string). */
    void amortir (float k) noexcept;
};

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
    /** Designs one loop for frequency f and stiffness B. */
    void accorderBoucle (BoucleCorde& b, float f, float raideur) noexcept;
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
    BandePasse bruitContact, bruitGrince;
    Biquad passeBasGrince;
    int contactCompteur = 0, contactLongueur = 8;
    float contactNiveau = 0.0f;
    float crete = 0.0f;
    int silence = 0;
    /** A released string's loops keep the constant offset a pluck left in them for half a minute
        (the loss passes it almost whole), long after the vibration has died: once the swing about
        that offset has stayed under the silence floor for 20 ms, the output fades out over
        `dureeFondu` seconds and the string then counts as long silent, so that the voice ends.
        `fondu` is the fade's ramp (1 = none), `calme` the samples of that quiet so far. */
    float fondu = 1.0f;
    int calme = 0;
    float dureeFondu = 0.02f;
    /** The swing floor (full scale 1) of that watch; 0 keeps every released string ringing on. */
    float seuilCalme = 0.00001f;
    bool relache = true, demarre = false;
    float rapportGlisse = 1.0f, pasGlisse = 0.0f;
    float tempsVibrato = 0.0f, phaseVibrato = 0.0f;
    float vitesseGlisse = 0.0f, phaseGrince = 0.0f;
    float derive = 0.0f;
    float tenueMax = 1e9f;
    float gainGauche = 0.70710678f, gainDroite = 0.70710678f;
    uint32_t alea = 0x2545F491u;

private:
    void effacerEtats() noexcept;
    /** Follows the swing (lowest to highest sample) of a released string's output in one call
        and starts the fade once it has stayed under the floor for 20 ms. */
    void suivreCalme (float bas, float haut, int n) noexcept;
    /** Level of the slide squeak for the current played pitch and slide rate (0 = silent). */
    float niveauGrince (const ReglagesGuitare& r) const noexcept;
};
} // namespace Physique
