#pragma once
#include "engines/physical/PeakBandPass.h"
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace Physique
{
struct Reglages;

/** A short band-passed mechanical noise with a countdown (the electric piano's key noises). */
struct MechNoise
{
    int remaining = 0, longueur = 1;
    float amplitude = 0.0f, phase = 0.0f, frequence = 0.0f;
    PeakBandPass filtre;
    float ratio() const noexcept { return (float) remaining / (float) longueur; }
};

/** The electric piano's action noises around the tone: the key pressed down and the damper
    lifting at a note's start, the key coming back, the felt's ting and the keybed thump at key
    up, pitched by the key. They draw from the body's random generator, handed in, in the order
    the body plays them. Thread: audio (inside its body). */
class KeyActionNoises
{
public:
    /** Silence: no noise playing, the thump's power follower cleared. */
    void reset() noexcept
    {
        for (auto* b : { &keyOff, &damperLift, &ting, &keyPress })
            b->remaining = 0;
        thumpCounter = thumpEnd = 0;
        thumpPower = 0;
    }

    /** A note at frequency f and strike J: the damper lift and the key press. */
    void start (const Reglages& r, float f, float J, uint32_t& alea, float sampleRate) noexcept;
    /** The key comes back up: the thump (three draws always taken), the key-off noise and the ting. */
    void keyUp (const Reglages& r, uint32_t& alea, float sampleRate) noexcept;

    bool thumpDone() const noexcept { return thumpCounter >= thumpEnd; }
    /** No noise playing. */
    bool idle() const noexcept
    {
        return damperLift.remaining <= 0 && keyOff.remaining <= 0 && thumpDone() && ting.remaining <= 0 && keyPress.remaining <= 0;
    }

    /** Adds one sample of the noises playing to `out`, at the mechanics' level. */
    __attribute__ ((always_inline)) void addTo (float& out, float mechLevel, uint32_t& alea, float sr) noexcept
    {
        constexpr float twoPi = 6.28318530717958647692f;
        const auto bp = [&alea] (PeakBandPass& f) { return f.process (aleaSigne (alea)); };
        if (damperLift.remaining > 0)
        {
            const float q = damperLift.ratio();
            out += (1.0f - q) * bp (damperLift.filtre) * damperLift.amplitude * q * q * 4.0f * mechLevel;
            --damperLift.remaining;
        }
        if (keyOff.remaining > 0)
        {
            const float q = keyOff.ratio();
            keyOff.phase += twoPi * (60.0f * q + 100.0f) * keyOff.frequence / sr;
            out += (std::sin (keyOff.phase) * q * q + bp (keyOff.filtre) * 0.6f * q * q * q * q) * keyOff.amplitude * mechLevel;
            --keyOff.remaining;
        }
        if (thumpCounter < thumpEnd)
        {
            const int j = thumpCounter - thumpDelay;
            const float x = j >= 0 && j < thumpAttack ? (1.0f - std::cos (twoPi * (float) j / (float) thumpAttack)) * thumpAmplitude : 0.0f;
            out += thumpFilter.process (x) * mechLevel;
            ++thumpCounter;
        }
        if (ting.remaining > 0)
        {
            const float q = ting.ratio();
            out += bp (ting.filtre) * ting.amplitude * q * q * mechLevel;
            --ting.remaining;
        }
        if (keyPress.remaining > 0)
        {
            const float q = keyPress.ratio();
            keyPress.phase += (0.15f * q + 0.85f) * keyPress.frequence * twoPi / sr;
            out += (std::sin (keyPress.phase) * q * q + bp (keyPress.filtre) * 0.6f * q * q * q) * keyPress.amplitude * mechLevel;
            --keyPress.remaining;
        }
    }

    /** Follows the output's power once the thump is over: the next thump's strength. */
    void followPower (float L, float R, float coef) noexcept { thumpPower += ((L * L + R * R) * 0.5f - thumpPower) * coef; }

    MechNoise keyOff, damperLift, ting, keyPress;

private:
    float pitchFactor = 1;   ///< the key's pitch factor of the noises, set at each start
    int thumpCounter = 0, thumpEnd = 0, thumpAttack = 1, thumpDelay = 0;
    float thumpAmplitude = 0, thumpPower = 0;
    PeakBandPass thumpFilter;
};
} // namespace Physique
