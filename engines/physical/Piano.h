#pragma once
#include "engines/physical/FeltHammer.h"
#include "engines/physical/PianoCaseResonances.h"
#include "engines/physical/PianoModeStates.h"
#include "engines/physical/PianoDamper.h"
#include "engines/physical/PianoNoises.h"
#include "engines/physical/PianoOutputStage.h"
#include "engines/physical/PianoPartials.h"
#include "engines/physical/PianoPitch.h"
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
    /** Adds n (1..32) samples of the strings, the noises and the case resonances to gauche and
        droite (droite may be null: mono output). */
    void rendreBloc (const ReglagesPiano& r, float* gauche, float* droite, int n) noexcept;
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
    /** Level (full scale 1) below which the parts of the key no longer pushed by its hammer stop
        for the rest of the note (see restBelowFloor); 0, the default, keeps every part running
        until the voice ends (any floor changes the samples, and when the voice ends). */
    void setRestFloor (float s) noexcept { restFloor = s; }
    float tauxEchantillonPiano() const noexcept { return tauxEchantillon; }
    /** How the modes of a block run: the widest the processor allows (the default); four lanes
        (the sums' order of the first renders); eight lanes of AVX alone; or, while the hammer is
        away, with fused multiply-adds in eight lanes (AVX2 and FMA) or sixteen (AVX-512). Each
        rounds differently from the others; a way the processor lacks falls back to the next
        narrower one. */
    enum class Voies { plusLarges, quatre, huit, huitFusionnees, seizeFusionnees };
    void setVoies (Voies v) noexcept { voies = v; }

private:
    /** The accent of the piano hammer's force on the strings: the force plus its change since the
        last sample, scaled more in the low keys. A plain value inside the piano. Thread: audio. */
    class HammerAccent
    {
    public:
        /** A strike of key k. */
        void strike (float k) noexcept
        {
            const float x = (70.0f - k) / 45.0f;
            gain = 8.0f * (x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f);
            precedente = 0;
        }
        /** The accented force of the next sample under the hammer's force Fs. */
        __attribute__ ((always_inline)) float next (float Fs) noexcept
        {
            const float Fe = Fs + (Fs - precedente) * gain;
            precedente = Fs;
            return Fe;
        }
        /** No change is left to accent. */
        bool resting() const noexcept { return precedente == 0.0f; }

    private:
        float gain = 0, precedente = 0;
    };

    /** The acoustic piano key's pressure swell: pressure on a held key, smoothed over 80 ms,
        raises its level and lengthens its strings' decay. A plain value inside the piano;
        allocates nothing. Thread: audio. */
    class PianoSwell
    {
    public:
        /** The smoothing step of a 32-sample sub-block at the rate. */
        void prepare (float rate) noexcept { pas = 1.0f - std::exp (-32.0f / (0.08f * rate)); }
        void clear() noexcept { gonfle = 0; }
        /** The next sub-block's swell under `pression` (0..1; `debut` at the strike: no smoothing).
            Returns the factor of the strings' decay rates. */
        float follow (const ReglagesPiano& r, float pression, bool debut) noexcept
        {
            const auto borne01 = [] (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; };
            const float x = borne01 (r.pianoPressSwell) * borne01 (pression);
            const float a = debut ? 1.0f : pas;
            gonfle += (x - gonfle) * a;
            gainGonfle = 1.0f + 1.5f * gonfle;
            return 1.0f - 0.97f * gonfle;
        }
        /** The level's factor. */
        float gain() const noexcept { return gainGonfle; }

    private:
        float pas = 1.0f - std::exp (-32.0f / (0.08f * 48000.0f));
        float gonfle = 0, gainGonfle = 1;
    };

    /** Stops what has fallen below the rest floor once the hammer has left and no accent is left:
        the modes, the smoothed force feeding the knock and the case, then the case resonances. */
    void restBelowFloor() noexcept;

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
    bool admittanceUpToDate = false;   ///< admittance holds the last damp's (else it is summed at the next push)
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
    float restFloor = 0.0f;
    Voies voies = Voies::plusLarges;
};
} // namespace Physique
