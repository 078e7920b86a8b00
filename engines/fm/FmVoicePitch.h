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
    /** A note start: the envelope from `niveauRepos` (the release level pegL4) into its attack,
        the clock and the vibrato at zero. */
    void start (float niveauRepos) noexcept;
    /** A note stop: the envelope goes to its release. */
    void release() noexcept;
    /** A render starts: the stage's target and speed are computed again at the next step. */
    void prepare() noexcept;
    /** Moves on by dt seconds and gives the pitch offset in semitones: the vibrato (depth
        `profVibrato`), the LFO value `lfo` at depth pms x pmd / 99 and the envelope (rates pegR,
        levels pegL). `lfo` comes back held at nothing until the note's clock reaches D seconds,
        then faded in linearly over `rampe` seconds (at once when rampe is 0). Inline: the voice
        runs it at every step of 16 samples. */
    float step (float dt, float& lfo, float D, float rampe, float profVibrato, float pms, float pmd, const float* pegR,
                const float* pegL) noexcept;

private:
    EnveloppeHauteur enveloppe;
    float temps = 0.0f;
    float phaseVibrato = 0.0f;
    float cible = 0.0f, vitesse = 0.0f;
    int etapeVue = -1;
};

inline float FmVoicePitch::step (float dt, float& lfo, float D, float rampe, float profVibrato, float pms, float pmd,
                                 const float* pegR, const float* pegL) noexcept
{
    temps += dt;
    float fondu = 1.0f;
    if (temps < D)
        fondu = 0.0f;
    else if (rampe > 0.0f)
        fondu = std::min ((temps - D) / rampe, 1.0f);
    lfo *= fondu;

    phaseVibrato += 5.5f * dt;
    phaseVibrato -= std::floor (phaseVibrato);
    if (enveloppe.etape >= 0 && enveloppe.etape < 4)
    {
        if (enveloppe.etape != etapeVue)
        {
            FM::vitesseHauteur (enveloppe, pegR, pegL, cible, vitesse);
            etapeVue = enveloppe.etape;
        }
        FM::avancerHauteur (enveloppe, cible, vitesse, dt);
    }

    // Without vibrato, LFO or pitch envelope the offset is zero.
    const float vibrato = profVibrato != 0.0f ? std::sin (6.28318530717958647692f * phaseVibrato) * profVibrato : 0.0f;
    return vibrato + pms * pmd * lfo / 99.0f + enveloppe.valeur;
}
