#pragma once
#include "engines/physical/PeakBandPass.h"
#include <cstdint>

namespace Physique
{
/** The objects body's noise exciter: white noise under an attack, decay, sustain and release
    envelope, through a one-pole low-pass or (modes 1 and 2) a state-variable band-pass or
    notch. Its draws come from the body's generator, in turn with the other exciters'.
    A plain value inside the body; allocates nothing. Thread: audio. */
class ObjectNoise
{
public:
    /** The envelope's steps over one block, worked out only for the stage it starts in. */
    struct Step
    {
        float attaque = 0, decay = 0, relache = 0, sustain = 0;
    };

    void reset() noexcept
    {
        etat = 0;
        enveloppe = bas = 0;
        svf[0] = svf[1] = 0;
    }
    /** The filter for the colour (0..1: 150 Hz to 16 kHz) and mode at rate sr. */
    void regler (int mode, float couleur, float sr) noexcept;
    /** A note start: the envelope attacks. */
    void demarrer() noexcept { etat = 1; }
    /** A release: a sounding envelope falls. */
    void relacher() noexcept
    {
        if (etat != 0)
            etat = 4;
    }
    /** A legato move: a silent or falling envelope holds at the sustain. */
    void hold() noexcept
    {
        if (etat == 0 || etat == 4)
            etat = 3;
    }
    /** Silent and not moving: the envelope at rest (its level 0 until the next note start). */
    bool isAtRest() const noexcept { return etat == 0 && enveloppe == 0.0f; }
    /** The block's steps at rate sr (times in seconds, sustain 0..1). */
    Step pas (float attack, float decay, float sustain, float release, float sr) const noexcept;

    /** Moves the envelope on by one sample; its level. */
    __attribute__ ((always_inline)) float suivant (const Step& p) noexcept
    {
        const float s = p.sustain;
        switch (etat)
        {
            case 1: enveloppe += p.attaque; if (enveloppe >= 1.0f) { enveloppe = 1.0f; etat = 2; } break;
            case 2: enveloppe = s + (enveloppe - s) * p.decay; if (enveloppe - s < 0.0001f) { enveloppe = s; etat = 3; } break;
            case 3: enveloppe = s; break;
            case 4: enveloppe *= p.relache; if (enveloppe < 1e-5f) { enveloppe = 0.0f; etat = 0; } break;
            default: break;
        }
        return enveloppe;
    }
    /** One sample of the filtered noise at amplitude a (mode as regler's), drawn from alea. */
    __attribute__ ((always_inline)) float bruit (float a, int mode, uint32_t& alea) noexcept
    {
        const float u = aleaSigne (alea);
        if (mode == 0)
        {
            bas += (u - bas) * coefBas;
            return bas * a;
        }
        const float c = u - svf[1];
        const float bp = g1 * svf[0] + g2 * c;
        const float lp = svf[1] + g2 * svf[0] + g3 * c;
        svf[0] = 2.0f * bp - svf[0];
        svf[1] = 2.0f * lp - svf[1];
        return mode == 1 ? k * bp * a : (u - k * bp - lp) * a;
    }

private:
    int etat = 0;
    float enveloppe = 0, bas = 0;
    float svf[2] {}, g1 = 0, g2 = 0, g3 = 0, k = 0, coefBas = 0.1f;
    /** The mode, colour and rate the filter was last set for (a mode of -1: none yet). */
    int designedMode = -1;
    float designedColour = 0, designedRate = 0;
};
} // namespace Physique
