#pragma once
#include <cstdint>

namespace Physique
{
/** The body settings of one block, evaluated by the engine. */
struct ReglagesCaisse
{
    int bodyType = 0;
    float bodySize = 0.5f, bodyMaterial = 0.0f, bodyMix = 0.7f, bodySympa = 0.0f;
    float toneWarm = 0.0f, toneNasal = 0.0f, toneAir = 0.0f, airHz = 5000.0f, toneBridge = 0.0f;
    int sympTuning = 0, sympRoot = 1, sympCount = 11;
    float sympDecay = 6.0f, sympBuzz = 0.0f, bodyGrain = 0.0f;
};

/** Display name of a body type ("OFF" ... "GUITAR"). */
const char* nomCaisse (int type) noexcept;

/** Frequency of sympathetic string k tuned to a thaat (1..10) with its tonic `root` semitones
    above C; writes up to `count` frequencies into `out` and returns how many. */
int accordThaat (int thaat, int root, int count, float* out) noexcept;

/** The sympathetic strings as the body panel shows them, low to high, into `out` (room for 13):
    under a thaat (tuning 1..10; above 10 reads as 10) `count` strings from Pa below Sa, held to
    1..13; under tuning 0 the open strings of body `bodyType` (none outside 1..5). Returns how
    many. */
int cordesSympathiques (int tuning, int root, int count, int bodyType, float* out) noexcept;

/** The engine-level body: up to 13 sympathetic strings, a resonant instrument body with its wood
    grain, and four tone filters (warm, nasal, air, bridge), run on the voice sum.
    Thread: audio (the engine's block); prepare on the message thread. */
class Caisse
{
public:
    struct Corde
    {
        float ligne[4096] {};
        int index = 0;
        float retard = 100.0f, gain = 0.999f, etat = 0.0f, frise = 0.0f, crete = 0.0f;
    };
    struct Filtre
    {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float s[2][2] {};
        bool actif = false;
    };

    /** Stores the rate and clears every state (the write positions stay); the next block retunes. */
    void preparer (float sampleRate) noexcept;
    /** Retunes strings and body when a key setting moved; stores the level and buzz. */
    void accorder (const ReglagesCaisse& r) noexcept;
    /** Designs the four tone filters. */
    void accorderTon (const ReglagesCaisse& r) noexcept;
    /** True when strings or body will act on the block. */
    bool corpsActif() const noexcept { return (niveauCordes > 0.0f && nbCordes >= 1) || (nbModes > 0 && melange > 0.0f); }
    /** Strings and body over n samples (right may be null). */
    void traiterCorps (float* left, float* right, int n) noexcept;
    /** The active tone filters over n samples (right may be null). */
    void traiterTon (float* left, float* right, int n) noexcept;

    Corde cordes[13];
    Filtre chaud, nasal, air, chevalet;
    int nbCordes = 0;
    float niveauCordes = 0.0f;
    bool thaat = false;
    float sampleRate = 48000.0f;
    int nbModes = 0;
    float modeB0[8] {}, modeA1[8] {}, modeA2[8] {}, modeGain[8] {};
    float direct = 1.0f, niveauCorps = 1.0f, melange = 0.0f;
    float etatModes[2][8][2] {};
    float grain = 0.0f;
    float boisB0[16] {}, boisA1[16] {}, boisA2[16] {}, boisGain[16] {};
    float etatBois[2][16][2] {};
    ReglagesCaisse reglagesPrecedents = [] { ReglagesCaisse r; r.bodyType = -1; r.bodySize = 0; r.bodyMix = 0; return r; }();

private:
    void effacerEtats() noexcept;
};
} // namespace Physique
