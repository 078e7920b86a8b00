#pragma once
#include "core/dsp/Biquad.h"

namespace Cloudseed
{
/** The second-order shelf of a feedback line: a section of the shared `::Biquad` (direct form I,
    run with its processBlock) with the line's own design. Only the low shelf (type 7) and the high
    shelf (type 8) are designed; a cut is the exact inverse of the boost of the same size.
    Thread: Update and the processing on the audio thread (no allocation). */
struct Shelf : ::Biquad
{
    enum Type { LowShelf = 7, HighShelf = 8 };

    explicit Shelf (Type t = LowShelf, int sampleRate = 48000) noexcept;

    void SetSampleRate (int rate) noexcept;
    /** Recomputes the coefficients from the type, frequency and gain. */
    void Update() noexcept;
    /** Four filters at once, filter k on x[k] in place: the same results as four processBlock calls. */
    static void ProcessFour (Shelf* const filters[4], float* const x[4], int n) noexcept;

    float samplerate = 48000.0f, samplerateInv = 1.0f / 48000.0f;
    float gainDB = 0.0f, q = 0.707f;
    float gain = 1.0f;
    int type = LowShelf;
    float frequency = 1000.0f;
};
} // namespace Cloudseed
