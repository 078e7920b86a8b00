/*
 * Sets up the lengths, levels and filters of the key's noises, which addTo then plays sample by
 * sample. A note's start also fixes the pitch factor that keyUp reuses, so start must come first
 * for the release to match its key. The thump's strength comes from the power that followPower has
 * gathered by key up.
 */
#include "engines/physical/KeyActionNoises.h"
#include "engines/physical/Corps.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }

/** The key's pitch factor of the action noises (1 without key tracking). */
float keyPitchFactor (const Reglages& r, float f) noexcept
{
    if (r.epMechTrack <= 0.0f)
        return 1.0f;
    // Full tracking moves the noises 0.6 octave per octave of the note: 524 Hz gives about 1.52,
    // and 262 Hz gives 1.
    return std::exp2 (std::log2 (std::max (f, 20.0f) / 262.0f) * std::min (r.epMechTrack, 1.0f) * 0.6f);
}
} // namespace

void KeyActionNoises::start (const Reglages& r, float f, float J, uint32_t& alea, float sr) noexcept
{
    pitchFactor = keyPitchFactor (r, f);
    // epDampAttRel balances this lift against the key-off noise in keyUp: both are full at 0.5,
    // the lift halves at 0.75 and vanishes at 1, and a negative value leaves only the lift.
    const float liftLevel = r.epDampAttRel < 0.0f ? 1.0f : std::min (2.0f * (1.0f - std::min (r.epDampAttRel, 1.0f)), 1.0f);
    damperLift.remaining = 0;
    if (r.epKeyOff > 0.0f && liftLevel > 0.0f)
    {
        damperLift.remaining = damperLift.longueur = std::max (1, (int) (0.025f * sr));
        damperLift.amplitude = (aleaSigne (alea) * 0.15f + 1.0f) * (0.5f * J + 0.5f) * liftLevel * r.epKeyOff * 0.07f;
        damperLift.filtre.clearState();
        damperLift.filtre.design (std::exp2 ((r.epDampTone - 0.5f) * 2.0f) * 2400.0f * pitchFactor, 0.9f, sr);
    }
    keyPress.remaining = 0;
    if (r.epMechPress > 0.0f)
    {
        const float t = pitchFactor;
        // Higher keys click shorter: a factor of 1.52 cuts 45 ms to about 37 ms.
        keyPress.remaining = keyPress.longueur = std::max (1, (int) (0.045f * sr / std::sqrt (t)));
        keyPress.amplitude = (aleaSigne (alea) * 0.12f + 1.0f) * std::pow (t, -0.35f) * (0.75f * J + 0.25f) * r.epMechPress * 0.08f;
        keyPress.frequence = 110.0f * t;
        keyPress.phase = 0.0f;
        keyPress.filtre.clearState();
        keyPress.filtre.design (std::exp2 ((r.epDampTone - 0.5f) * 1.5f) * 500.0f * t, 3.0f, sr);
    }
}

void KeyActionNoises::keyUp (const Reglages& r, uint32_t& alea, float sr) noexcept
{
    // Drawn outside the test so that the later draws from the shared generator don't depend on
    // epThump.
    const float u1 = aleaSigne (alea), u2 = aleaSigne (alea), u3 = aleaSigne (alea);
    if (r.epThump > 0.0f)
    {
        thumpDelay = (int) ((u1 * 0.2f + 1.0f) * sr * 0.013f);
        thumpAttack = std::max (1, (int) (0.002f * sr));
        // Delay, attack, then 120 ms in which the filter rings on with no input.
        thumpEnd = (int) (0.12f * sr) + thumpAttack + thumpDelay;
        thumpCounter = 0;
        // The small exponent flattens dynamics: a hundred times the power only doubles the thump,
        // and the floor leaves a faint one after silence.
        thumpAmplitude = (u2 * 0.15f + 1.0f) * std::pow (std::max (thumpPower, 1e-10f), 0.15f) * r.epThump * 3.0f;
        thumpFilter.clearState();
        thumpFilter.design ((u3 * 0.08f + 1.0f) * 170.0f * pitchFactor, 8.0f, sr);
    }
    if (r.epKeyOff > 0.0f)
    {
        const float keyOffLevel = std::min (2.0f * clamp01 (r.epDampAttRel), 1.0f) * r.epKeyOff * 0.05f;
        keyOff.remaining = keyOff.longueur = std::max (1, (int) (0.045f * sr));
        keyOff.amplitude = (aleaSigne (alea) * 0.15f + 1.0f) * keyOffLevel;
        keyOff.phase = 0.0f;
        keyOff.filtre.design (std::exp2 ((r.epDampTone - 0.5f) * 2.0f) * 1300.0f * pitchFactor, 1.4f, sr);
        // Holds a ratio here, not hertz: addTo multiplies it by a sweep falling from 160 to 100
        // Hz.
        keyOff.frequence = pitchFactor;
        ting.remaining = ting.longueur = std::max (1, (int) (0.01f * sr));
        ting.amplitude = (alea01 (alea) * 0.85f + 0.15f) * keyOffLevel * r.epMechTing;
        ting.filtre.clearState();
        ting.filtre.design (std::exp2 ((r.epDampTone - 0.5f) * 1.5f) * 3500.0f * pitchFactor, 1.0f, sr);
    }
}
} // namespace Physique
