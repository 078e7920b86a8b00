#pragma once
namespace Physique
{
class PianoModeStates;

/** The coefficients of the acoustic piano's modes as the sample loop reads them, worked out by
    `PianoPartials`: per mode (string s, partial k at s * partielsParCorde + k) its pulsation,
    its turn per sample with and without its decay, the hammer's shape and force gain, and its
    four output gains (the dispersion's quadrature in the sine parts). A mode above the band has
    them all zero. A plain record; allocates nothing. */
struct PianoModeCoefficients
{
    static constexpr int maxModes = 288;

    int nbModes = 0, nbModes4 = 0, partielsParCorde = 0;
    alignas (16) float rotCos[maxModes] {}, rotSin[maxModes] {};
    // cos and sin of each mode's turn per sample, kept while only its decay moves.
    float stepCos[maxModes] {}, stepSin[maxModes] {};
    alignas (16) float formeMarteau[maxModes] {}, gainForce[maxModes] {}, gainChevalet[maxModes] {}, pulsation[maxModes] {};
    alignas (16) float sortieGCos[maxModes] {}, sortieDCos[maxModes] {}, sortieGSin[maxModes] {}, sortieDSin[maxModes] {};
};

/** The strings of a struck key, as its partials are worked out from them (set by the strike). */
struct PianoStrings
{
    float note = 60;
    float longueur = 0.62f, masse = 0.00393f;
    float pointFrappe = 0.1f;
    int nbCordes = 1;
    float gainCorde[3] { 1, 1, 1 };
    float unaCorda = 0;
    float dispersion = 0;
    bool avecDispersion = false;
};

/** The design of the acoustic piano's modes: one to three unison strings of stiff partials,
    their detuning, shape at the striking point, force on the bridge, output colour, dispersion
    and decay (the string's, the tone's, the pressure swell's and the damper's), worked out into
    the coefficients the sample loop reads. Keeps what a partial holds while only the played
    frequency moves, and each mode's two parts of its decay while only the damper moves.
    A plain value inside the piano; allocates nothing. Thread: audio. */
class PianoPartials
{
public:
    static constexpr int maxModes = PianoModeCoefficients::maxModes;

    /** What each partial keeps while only the played frequency fe moves (B the inharmonicity,
        Lv the level of the later strings, unison 0..1 their detuning). On `debut`, or with no
        layout yet, first counts the partials a string holds under the band's top: the modes
        from the new count up to the returned index have their coefficients cleared (their
        states are the caller's to clear); 0 when the count stayed. */
    int layOut (const PianoStrings& s, float unison, float fe, float B, float Lv, bool debut, float rate,
                PianoModeCoefficients& m) noexcept;
    /** Pulsations, turns, hammer gains and output gains for the fundamental f1 (T the sample
        period). True when a partial lies above the band: its coefficients are zero, and its
        state is the caller's to clear. */
    bool tune (const PianoStrings& s, float f1, float rate, float T, PianoModeCoefficients& m) noexcept;
    /** Each live mode's turn with its decay: sw the pressure swell's factor, w the damper's rate,
        decay and tone 0..1, modele 1 the measured piano. */
    void damp (const PianoStrings& s, float decay, float tone, float sw, float w, int modele, float T,
               const PianoModeStates& live, PianoModeCoefficients& m) noexcept;
    /** The strings' admittance at the striking point, from the modes' turns as damp left them
        (every mode's, live or dropped). */
    static float admittance (const PianoStrings& s, const PianoModeCoefficients& m) noexcept;
    /** After a retune the decays' parts are worked out again. */
    void retuned() noexcept { dampReady = false; }

private:
    // Per-partial values fixed between strikes unless the unison, stiffness or table set moves.
    float rapport[maxModes] {}, forme[maxModes] {}, chevalet[maxModes] {}, colourL[maxModes] {}, colourR[maxModes] {},
          dispersionShape[maxModes] {}, decaySpread[maxModes] {};
    // Each mode's decay rate without the damper, and the factor of the damper's rate, kept for
    // the calls of damp while only the damper moves (dampReady: they hold for dampSw ...).
    float stringDamping[maxModes] {}, damperDamping[maxModes] {};
    bool dampReady = false;
    float dampSw = 0, dampDecay = 0, dampTone = 0;
    int dampModel = 0;
};
} // namespace Physique
