/*
 * Makes friction noise one sample at a time by passing random values, joined for some types by a
 * pulse train or a gate, through band-pass filters. accorder turns speed, pitch and position into
 * filter settings and phase steps, and traiter renders with them, so accorder has to run first
 * with the same type. Type 5 works differently: accorder starts a short click when the position
 * crosses a step, and traiter counts it down.
 */
#include "engines/physical/Crissement.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
const float K_CRI[9] = { 1.0f, 10.3f, 9.9f, 6.1f, 10.5f, 0.8f, 6.4f, 9.1f, 1.6f };
const float K_SHIFT_KIND[9] = { 1.0f, 0.1f, 0.07f, 0.172f, 0.151f, 1.05f, 0.178f, 0.12f, 0.226f };

void Crissement::accorder (int type, float v, float f, float p, float sr) noexcept
{
    v = std::clamp (v, 0.0f, 1.0f);
    switch (type)
    {
        case 1: f1.design (300 + 3500 * v, 4, sr); f2.design (2500, 1.5f, sr); increment = (300 + 3500 * v) / sr; break;
        case 2: f1.design (700 + 600 * v, 1, sr); break;
        case 3: f1.design (3000 + 4000 * v, 10, sr); f2.design (6500, 2, sr); break;
        case 4: f1.design (120 + 900 * v, 3, sr); f2.design (260, 1, sr); increment = (120 + 900 * v) / sr; break;
        case 5:
            f1.design (3000, 1.5f, sr);
            incrementClic = 6.28318530717958647692f * 2800.0f / sr;
            // The first call only takes the current position as reference, so a starting note
            // makes no click.
            if (! pasConnu)
            {
                dernierPas = std::round (p);
                pasConnu = true;
            }
            // The 0.6 threshold gives hysteresis: from step 60 the click comes just above 60.6,
            // and going back to 60 then needs a position below 60.4, so wavering around 60.5 does
            // not retrigger.
            if (std::abs (p - dernierPas) > 0.6f)
            {
                // The reference moves one step a call, so a jump of several steps restarts the
                // click on successive calls.
                dernierPas += p > dernierPas ? 1.0f : -1.0f;
                compte = longueur = std::max ((int) (0.006f * sr), 1);
                amplitude = 0.35f + 0.65f * v;
                phaseClic = 0.0f;
            }
            break;
        case 6: f1.design (3 * f, 30, sr); f2.design (5 * f, 30, sr); f3.design (1500, 1, sr); break;
        case 7: f1.design (2200 + 1500 * v, 12, sr); f2.design (8 * f, 20, sr); break;
        case 8: f1.design (3500, 0.8f, sr); increment = (80 + 400 * v) / sr; break;
        default: break;
    }
}

float Crissement::traiter (int type, float a) noexcept
{
    a = std::clamp (a, 0.0f, 1.0f);
    if (type < 1 || type > 8)
        return 0.0f;
    // Handled before the level gate below, so a click already started plays to its end whatever
    // the level a.
    if (type == 5)
    {
        if (compte <= 0)
            return 0.0f;
        // J falls from 1 towards 0; halfway, the noise is at 0.125 (cubed) and the sine at 0.25
        // (squared), so the noise fades first.
        const float J = (float) compte / (float) longueur;
        phaseClic += incrementClic;
        --compte;
        return (0.8f * f1.process (aleaSigne (graine)) * J * J * J + 0.25f * std::sin (phaseClic) * J * J) * amplitude;
    }
    // Below this level the phase, filters and seed stand still and resume from there.
    if (a < 1e-4f)
        return 0.0f;
    switch (type)
    {
        case 1:
        case 4:
        {
            phase += increment;
            float impulsion = 0.0f;
            if (phase >= 1.0f)
            {
                impulsion = 1.0f;
                phase -= 1.0f;
            }
            const float n1 = aleaSigne (graine), n2 = aleaSigne (graine);
            const float y1 = f1.process (0.3f * n1 + impulsion);
            const float y2 = f2.process (n2);
            return (0.5f * y1 + (type == 1 ? 0.15f : 0.4f) * y2) * a;
        }
        case 2: return f1.process (aleaSigne (graine)) * 0.6f * a * std::sqrt (a);
        case 3:
        {
            const float n1 = aleaSigne (graine), n2 = aleaSigne (graine);
            return (0.6f * f1.process (n1) + 0.1f * f2.process (n2)) * a;
        }
        case 6:
        {
            const float n1 = aleaSigne (graine), n2 = aleaSigne (graine);
            // f1 and f2 share one noise value, so the two resonances move together; f3 gets its
            // own.
            return (0.8f * f1.process (n1) + 0.8f * f2.process (n1) + 0.25f * f3.process (n2)) * a;
        }
        case 7:
        {
            const float n = aleaSigne (graine);
            return (0.7f * f1.process (n) + 0.5f * f2.process (n)) * std::pow (a, 1.2f);
        }
        default:
        {
            phase += increment;
            if (phase >= 1.0f)
                phase -= 1.0f;
            // Noise at full level for the first 30% of each cycle and at a fifth for the rest
            // gives the rasp its pitch.
            const float x = aleaSigne (graine) * (phase < 0.3f ? 1.0f : 0.2f);
            return f1.process (x) * 1.2f * a;
        }
    }
}
} // namespace Physique
