#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/BodyPickup.h"
#include "engines/physical/Bow.h"
#include "engines/physical/FingerNoise.h"
#include "engines/physical/Crissement.h"
#include "engines/physical/Frisement.h"
#include "engines/physical/HandShift.h"
#include "engines/physical/KeyActionNoises.h"
#include "engines/physical/Memo.h"
#include "engines/physical/Objet.h"
#include "engines/physical/ObjectNoise.h"
#include "engines/physical/Reglages.h"
#include "engines/physical/ReleaseSound.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Physique
{
struct BanqueFrettes;

/** The per-voice sound source of the objects and electric-piano models: mallet, click, noise,
    bow, finger, squeak, creak and hand-shift exciters, the two objects A and B with their buzz,
    the electric piano's pickup, mechanics and release sound (object C), stereo placement, DC
    blocker, brightness and gain. Thread: audio (inside its voice); allouer and preparer on the
    message thread. */
class Corps
{
public:
    Corps() noexcept;

    /** Allocates the objects' lines (objects and electric-piano engines only). Thread: message. */
    void allouer();
    /** Seeds the three objects' irregularity generators from model, voice and object. */
    void semer (int modele, int voix) noexcept;
    /** Sample rate, DC pole, release-sound buffer and power follower; then reset(). Thread: message. */
    void preparer (float sampleRate);
    /** Silence: every state cleared, the objects untuned. */
    void reset() noexcept;

    void accorder (const Reglages& r) noexcept;
    void rendreBloc (const Reglages& r, float* left, float* right, int n) noexcept;

    /** Note start with frequency f, velocity (strike) J, pressure and timbre. */
    void demarrer (const Reglages& r, float f, float J, float pressionNote, float timbreNote, bool mono,
                   double horloge, float* gesteHauteur, double* gesteInstant, const BanqueFrettes* banque, float velociteBrute) noexcept;
    /** Release with a tail. */
    void relacher (const Reglages& r) noexcept;
    /** Legato move to frequency f. */
    void legato (const Reglages& r, float f, double horloge, float* gesteHauteur, double* gesteInstant,
                 const BanqueFrettes* banque) noexcept;
    /** The electric piano's key-up noises. */
    void toucheRemonte (const Reglages& r) noexcept;

    float niveau() const noexcept { return niveauSuivi; }
    bool estRelache() const noexcept { return relache; }
    int compteSilence() const noexcept { return silence; }
    float tauxEchantillon() const noexcept { return tauxEch; }
    /** The fret-noise bank a recorded hand-shift sound is being played from, or null. */
    const BanqueFrettes* banqueLue() const noexcept { return handShift.bankPlayed(); }
    /** The oldest capture generation of a hit sample still being played, or `sinon` when none. */
    uint64_t generationCaptureLue (uint64_t sinon) const noexcept
    {
        for (const Objet* o : { &objetA, &objetB })
            if (o->hit.playing())
                sinon = std::min (sinon, o->hit.generation);
        return sinon;
    }

    float tauxEch = 44100.0f, poleDC = 0.997f;
    Objet objetA, objetB;
    ReleaseSound releaseSound;
    Frisement frisementA, frisementB;
    float frequence = 0, pression = 0, pressionLisse = 0, timbre = 0;
    int mailletIndex = 0, mailletLongueur = 0;
    float mailletAmplitude = 0;
    int clicReste = 0, clicLongueur = 1;
    float clicAmplitude = 0;
    bool clicFiltre = false;
    PeakBandPass filtreClic;
    ObjectNoise bruit;
    Bow bow;
    float glissement = 1, pasGlissement = 0, derniereFrequence = 0, niveauSuivi = 0, temps = 0, phaseVibrato = 0;
    FingerNoise finger;
    float crissement = 0, frequencePrecedente = 0, logFrequence = 0, grincement = 0;
    PeakBandPass filtreCrissement, filtreGrincement;
    Crissement crissementGlisse;
    HandShift handShift;
    KeyActionNoises keyNoises;
    int relacheReste = 0;
    BodyPickup pickup;
    float frequenceA = 0, coefPuissance = 0.001f;
    uint32_t alea = 0x12345678u;
    float dcEntree[2] {}, dcSortie[2] {}, brillance[2] {};
    int silence = 0;
    bool relache = false;
    float gainA = 0, gainB = 0, panoramique[4] { 1, 1, 1, 1 }, coefBrillance = 1;
    /** The brightness row, smoothed pressure and rate coefBrillance was last worked out for
        (a row of -1: none yet); it changes only when they do. */
    float cleBrillance[3] { -1.0f, -1.0f, -1.0f };
    /** The squeak follower's log of the pitch, its smoothing at the rate and its speed
        threshold, and the buzz's contact threshold, worked out again only when their arguments move. */
    Memo memoLog, memoLogFollow, memoThreshold, memoContact;

private:
    float strikeSample() noexcept;
    void updateBrightness (float pressBright, float sr) noexcept;
    /** The samples of rendreBloc; `sobre` leaves out the exciters and stages none of which plays. */
    template <bool sobre>
    void rendreEchantillons (const Reglages& r, float* left, float* right, int n) noexcept;
    /** The samples of a block that plays none of those exciters and stages, in passes. */
    void renderPlain (const Reglages& r, float* left, float* right, int n) noexcept;
    void mainDeplacee (const Reglages& r, float f, double horloge, float* hauteur, double* instant,
                       const BanqueFrettes* banque, float velocite) noexcept;
};
} // namespace Physique
