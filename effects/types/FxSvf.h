#pragma once
#include <cmath>

/** The trapezoidal state-variable filter of the wahs and the notch: coefficients from a tangent
    and a damping k, one band-pass output per sample. Thread: audio. */
struct FxSvf
{
    struct Coeffs
    {
        float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 0.0f;
        /** Tunes to f (held in 20 Hz .. 0.45 x rate) with damping k. */
        void set (float f, float damping, float sampleRate) noexcept
        {
            f = f > 20.0f ? f : 20.0f;
            if (! (f <= 0.45f * sampleRate)) f = 0.45f * sampleRate;
            const float g = std::tan (3.14159265f * f / sampleRate);
            k = damping;
            a1 = 1.0f / (1.0f + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
    };

    float ic1 = 0.0f, ic2 = 0.0f;

    /** One sample; returns the band-pass output. */
    float bandPass (float x, const Coeffs& c) noexcept
    {
        const float u = x - ic2;
        const float bp = c.a1 * ic1 + c.a2 * u;
        const float lp = ic2 + c.a2 * ic1 + c.a3 * u;
        ic1 = 2.0f * bp - ic1;
        ic2 = 2.0f * lp - ic2;
        if (std::abs (ic1) < 1.0e-20f) ic1 = 0.0f;
        if (std::abs (ic2) < 1.0e-20f) ic2 = 0.0f;
        return bp;
    }

    void clear() noexcept { ic1 = ic2 = 0.0f; }
};
