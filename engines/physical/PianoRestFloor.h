#pragma once

namespace Physique
{
class PianoCaseResonances;
class PianoModeStates;
class PianoNoises;

/** The level below which the parts of an acoustic piano key no longer pushed by its hammer
    stop for the rest of the note: the modes, the smoothed force feeding the knock and the case,
    then the case resonances. A plain value inside the piano; allocates nothing. Thread: audio. */
class PianoRestFloor
{
public:
    /** Level (full scale 1) of the floor; 0 keeps every part running. */
    void set (float s) noexcept { seuil = s; }
    /** Stops what has fallen below the floor, once the hammer has left and no accent is left
        (`level` the key's output level). */
    void apply (PianoModeStates& states, PianoNoises& noises, PianoCaseResonances& caisse, float level) noexcept;

private:
    float seuil = 1.0e-6f;
};
} // namespace Physique
