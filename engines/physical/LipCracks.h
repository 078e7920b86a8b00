#pragma once
#include <cstdint>

namespace Physique
{
/** The brass lips' cracks and slow wander: a crack throws the lips' pitch up (or, less often,
    down) and back over 35 to 115 ms, started by the breath's pressure and its changes (or by
    the engine between notes); the wander moves the lips' pitch slowly about, more with the
    pressure. Both draw from their own generator. A plain value inside the tube; allocates
    nothing. Thread: audio (prepare on the message thread). */
class LipCracks
{
public:
    void prepare (float sampleRate) noexcept;
    /** No crack, no wander, no pressure seen. */
    void clear() noexcept
    {
        craqueCompteur = erranceCompteur = 0;
        craqueProfondeur = wanderValue = erranceCible = 0.0f;
        dernierePression = -1.0f;
    }
    /** The next draw, 0..1. */
    float tirer() noexcept
    {
        aleaCraque = aleaCraque * 1664525u + 1013904223u;
        return (float) (aleaCraque >> 8) * (1.0f / 16777216.0f);
    }
    /** Starts a crack of strength `force` (0..1) at rate sr. */
    void lancer (float force, float sr) noexcept;
    /** One control step of 32 samples at rate sr with the crack amount a (0..1) and pressure p
        (0..1); `parPression` lets the pressure start a crack. The lips' pitch offset in
        semitones. */
    float pas (float a, float p, bool parPression, float sr) noexcept;

    /** Sets the generator's state (it runs on across notes). */
    void semer (uint32_t graine) noexcept { aleaCraque = graine; }

    // Read by tests.
    bool cracking() const noexcept { return craqueCompteur > 0; }
    float depth() const noexcept { return craqueProfondeur; }
    float errance() const noexcept { return wanderValue; }

private:
    uint32_t aleaCraque = 12345u;
    float wanderStep = 0.0f;
    float dernierePression = -1.0f, craqueProfondeur = 0.0f, wanderValue = 0.0f, erranceCible = 0.0f;
    int craqueCompteur = 0, craqueLongueur = 1, erranceCompteur = 0;
};
} // namespace Physique
