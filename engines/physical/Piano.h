#pragma once
#include "engines/physical/FeltHammer.h"
#include "engines/physical/HammerAccent.h"
#include "engines/physical/PianoCaseResonances.h"
#include "engines/physical/PianoModeStates.h"
#include "engines/physical/PianoDamper.h"
#include "engines/physical/PianoNoises.h"
#include "engines/physical/PianoOutputStage.h"
#include "engines/physical/PianoPartials.h"
#include "engines/physical/PianoPitch.h"
#include "engines/physical/PianoRestFloor.h"
#include "engines/physical/PianoSwell.h"
#include "engines/physical/ReglagesPiano.h"
#include "engines/physical/Vecteur4.h"
#include <cmath>
#include <cstdint>

namespace Physique
{
inline constexpr float PIANO_CORPS_FMIN = 28.0f, PIANO_CORPS_FMAX = 120.0f, PIANO_CORPS_T60 = 3.8f, PIANO_CORPS_COUPE = 70.0f;

/** One key of the acoustic piano: a felt hammer solved per sample against one to three unison
    strings of up to 288 modal partials in all, the damper and both pedals, the knock and key-up
    noises and 32 low case resonances. A plain value inside the voice; allocates nothing.
    Thread: audio (preparer: the engine's prepare). */
class Piano
{
public:
    static constexpr int maxModes = PianoModeCoefficients::maxModes;

    /** Sample rate, body resonances, then couper(). */
    void preparer (float sampleRate) noexcept;
    /** Strikes the key (velocity, pressure and timbre 0..1); ends with accorder(r, true). */
    void frapper (const ReglagesPiano& r, int key, float frequency, float velocity, float pressure, float timbre, bool mono) noexcept;
    /** Coefficients of the next sub-block of at most 32 samples. */
    float accorder (const ReglagesPiano& r, bool debut) noexcept;
    /** Adds n (1..32) samples to gauche and droite (droite may be null: mono output). With
        caseLeft null the piano sounds its own case resonances; otherwise it adds its case
        excitation, weighted as its output is placed, to caseLeft and caseRight (caseLeft alone
        for a mono output) for a shared set to sound. */
    void rendreBloc (const ReglagesPiano& r, float* gauche, float* droite, int n, float* caseLeft = nullptr,
                     float* caseRight = nullptr) noexcept;
    /** Key release with tail; releaseVelocity 0..1 (0 counts as 0.5). */
    void relacher (const ReglagesPiano& r, float releaseVelocity) noexcept;
    /** Immediate silence. */
    void couper() noexcept;
    /** Legato move of a sounding piano to a new pitch without a strike. */
    void glisser (const ReglagesPiano& r, float frequency) noexcept;

    // Read by the voice.
    float crete = 0;
    bool relache = true;
    int silenceRelache = 0, silence = 0;
    float frequenceEffective = 0;
    // Written by the voice every block.
    float frequence = 0, pression = 0;

    // Read by tests.
    int getNbCordes() const noexcept { return cordes.nbCordes; }
    int getPartielsParCorde() const noexcept { return modes.partielsParCorde; }
    int getNbModes() const noexcept { return modes.nbModes; }
    float getPulsation (int i) const noexcept { return modes.pulsation[i]; }
    float getGainForce (int i) const noexcept { return modes.gainForce[i]; }
    float getVitesseMarteau() const noexcept { return hammer.speed(); }
    float getPointFrappe() const noexcept { return cordes.pointFrappe; }
    float getChuteEtouffoir() const noexcept { return damper.fallTime(); }
    float getNiveauLacher() const noexcept { return noises.keyUpLevel(); }
    bool getEtouffoirBaisse() const noexcept { return damper.down(); }
    float getPanG() const noexcept { return output.left(); }
    float getPanD() const noexcept { return output.right(); }
    float getGainSortie() const noexcept { return output.level(); }
    float getCoefPasseBas() const noexcept { return output.lowPass(); }
    float getRaideurFeutre() const noexcept { return hammer.stiffness(); }
    float getGainCorde (int s) const noexcept { return cordes.gainCorde[s]; }
    float getRotation (int i) const noexcept;
    bool getContact() const noexcept { return hammer.touching(); }
    /** Modes still computed (those fallen below the audible floor after the hammer left are dropped). */
    int getModesVivants() const noexcept { return states.live(); }
    /** Level (full scale 1) below which a mode no longer pushed by the hammer is dropped for the
        rest of the note; 0 keeps every mode. */
    void setSeuilMode (float s) noexcept { restFloor.set (s); }
    float tauxEchantillonPiano() const noexcept { return tauxEchantillon; }
    /** How the modes of a block run: the widest the processor allows (the default); four lanes
        (the sums' order of the first renders); eight lanes of AVX alone; or, while the hammer is
        away, with fused multiply-adds in eight lanes (AVX2 and FMA) or sixteen (AVX-512). Each
        rounds differently from the others; a way the processor lacks falls back to the next
        narrower one. */
    enum class Voies { plusLarges, quatre, huit, huitFusionnees, seizeFusionnees };
    void setVoies (Voies v) noexcept { voies = v; }

private:
    /** n samples of every mode under the known forces Fe[0..n) (one sample while the hammer
        pushes; `force` false when every one is zero): each vector of modes runs the whole
        stretch with its state held in registers; aL[j] and aR[j] are set to the sums of every
        mode's output in four lanes, added in mode order (on AVX in eight lanes, folded into
        four: another order of the same sums). */
    template <bool dispersion>
    void cordesBloc (const float* Fe, int n, bool force, v4* aL, v4* aR) noexcept;

    float tauxEchantillon = 48000.0f, periode = 1.0f / 48000.0f;
    PianoStrings cordes;
    PianoPartials partials;
    PianoModeCoefficients modes;
    PianoModeStates states;
    FeltHammer hammer;
    float admittance = 0;   ///< the strings' at the striking point, from the modes' decays
    float niveau = 0.5f;
    PianoPitch pitch;
    PianoDamper damper;
    float cacheFrequence = -1, cacheUnisson = -1, cacheRaideur = -1;
    int cacheModele = -1;
    float cacheGonfle = -1, cacheEtouffoir = -1, cacheDecay = -1, cacheTone = -1;
    PianoSwell swell;
    PianoOutputStage output;
    HammerAccent accent;
    PianoNoises noises;
    float excitationCaisse = 0;
    PianoCaseResonances caisse;
    PianoRestFloor restFloor;
    Voies voies = Voies::plusLarges;
};
} // namespace Physique
