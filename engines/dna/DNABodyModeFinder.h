#pragma once
#include "engines/dna/DNAProfile.h"
#include <vector>

/** The residual (non-partial) power spectrum of a note in dB, its third-octave bands, and the body
    resonances that stand out of it in both alternating halves of the first frames.
    Thread: any (no state); allocates. */
class DNABodyModeFinder
{
public:
    DNABodyModeFinder() = delete;

    /** dB per bin; bins below 0 (never reached) bridged linearly between valid neighbours, held at
        the ends; -200 everywhere when no bin is valid. */
    static std::vector<float> versDb (const std::vector<double>& power);

    /** Mean residual power in third-octave bands from 25 Hz up to 16 kHz (bands without data left out). */
    static std::vector<DNAProfile::Bande> bandes (const std::vector<double>& power, double binHz);

    /** At most 8 modes between 50 and 1500 Hz, by rising frequency, gains relative to the most prominent. */
    static std::vector<DNAProfile::ModeCorps> chercher (const std::vector<double>& power, const std::vector<double>& powerEven,
                                                        const std::vector<double>& powerOdd, double binHz);

    /** Sub-bin offset of a peak from its two neighbours (parabola through dB values), within +-0.5. */
    static float parabole (float left, float centre, float right) noexcept;
};
