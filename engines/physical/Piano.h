#pragma once
#include "engines/physical/Memo.h"
#include "engines/physical/PasseBande.h"
#include "engines/physical/PianoCaseResonances.h"
#include "engines/physical/Vecteur4.h"
#include <cmath>
#include <cstdint>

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

inline constexpr float PIANO_CORPS_FMIN = 28.0f, PIANO_CORPS_FMAX = 120.0f, PIANO_CORPS_T60 = 3.8f, PIANO_CORPS_COUPE = 70.0f;

/** One key of the acoustic piano: a felt hammer solved per sample against one to three unison
    strings of up to 288 modal partials in all, the damper and both pedals, the knock and key-up
    noises and 32 low case resonances. A plain value inside the voice; allocates nothing.
    Thread: audio (preparer: the engine's prepare). */
class Piano
{
public:
    static constexpr int maxModes = 288;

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
    int getNbCordes() const noexcept { return nbCordes; }
    int getPartielsParCorde() const noexcept { return partielsParCorde; }
    int getNbModes() const noexcept { return nbModes; }
    float getPulsation (int i) const noexcept { return pulsation[i]; }
    float getGainForce (int i) const noexcept { return gainForce[i]; }
    float getVitesseMarteau() const noexcept { return vitesseMarteau; }
    float getPointFrappe() const noexcept { return pointFrappe; }
    float getChuteEtouffoir() const noexcept { return chuteEtouffoir; }
    float getNiveauLacher() const noexcept { return niveauLacher; }
    bool getEtouffoirBaisse() const noexcept { return etouffoirBaisse; }
    float getPanG() const noexcept { return panG; }
    float getPanD() const noexcept { return panD; }
    float getGainSortie() const noexcept { return gainSortie; }
    float getCoefPasseBas() const noexcept { return coefPasseBas; }
    float getRaideurFeutre() const noexcept { return raideurFeutre; }
    float getGainCorde (int s) const noexcept { return gainCorde[s]; }
    float getRotation (int i) const noexcept;
    bool getContact() const noexcept { return contact; }
    /** Modes still computed (those fallen below the audible floor after the hammer left are dropped). */
    int getModesVivants() const noexcept { return nbVivants; }
    /** Level (full scale 1) below which a mode no longer pushed by the hammer is dropped for the
        rest of the note; 0 keeps every mode. */
    void setSeuilMode (float s) noexcept { seuilMode = s; }
    float tauxEchantillonPiano() const noexcept { return tauxEchantillon; }
    /** How the modes of a block run: the widest the processor allows (the default); four lanes
        (the sums' order of the first renders); eight lanes of AVX alone; or, while the hammer is
        away, with fused multiply-adds in eight lanes (AVX2 and FMA) or sixteen (AVX-512). Each
        rounds differently from the others; a way the processor lacks falls back to the next
        narrower one. */
    enum class Voies { plusLarges, quatre, huit, huitFusionnees, seizeFusionnees };
    void setVoies (Voies v) noexcept { voies = v; }

private:
    /** The noises' generator: the next value (-1..1) of the sequence held in alea. */
    static float bruitSuivant (uint32_t& alea) noexcept
    {
        alea = alea * 1664525u + 1013904223u;
        return (float) (int32_t) alea * 4.656612873077393e-10f;
    }

    void partiels (const ReglagesPiano& r, float B, float Lv, bool debut) noexcept;
    void accorderPartiels (float f1) noexcept;
    void amortir (const ReglagesPiano& r, float sw, float w, int modele) noexcept;
    /** n samples of every mode under the known forces Fe[0..n) (one sample while the hammer
        pushes; `force` false when every one is zero): each vector of modes runs the whole
        stretch with its state held in registers; aL[j] and aR[j] are set to the sums of every
        mode's output in four lanes, added in mode order (on AVX in eight lanes, folded into
        four: another order of the same sums). */
    template <bool dispersion>
    void cordesBloc (const float* Fe, int n, bool force, v4* aL, v4* aR) noexcept;
    /** Writes the packed states back to their modes, before the modes' values change. */
    void disperser() noexcept;
    /** Packs the values and states of the modes still sounding for the sample loop. */
    void rassembler() noexcept;
    /** Drops the modes whose output has fallen below seuilMode (no force on the strings). */
    void eteindreModes() noexcept;
    /** Stops the case resonances once nothing feeds them and they are below seuilMode. */
    void eteindreCaisse() noexcept;

    float tauxEchantillon = 48000.0f, periode = 1.0f / 48000.0f;
    alignas (16) float etatRe[maxModes] {}, etatIm[maxModes] {};
    alignas (16) float rotCos[maxModes] {}, rotSin[maxModes] {};
    // cos and sin of each mode's turn per sample, kept while only its decay moves.
    float cosPas[maxModes] {}, sinPas[maxModes] {};
    alignas (16) float formeMarteau[maxModes] {}, gainForce[maxModes] {}, gainChevalet[maxModes] {}, pulsation[maxModes] {};
    alignas (16) float sortieGCos[maxModes] {}, sortieDCos[maxModes] {}, sortieGSin[maxModes] {}, sortieDSin[maxModes] {};
    float lisseForce1 = 0, lisseForce2 = 0, coefLisseForce = 0;
    int nbModes = 0, nbModes4 = 0;
    int partielsParCorde = 0, nbCordes = 1;
    float note = 60;
    float longueur = 0.62f, masse = 0.00393f, masseMarteau = 0.00297f;
    float raideurFeutre = 0, exposantFeutre = 3;
    float pointFrappe = 0.1f;
    float niveau = 0.5f;
    bool contact = false;
    int echantillonsContact = 0;
    float positionMarteau = 0, vitesseMarteau = 0;
    float admittance = 0;
    bool etouffoirBaisse = false;
    float rapportGlisse = 1, pasGlisse = 0;
    float temps = 0, phaseVibrato = 0;
    float cacheFrequence = -1, cacheUnisson = -1, cacheRaideur = -1;
    int cacheModele = -1;
    float cacheGonfle = -1, cacheEtouffoir = -1, cacheDecay = -1, cacheTone = -1;
    // accorder's functions of settings that rarely move: the stretch, the swell's smoothing at
    // the rate, the damper's strength and the placement.
    Memo memoEtirement, memoEtouffoir, memoCos, memoSin;
    float pasGonfle = 1.0f - std::exp (-32.0f / (0.08f * 48000.0f));   ///< the swell's smoothing step of a 32-sample call, from the rate
    float gainCorde[3] { 1, 1, 1 };
    float unaCorda = 0;
    float etouffoir = 0, chuteEtouffoir = 0.08f;
    float gonfle = 0, gainGonfle = 1;
    float panG = 1, panD = 1;
    float gainSortie = 0;
    float passeBas[2] {};
    float coefPasseBas = 1;
    float gainChoc = 0;
    float nonLineaire = 0, nlPrecedent = 0, nlSortie = 0, poleNl = 0;
    float accentForce = 0, forcePrecedente = 0;
    float dispersion = 0;
    bool avecDispersion = false;
    PasseBande lacher1, lacher2, choc1, choc2, choc3;
    float enveloppeChoc[2] {}, declinChoc[2] {};
    float lisseChoc[2] {}, coefLisseChoc = 0;
    int lacher1Reste = 0, lacher1Duree = 1, delaiLacher2 = 0, lacher2Reste = 0, lacher2Duree = 1;
    float lisseLacher = 0, coefLisseLacher1 = 0;
    float lisseLacher2[2] {}, coefLisseLacher2 = 0;
    float excitationCaisse = 0;
    PianoCaseResonances caisse;
    int attenteLacher = 0;
    float niveauLacher = 0;
    uint32_t alea = 0x5EED1234u;

    // The sample loop runs over the modes still sounding, packed in mode order: paquet slot j is
    // mode ordre[j]; the packed states are the live ones between rassembler() and disperser().
    struct Paquet
    {
        alignas (16) float re[maxModes] {}, im[maxModes] {}, gf[maxModes] {}, rc[maxModes] {}, rs[maxModes] {},
            gc[maxModes] {}, dc[maxModes] {}, gs[maxModes] {}, ds[maxModes] {}, fm[maxModes] {}, poids[maxModes] {};
    };
    Paquet paquet;
    int ordre[maxModes] {};
    bool mort[maxModes] {};
    int nbVivants = 0, nbVivants4 = 0;
    float seuilMode = 1.0e-6f;
    Voies voies = Voies::plusLarges;
    bool tasse = false;

    // Per-partial values fixed between strikes unless the unison, stiffness or table set moves.
    float rapport[maxModes] {}, forme[maxModes] {}, chevalet[maxModes] {}, couleurG[maxModes] {}, couleurD[maxModes] {},
          formeDispersion[maxModes] {}, ecartDecay[maxModes] {};
    // Each mode's decay rate without the damper, and the factor of the damper's rate, kept for
    // the calls of amortir while only the damper moves (amortiPret: they hold for amortiSw ...).
    float amortiCorde[maxModes] {}, amortiEtouffoir[maxModes] {};
    bool amortiPret = false;
    float amortiSw = 0, amortiDecay = 0, amortiTone = 0;
    int amortiModele = 0;
};
} // namespace Physique
