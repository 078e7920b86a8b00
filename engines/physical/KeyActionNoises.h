#pragma once
#include "engines/physical/BandePasse.h"
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace Physique
{
struct Reglages;

/** A short band-passed mechanical noise with a countdown (the electric piano's key noises). */
struct BruitMeca
{
    int reste = 0, longueur = 1;
    float amplitude = 0.0f, phase = 0.0f, frequence = 0.0f;
    BandePasse filtre;
    float ratio() const noexcept { return (float) reste / (float) longueur; }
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
        for (auto* b : { &toucheOff, &levee, &ting, &appui })
            b->reste = 0;
        thumpCompteur = thumpFin = 0;
        thumpPuissance = 0;
    }

    /** A note at frequency f and strike J: the damper lift and the key press. */
    void start (const Reglages& r, float f, float J, uint32_t& alea, float sampleRate) noexcept;
    /** The key comes back up: the thump (three draws always taken), the key-off noise and the ting. */
    void keyUp (const Reglages& r, uint32_t& alea, float sampleRate) noexcept;

    bool thumpDone() const noexcept { return thumpCompteur >= thumpFin; }
    /** No noise playing. */
    bool idle() const noexcept
    {
        return levee.reste <= 0 && toucheOff.reste <= 0 && thumpDone() && ting.reste <= 0 && appui.reste <= 0;
    }

    /** Adds one sample of the noises playing to `out`, at the mechanics' level. */
    __attribute__ ((always_inline)) void addTo (float& out, float mechLevel, uint32_t& alea, float sr) noexcept
    {
        constexpr float deuxPi = 6.28318530717958647692f;
        const auto bp = [&alea] (BandePasse& f) { return f.traiter (aleaSigne (alea)); };
        if (levee.reste > 0)
        {
            const float q = levee.ratio();
            out += (1.0f - q) * bp (levee.filtre) * levee.amplitude * q * q * 4.0f * mechLevel;
            --levee.reste;
        }
        if (toucheOff.reste > 0)
        {
            const float q = toucheOff.ratio();
            toucheOff.phase += deuxPi * (60.0f * q + 100.0f) * toucheOff.frequence / sr;
            out += (std::sin (toucheOff.phase) * q * q + bp (toucheOff.filtre) * 0.6f * q * q * q * q) * toucheOff.amplitude * mechLevel;
            --toucheOff.reste;
        }
        if (thumpCompteur < thumpFin)
        {
            const int j = thumpCompteur - thumpDelai;
            const float x = j >= 0 && j < thumpAttaque ? (1.0f - std::cos (deuxPi * (float) j / (float) thumpAttaque)) * thumpAmplitude : 0.0f;
            out += thumpFiltre.traiter (x) * mechLevel;
            ++thumpCompteur;
        }
        if (ting.reste > 0)
        {
            const float q = ting.ratio();
            out += bp (ting.filtre) * ting.amplitude * q * q * mechLevel;
            --ting.reste;
        }
        if (appui.reste > 0)
        {
            const float q = appui.ratio();
            appui.phase += (0.15f * q + 0.85f) * appui.frequence * deuxPi / sr;
            out += (std::sin (appui.phase) * q * q + bp (appui.filtre) * 0.6f * q * q * q) * appui.amplitude * mechLevel;
            --appui.reste;
        }
    }

    /** Follows the output's power once the thump is over: the next thump's strength. */
    void followPower (float L, float R, float coef) noexcept { thumpPuissance += ((L * L + R * R) * 0.5f - thumpPuissance) * coef; }

    BruitMeca toucheOff, levee, ting, appui;

private:
    float suivi = 1;   ///< the key's pitch factor of the noises, set at each start
    int thumpCompteur = 0, thumpFin = 0, thumpAttaque = 1, thumpDelai = 0;
    float thumpAmplitude = 0, thumpPuissance = 0;
    BandePasse thumpFiltre;
};
} // namespace Physique
