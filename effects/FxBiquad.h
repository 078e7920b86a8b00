#pragma once

/** One second-order section in direct form I, single precision (a0 normalised to 1).
    The six setters are the Audio EQ Cookbook forms (band-pass: constant 0 dB peak; shelves with
    slope 1). Setters change only the coefficients, never the state. A frequency outside
    (0, 0.49 x rate) is held inside it, so a cutoff above Nyquist at a low rate stays stable.
    Thread: any; nothing allocates. */
struct FxBiquad
{
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

    void setHP (float f, float q, double rate) noexcept;
    void setLP (float f, float q, double rate) noexcept;
    void setBP (float f, float q, double rate) noexcept;
    void setPeak (float f, float q, float gainDb, double rate) noexcept;
    void setLowShelf (float f, float gainDb, double rate) noexcept;
    void setHighShelf (float f, float gainDb, double rate) noexcept;

    /** b0 = 1, every other coefficient 0. */
    void setPassThrough() noexcept;
    /** Zeroes the two inputs and two outputs kept. */
    void clearState() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

    float process (float x) noexcept
    {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x;
        y2 = y1; y1 = y;
        return y;
    }

    /** Magnitude of the response at frequency f (for tests and displays). */
    double magnitudeAt (double f, double rate) const noexcept;

private:
    void store (double b0, double b1, double b2, double a0, double a1, double a2) noexcept;
};
