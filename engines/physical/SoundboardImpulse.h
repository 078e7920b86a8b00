#pragma once
#include <vector>

/** The acoustic piano's soundboard impulse, two channels a quarter of a second long: the board's
    modes from 38 Hz (grand) or 70 Hz (upright) up to 14 kHz, each with its own decay, level and
    placement drawn from a fixed sequence, summed in mode order, each channel scaled to an energy
    of one half, with the direct sound added. The table convolves its strings' sound with it.
    Thread: any (touches only its arguments; allocates). */
namespace Physique::SoundboardImpulse
{
/** The two-channel soundboard impulse of board p (0 grand, 1 upright) at `sampleRate` into a
    and b. */
void genererEmpreinte (int planche, float sampleRate, std::vector<float>& a, std::vector<float>& b);
} // namespace Physique::SoundboardImpulse
