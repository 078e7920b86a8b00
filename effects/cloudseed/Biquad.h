#pragma once

namespace Cloudseed
{
/** The second-order shelf of a feedback line (direct form I). Only the low shelf (type 7) and
    the high shelf (type 8) are designed; a cut is the exact inverse of the boost of the same size.
    Thread: Update and Process on the audio thread (no allocation). */
struct Biquad
{
    enum Type { LowShelf = 7, HighShelf = 8 };

    explicit Biquad (Type t = LowShelf, int sampleRate = 48000) noexcept;

    void SetSampleRate (int rate) noexcept;
    /** Recomputes the coefficients from the type, frequency and gain. */
    void Update() noexcept;
    void Process (float* x, int n) noexcept;
    /** Four filters at once, filter k on x[k] in place: the same results as four Process calls. */
    static void ProcessFour (Biquad* const filters[4], float* const x[4], int n) noexcept;
    void ClearBuffers() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

    float samplerate = 48000.0f, samplerateInv = 1.0f / 48000.0f;
    float gainDB = 0.0f, q = 0.707f;
    float a1 = 0.0f, a2 = 0.0f, b0 = 1.0f, b1 = 0.0f, b2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    float gain = 1.0f;
    int type = LowShelf;
    float frequency = 1000.0f;
};
} // namespace Cloudseed
