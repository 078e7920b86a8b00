#pragma once
#include "engines/fm/FmTables.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

/** Settings of one FM operator for the current render, refreshed from the voice's evaluated
    parameters. Levels, rates and depths are on the 0..99 scale of the voice format. */
struct OperateurFm
{
    bool on = true;
    bool fixe = false;       ///< fixed-frequency mode
    float coarse = 1.0f, fine = 0.0f, detune = 0.0f, level = 99.0f, vel = 0.0f;
    float r[4] { 99.0f, 99.0f, 99.0f, 99.0f };
    float l[4] { 99.0f, 99.0f, 99.0f, 0.0f };
    float bp = 39.0f, ld = 0.0f, rd = 0.0f;
    int lc = 0, rc = 0;      ///< curves 0..3
    float rs = 0.0f, ams = 0.0f;
};

/** Envelope state of one operator: level in level steps (0..127) and stage
    (0 attack, 1 decay, 2 sustain, 3 release, 4 finished), and the level the stage started from
    (a rising stage's speed depends on it). */
struct FmEnvelope
{
    float niveau = 0.0f;
    int etape = 4;
    bool porte = false;
    float depart = 0.0f;
};

/** The voice's pitch envelope: value in semitones and the same stages. */
struct PitchEnvelope
{
    float valeur = 0.0f;
    int etape = 4;
    bool porte = false;
};

/** The per-step rules of one operator (envelope, amplitude, frequency) and of the pitch envelope.
    Thread: any (pure functions, no allocation). */
namespace FM
{
/** Moves an operator envelope by dt seconds; `rateKey` is the note number driving rate scaling. */
void advanceEnvelope (FmEnvelope& e, const OperateurFm& op, float rateKey, float dt) noexcept;

/** The envelope stage's target in level steps and its speed in level steps per second: a fall's
    from fallSpeed, a rise's from riseSpeed times riseSpeedFactor from where the stage started
    (at least attackJump) to the target, for an operator without fixed attenuation; what
    advanceEnvelope computes from the settings. */
void stageSpeed (const FmEnvelope& e, const OperateurFm& op, float rateKey, float& cible, float& vitesse) noexcept;

/** The rate the envelope's current stage runs at: its rate plus the rate scaling of the key
    `rateKey` (above 99 with scaling). */
int stageRate (const FmEnvelope& e, const OperateurFm& op, float rateKey) noexcept;

/** Speed in level steps per second of a falling stage at a rate (stageRate). */
float fallSpeed (int rate) noexcept;

/** Average speed in level steps per second of a stage at a rate (stageRate) rising from
    attackJump to full level (127 steps), as measured on the reference player: a rise goes
    evenly in level steps (evenly in decibels), over a time that depends on where it starts and
    ends (riseSpeedFactor). */
float riseSpeed (int rate) noexcept;

/** Level steps a rise's time is reckoned toward: a rise from a to b lasts
    ln ((riseCeiling - a) / (riseCeiling - b)) over a rate's constant, the time of a curve
    that slows as it nears this level, though the rise itself goes evenly. */
constexpr float riseCeiling = 139.0f;

/** What riseSpeed is multiplied by for a rise from `depuis` to `toLevel` (the operator's whole
    level in level steps, output level and scaling taken off): 1 from attackJump to 127, more
    for a shorter rise (1.78 to 88 steps, 1.44 to 108), less for one starting higher (0.56 from
    108 to 127), as measured on the reference player. */
float riseSpeedFactor (float depuis, float toLevel) noexcept;

/** Where a rising stage starts at the least, in level steps: the operator's whole level (its
    envelope less its fixed attenuation) starts 68 steps (about 51 dB) under full, and what lies
    below that is not heard under the attack. */
constexpr float attackJump = 59.0f;

/** Moves an operator envelope by dt seconds with a stage's target and speed from stageSpeed;
    a rising stage starts from at least `riseFloor` steps (attackJump plus the operator's fixed
    attenuation, so that a quieter operator reaches its top sooner, and a louder touch, whose
    attenuation is negative, starts from the same sound as the neutral one). A finished stage
    leaves its target as the next stage's start. */
inline void advanceEnvelope (FmEnvelope& e, float cible, float vitesse, float dt, float riseFloor = attackJump) noexcept;

/** A stage falling to a level above silence falls faster than one falling to silence, by up to
    this part (23 %, reached at a target of 40 steps and above), as measured on the reference
    player (the same at every rate). */
constexpr float highFallSpeedup = 0.23f;

/** The stage after a finished one: attack, decay 1 and decay 2 move on, the sustain holds. */
inline void nextStage (int& etape) noexcept
{
    if (etape == 0 || etape == 1 || etape == 3)
        ++etape;
}

/** Inline: the voices call it for every operator of every step. */
inline void advanceEnvelope (FmEnvelope& e, float cible, float vitesse, float dt, float riseFloor) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    const float pas = vitesse * dt;

    if (cible > e.niveau)
    {
        float v = e.niveau;
        if (cible > riseFloor && v < riseFloor)
            v = riseFloor;
        e.niveau = v + pas;
        if (e.niveau >= cible)
        {
            e.niveau = e.depart = cible;
            nextStage (e.etape);
        }
    }
    else
    {
        // A fall keeps its speed in units of the 0..99 scale: under level 20, where those units
        // are several steps apart, it falls faster in steps (in decibels) to silence.
        e.niveau -= pas * (1.0f + highFallSpeedup * std::min (cible * (1.0f / 40.0f), 1.0f)) * stepsPerLevel (e.niveau);
        if (e.niveau <= cible)
        {
            e.niveau = e.depart = cible;
            nextStage (e.etape);
        }
    }
}

/** Pitch in semitones of a pitch-envelope level 0..99 (50 = none, 0 = -48, 99 = +47.6). */
float pitchOfLevel (float niveau) noexcept;

/** Moves the pitch envelope by dt seconds. */
void advancePitch (PitchEnvelope& e, const float pegR[4], const float pegL[4], float dt) noexcept;

/** The pitch envelope stage's target in semitones and speed in semitones per second; what
    advancePitch computes from the settings. */
void pitchSpeed (const PitchEnvelope& e, const float pegR[4], const float pegL[4], float& cible, float& vitesse) noexcept;

/** Moves the pitch envelope by dt seconds with a stage's target and speed from pitchSpeed. */
void advancePitch (PitchEnvelope& e, float cible, float vitesse, float dt) noexcept;

/** Keyboard level scaling in level steps for note n (positive = quieter). */
float keyboardScaling (const OperateurFm& op, float note) noexcept;

/** What an operator's amplitude depends on besides its own settings. */
struct AmplitudeContext
{
    float note = 60.0f;        ///< note taken at note start (level scaling)
    float velocite = 1.0f;     ///< 0..1
    float modAmplitude = 0.0f; ///< LFO amplitude-modulation amount of the step, 0..1
    float brillance = 0.0f;    ///< level steps taken off every non-carrier's attenuation
    float volume = 1.0f;       ///< factor applied to carriers
};

/** The parts of an operator's attenuation that hold for a whole block (output level, level
    scaling, velocity) and its amplitude-modulation depth; fixedAmplitude then gives the same
    amplitude as amplitude() from the envelope level alone (`exacte` false: through
    amplitudeDeCrans, within its bound). */
struct FixedAttenuation
{
    bool on = true;
    float niveau = 0.0f, clavier = 0.0f, vel = 0.0f, ams = 0.0f;
};
FixedAttenuation fixedAttenuation (const OperateurFm& op, const AmplitudeContext& c) noexcept;

/** The envelope's level in level steps for a stage level `niveau` (0..99) of an operator whose
    fixed attenuation is f: the operator's output level, less its keyboard scaling, scales the
    envelope's level on the 0..99 scale (output level 75 and envelope level 75 sound as level 56.8,
    18 dB louder than the two attenuations added), as measured on the reference player; the
    result is less f's output level and scaling, which fixedAmplitude adds again. Velocity stays
    apart: it adds its attenuation after the product. At output level 99 without scaling it is
    niveauEnCrans (niveau). */
float combinedLevel (float niveau, const FixedAttenuation& f) noexcept;

/** The factor combinedLevel scales the envelope's level by: f's output level less its keyboard
    scaling, on the 0..99 scale over 99 (1 at output level 99 without scaling, 0 when silent). */
float outputFactor (const FixedAttenuation& f) noexcept;

/** What a falling stage's speed in level steps is multiplied by at an output factor `sortie`
    (outputFactor): the fourth root, as measured on the reference player (a fall at output
    level 75 is 0.94 times as steep in decibels as at 99, at 50 0.84 times). */
inline float outputFallSpeed (float sortie) noexcept { return std::sqrt (std::sqrt (std::max (sortie, 0.0f))); }

/** What a falling stage's speed in level steps is multiplied by for an operator's fixed
    attenuation f, falling to the stage's own level `cible` (level steps, before the output
    level): outputFallSpeed of its output level less its scaling; on a fall to silence also of
    its velocity's attenuation with them when the touch is softer than neutral, while a harder
    touch steepens it by a factor 2 every 36 steps it adds (velocity 127 at sensitivity 7, 6.9
    steps: 14 % steeper). The touch counts less the higher the stage's level, and not at all from
    40 steps up, as measured on the reference player. */
float fallFactor (const FixedAttenuation& f, float cible = 0.0f) noexcept;

/** What a falling stage's speed is multiplied by besides fallFactor when the stage falls to a
    high level: toward a level above 60 on the 0..99 scale once scaled by the output factor
    (`niveau` the stage's own level 0..99 times outputFactor of f), a fall below output level 99
    is as much steeper as the output factor is lower, to the power 1.25 (in place of the fourth
    root of fallFactor, the factor becomes the output factor's inverse); under 56 it is 1, in
    between it goes over in even steps, as measured on the reference player. */
float highLevelFallFactor (const FixedAttenuation& f, float niveau) noexcept;

/** A modulator's amplitude at full level: 1.044 x 2 cycles (about 4.18 pi radians) of phase
    deviation at the operator it modulates. */
constexpr float modulatorDepth = 1.044f;

/** Inline: the voices call it for every operator of every step. */
inline float fixedAmplitude (const FixedAttenuation& f, const FmEnvelope& e, const AmplitudeContext& c, bool porteuse,
                            bool exacte = true) noexcept
{
    if (! f.on)
        return 0.0f;
    // The same sum, in the same order, as attenuation(). The envelope's level less the output
    // level and scaling it was raised by comes first: an envelope that has reached a silent
    // stage's level (combinedLevel of 0, exactly that sum) then gives exactly 127 steps and
    // silence, not one float rounding under it.
    float a = (127.0f - (e.niveau - (f.niveau + f.clavier))) + f.vel + f.ams * c.modAmplitude;
    if (! porteuse)
        a -= c.brillance;
    if (! (a < 127.0f))
        return 0.0f;
    const float amp = exacte ? std::exp2 (-std::max (a, 0.0f) / 8.0f) : amplitudeDeCrans (a);
    return porteuse ? amp * c.volume : amp * modulatorDepth;
}

/** Attenuation in level steps (before brightness). */
float attenuation (const OperateurFm& op, const FmEnvelope& e, const AmplitudeContext& c) noexcept;

/** Target amplitude of an operator for the step. */
float amplitude (const OperateurFm& op, const FmEnvelope& e, const AmplitudeContext& c, bool porteuse) noexcept;

/** The frequency in Hz of a fixed operator, or the factor applied to the voice frequency of a
    ratio operator (coarse and fine). */
double rapport (const OperateurFm& op) noexcept;

/** Frequency added to the voice's frequency by one detune step before the operator's ratio, Hz:
    the same at every pitch, so that two operators at ratio 1 fourteen steps apart beat every
    2.3 s in every register (twice as fast at ratio 2). */
constexpr double detuneHz = 0.0311;

/** The detune of a ratio operator in Hz (0 for a fixed one), added to the voice's frequency
    before the ratio. */
double detuneOffset (const OperateurFm& op) noexcept;

/** Attenuation in level steps of a velocity 0..1 at a sensitivity 0..7 (negative: louder than
    at velocity 100, which is neutral). */
float velocityAttenuation (float sens, float velocite) noexcept;

/** Operator frequency in Hz for the voice frequency F, limited to 0..0.49 x sr. */
double frequence (const OperateurFm& op, double F, double sr) noexcept;

/** The phase (2^32 = one cycle) a key-synced operator starts a note from: a quarter cycle, every
    operator alike, as on the reference player (a modulator at twice the carrier's frequency then
    stands a quarter of its cycle off the carrier's, which sets the balance of the odd partials
    their sidebands share; at equal ratios it changes nothing). */
constexpr uint32_t startPhase = 0x40000000u;

/** The LFO delay `retard` (0..99) as the seconds `debut` the LFO is held at nothing from the note's
    start and the seconds `fadeSeconds` it then fades in over (both 0 at delay 0). */
void lfoDelayRamp (float retard, float& debut, float& fadeSeconds) noexcept;

/** Phase increment per sample of a frequency (2^32 = one cycle). */
uint32_t increment (double f, double sr) noexcept;
} // namespace FM
