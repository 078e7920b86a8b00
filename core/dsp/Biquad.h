#pragma once
#include <cmath>

/** One second-order section in direct form I, single precision (a0 normalised to 1):
    y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2. It starts as the identity.
    The six setters are the Audio EQ Cookbook forms, worked out in double precision (band-pass:
    constant 0 dB peak; shelves with slope 1). Setters change only the coefficients, never the
    state. A frequency outside (0, 0.49 x rate) is held inside it, so a cutoff above Nyquist at a
    low rate stays stable. A filter designed elsewhere (its own precision or limits) sets the five
    coefficients itself. Thread: any; nothing allocates. */
struct Biquad
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

    /** Coefficient setters (hertz, Q, decibels, rate). Thread: any. */
    void setHP (float f, float q, double rate) noexcept;
    void setLP (float f, float q, double rate) noexcept;
    void setBP (float f, float q, double rate) noexcept;
    void setPeak (float f, float q, float gainDb, double rate) noexcept;
    void setLowShelf (float f, float gainDb, double rate) noexcept;
    void setHighShelf (float f, float gainDb, double rate) noexcept;

    /** The coefficients of a design worked out elsewhere, each divided by a0 in double precision
        and then stored in single. Thread: any. */
    void setCoefficients (double b0, double b1, double b2, double a0, double a1, double a2) noexcept;

    /** b0 = 1, every other coefficient 0. Thread: any. */
    void setPassThrough() noexcept;
    /** Zeroes the two inputs and two outputs kept. Thread: any. */
    void clearState() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

    /** One sample through the section. Thread: audio. */
    float process (float x) noexcept
    {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x;
        y2 = y1; y1 = y;
        return y;
    }

    /** n samples through the section in place, the state kept in locals over the block: the
        same results as n calls of process. Thread: audio. */
    void processBlock (float* x, int n) noexcept
    {
        float lx1 = x1, lx2 = x2, ly1 = y1, ly2 = y2;
        for (int i = 0; i < n; ++i)
        {
            const float in = x[i];
            const float y = b0 * in + b1 * lx1 + b2 * lx2 - a1 * ly1 - a2 * ly2;
            lx2 = lx1; lx1 = in;
            ly2 = ly1; ly1 = y;
            x[i] = y;
        }
        x1 = lx1; x2 = lx2; y1 = ly1; y2 = ly2;
    }

    /** Magnitude of the response at frequency f (for tests and displays). Thread: any. */
    double magnitudeAt (double f, double rate) const noexcept;
};

/** The two-pole band-pass with a constant 0 dB peak, in direct form I with b1 = 0 and b2 = -b0:
    y = b0 (x - x2) - a1 y1 - a2 y2. T is float, or a vector of floats (the compiler's vector
    extension) with one filter a lane, each lane taking the steps of one float filter. A new section
    is all zero (silent). Thread: audio (one owner); nothing allocates. */
template <typename T>
struct PeakBandPassSection
{
    T b0 {}, a1 {}, a2 {}, y1 {}, y2 {}, x1 {}, x2 {};

    /** The coefficients for a centre f and a quality q, worked out in single precision with f first
        limited to 0.45 x rate: w = 2 pi f / rate, a = sin(w) / (2 q), b0 = a / (1 + a),
        a1 = -2 cos(w) / (1 + a), a2 = (1 - a) / (1 + a). The state stays. Float sections only.
        Thread: audio (one owner). */
    void design (float f, float q, float rate) noexcept
    {
        const float w = 6.28318530717958647692f * std::fmin (f, 0.45f * rate) / rate;
        const float a = std::sin (w) / (2.0f * q);
        b0 = a / (1.0f + a);
        a1 = -2.0f * std::cos (w) / (1.0f + a);
        a2 = (1.0f - a) / (1.0f + a);
    }

    /** Zeroes the two inputs and two outputs kept. Thread: audio (one owner). */
    void clearState() noexcept { y1 = y2 = x1 = x2 = T {}; }

    /** One sample (one a lane) through the section. Thread: audio (one owner). */
    T process (T x) noexcept
    {
        const T y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x;
        y2 = y1; y1 = y;
        return y;
    }
};
