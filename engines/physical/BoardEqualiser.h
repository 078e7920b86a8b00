#pragma once
#include "engines/physical/ReglagesTable.h"

namespace Physique
{
/** A biquad already divided by a0, with one state pair per channel, run in transposed direct
    form II. */
struct BiquadEQ
{
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float s1G = 0, s2G = 0, s1D = 0, s2D = 0;
    bool actif = false;

    float gauche (float x) noexcept
    {
        const float y = b0 * x + s1G;
        s1G = b1 * x - a1 * y + s2G;
        s2G = b2 * x - a2 * y;
        return y;
    }
    float droite (float x) noexcept
    {
        const float y = b0 * x + s1D;
        s1D = b1 * x - a1 * y + s2D;
        s2D = b2 * x - a2 * y;
        return y;
    }
    void effacer() noexcept { s1G = s2G = s1D = s2D = 0.0f; }
};

/** The piano board's equalisation on both channels: a low cut, then the board's five
    resonances, the lid/microphone shelf and the lid peak, each left out while its gain is nil.
    Thread: the audio thread (allocates nothing); the static design touches only its arguments
    (any thread). */
class BoardEqualiser
{
public:
    /** Designs the five board resonances, the lid/microphone shelf, the lid peak and the low cut. */
    static void design (const ReglagesTable& r, float sampleRate, BiquadEQ (&egaliseurs)[7], BiquadEQ& passeHaut) noexcept;
    /** Designs this equaliser's filters for the settings (their states stay). */
    void design (const ReglagesTable& r, float sampleRate) noexcept { design (r, sampleRate, egaliseurs, passeHaut); }
    /** Clears every filter's state. */
    void clear() noexcept;
    /** Runs m samples of both channels through the low cut and the active filters in order. */
    void run (float* gauche, float* droite, int m) noexcept;

private:
    BiquadEQ egaliseurs[7];
    BiquadEQ passeHaut;
};
} // namespace Physique
