#pragma once
#include "engines/fm/FmOperateur.h"
#include <algorithm>
#include <cmath>

/** An FM voice's pitch movement over its note: the pitch envelope (with the target and speed of
    its stage, computed again only when the stage changes), the vibrato's phase, and the note's
    clock that fades the LFO in after its delay. A plain value inside the voice; allocates
    nothing. Thread: audio (one owner). */
class FmVoicePitch
{
public:
    /** A note start: the envelope from `restLevel` (the release level pegL4) into its attack,
        the clock and the vibrato at zero. */
    void start (float restLevel) noexcept;
    /** A note stop: the envelope goes to its release. */
    void release() noexcept;
    /** A render starts: the stage's target and speed are computed again at the next step. */
    void prepare() noexcept;
    /** Moves on by dt seconds and gives the pitch offset in semitones: the vibrato (depth
        `vibratoDepth`), the LFO value `lfo` at depth pms x pmd / 99 and the envelope (rates pegR,
        levels pegL). `lfo` comes back held at nothing until the note's clock reaches D seconds,
        then faded in linearly over `ramp` seconds (at once when ramp is 0). Inline: the voice
        runs it at every step of 16 samples. */
    float step (float dt, float& lfo, float D, float ramp, float vibratoDepth, float pms, float pmd, const float* pegR,
                const float* pegL) noexcept;

private:
    PitchEnvelope enveloppe;
    float temps = 0.0f;
    float phaseVibrato = 0.0f;
    float cible = 0.0f, vitesse = 0.0f;
    int seenStage = -1;
};

inline float FmVoicePitch::step (float dt, float& lfo, float D, float ramp, float vibratoDepth, float pms, float pmd,
                                 const float* pegR, const float* pegL) noexcept
{
    temps += dt;
    float fadeIn = 1.0f;
    if (temps < D)
        fadeIn = 0.0f;
    else if (ramp > 0.0f)
        fadeIn = std::min ((temps - D) / ramp, 1.0f);
    lfo *= fadeIn;

    phaseVibrato += 5.5f * dt;
    phaseVibrato -= std::floor (phaseVibrato);
    if (enveloppe.etape >= 0 && enveloppe.etape < 4)
    {
        if (enveloppe.etape != seenStage)
        {
            FM::pitchSpeed (enveloppe, pegR, pegL, cible, vitesse);
            seenStage = enveloppe.etape;
        }
        FM::advancePitch (enveloppe, cible, vitesse, dt);
    }

    // Without vibrato, LFO or pitch envelope the offset is zero.
    const float vibrato = vibratoDepth != 0.0f ? std::sin (6.28318530717958647692f * phaseVibrato) * vibratoDepth : 0.0f;
    return vibrato + pms * pmd * lfo / 99.0f + enveloppe.valeur;
}
