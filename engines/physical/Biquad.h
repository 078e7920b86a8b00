#pragma once
#include "core/dsp/Biquad.h"
#include <cmath>

namespace Physique
{
/** The design angle of f: 2 pi f / sr with f limited to 0.45 x sr. */
inline float omegaBiquad (float f, float sr) noexcept
{
    return 6.28318530717958647692f * std::fmin (f, 0.45f * sr) / sr;
}

/** The models' biquad designs, worked out in single precision (the cookbook forms with every
    design frequency limited to 0.45 x sr): each sets the five coefficients of a section and
    leaves its state alone. Thread: audio (one owner). */

/** Low-pass at f with alpha = sin(w) / diviseur (1.4142 for Q = 0.7071). */
inline void passeBas (Biquad& b, float f, float diviseur, float sr) noexcept
{
    const float w = omegaBiquad (f, sr), cw = std::cos (w), a = std::sin (w) / diviseur, a0 = 1.0f + a;
    b.b0 = 0.5f * (1.0f - cw) / a0; b.b1 = (1.0f - cw) / a0; b.b2 = b.b0;
    b.a1 = -2.0f * cw / a0; b.a2 = (1.0f - a) / a0;
}

/** Peaking equaliser at f with alpha = sin(w) / diviseur and amplitude A (10^(dB/40)). */
inline void pic (Biquad& b, float f, float diviseur, float A, float sr) noexcept
{
    const float w = omegaBiquad (f, sr), cw = std::cos (w), a = std::sin (w) / diviseur, a0 = 1.0f + a / A;
    b.b0 = (1.0f + a * A) / a0; b.b1 = -2.0f * cw / a0; b.b2 = (1.0f - a * A) / a0;
    b.a1 = b.b1; b.a2 = (1.0f - a / A) / a0;
}

/** High shelf at f with amplitude A (10^(dB/40)) and shelf slope S. */
inline void etagereHaute (Biquad& b, float f, float A, float S, float sr) noexcept
{
    const float w = omegaBiquad (f, sr), cw = std::cos (w);
    const float a = std::sin (w) / 2.0f * std::sqrt ((A + 1.0f / A) * (1.0f / S - 1.0f) + 2.0f);
    const float r = 2.0f * std::sqrt (A) * a;
    const float a0 = (A + 1.0f) - (A - 1.0f) * cw + r;
    b.b0 = A * ((A + 1.0f) + (A - 1.0f) * cw + r) / a0;
    b.b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cw) / a0;
    b.b2 = A * ((A + 1.0f) + (A - 1.0f) * cw - r) / a0;
    b.a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * cw) / a0;
    b.a2 = ((A + 1.0f) - (A - 1.0f) * cw - r) / a0;
}

/** The topology-preserving state-variable low-pass of the blown models' outputs. `regler` designs
    it from a cutoff and a resonance and answers whether the output is bypassed (cutoff at or above
    19500 Hz); the state runs in both cases. Thread: audio (one owner). */
struct PasseBasSVF
{
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.4142f, ic1eq = 0.0f, ic2eq = 0.0f;
    float lastCutoff = -1.0f, lastResonance = -1.0f, lastRate = -1.0f;

    void effacer() noexcept { ic1eq = ic2eq = 0.0f; }

    bool regler (float coupure, float resonance, float sr) noexcept
    {
        // The same three arguments give the same coefficients: they are kept (a held setting).
        if (coupure == lastCutoff && resonance == lastResonance && sr == lastRate)
            return coupure >= 19500.0f;
        lastCutoff = coupure;
        lastResonance = resonance;
        lastRate = sr;
        const float fc = std::fmax (std::fmin (std::fmin (coupure, 20000.0f), 0.45f * sr), 20.0f);
        const float g = std::tan (3.14159265358979f * fc / sr);
        k = resonance > 0.0f ? 1.4142f * (1.0f - 0.93f * std::fmin (resonance, 1.0f)) : 1.4142f;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
        return coupure >= 19500.0f;
    }

    float traiter (float x) noexcept
    {
        const float s3 = x - ic2eq;
        const float s1 = a1 * ic1eq + a2 * s3;
        const float s2 = ic2eq + a2 * ic1eq + a3 * s3;
        ic1eq = 2.0f * s1 - ic1eq;
        ic2eq = 2.0f * s2 - ic2eq;
        return s2;
    }
};

/** tanh through one exponential, (e^2x - 1) / (e^2x + 1), within 1e-7 of std::tanh and several
    times cheaper than the library's; a NaN stays a NaN (the models' runaway guards see it). */
inline float tanhRapide (float x) noexcept
{
    const float c = x < -9.0f ? -9.0f : (x > 9.0f ? 9.0f : x);
    const float t = std::exp (2.0f * c);
    return (t - 1.0f) / (t + 1.0f);
}

/** Vectors of four and of eight floats and their masks (the GCC and Clang vector extension). */
typedef float Floats4 __attribute__ ((vector_size (16)));
typedef int Mask4 __attribute__ ((vector_size (16)));
typedef float Floats8 __attribute__ ((vector_size (32)));
typedef int Mask8 __attribute__ ((vector_size (32)));

/** tanhRapide for a vector V of floats at once (M: its mask type), its exponential a polynomial
    (within 2e-7 of expf): within a few 1e-7 of std::tanh. A NaN stays a NaN. Each lane's value is
    the same whatever the vector's width. Thread: any. */
// An eight-lane vector passes here only inside functions that inline it (always): no call passes one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename V, typename M>
__attribute__ ((always_inline)) inline V tanhVector (V x) noexcept
{
    const M bas = x < -9.0f, haut = x > 9.0f;
    const V neuf = V {} + 9.0f;
    const V capped = (V) ((haut & (M) neuf) | (~haut & (M) x));
    const V c = (V) ((bas & (M) (V {} - 9.0f)) | (~bas & (M) capped));
    // e^(2c) = 2^k e^r with k the nearest integer to 2c / ln 2 and |r| <= ln 2 / 2.
    const V v = 2.0f * c;
    const V magique = V {} + 12582912.0f;   // 1.5 x 2^23: adding and removing it rounds to an integer
    const V k = (v * 1.44269504088896341f + magique) - magique;
    const V r = (v - k * 0.693359375f) + k * 2.12194440e-4f;
    V p = 1.9875691500e-4f * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    p = p * (r * r) + r + 1.0f;
    const M puissance = (__builtin_convertvector (k, M) + 127) << 23;
    const V t = p * (V) puissance;
    return (t - 1.0f) / (t + 1.0f);
}
#pragma GCC diagnostic pop

/** tanhVector of four values. */
inline Floats4 tanhQuatre (Floats4 x) noexcept { return tanhVector<Floats4, Mask4> (x); }

/** A third-order Lagrange read of a power-of-two ring at one fractional delay (in samples before
    the newest sample), clamped to 1 .. masque - 4: the integer offset and the four weights, worked
    out once for a delay that holds still over many reads. */
struct LectureLagrange
{
    int i = 1;
    float c0 = 0.0f, c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;

    void regler (int masque, float retard) noexcept
    {
        // Comparisons rather than fmin / fmax, which are library calls here (a NaN delay reads at 1).
        const float plafond = (float) (masque - 4);
        const float r = retard >= 1.0f ? (retard <= plafond ? retard : plafond) : 1.0f;
        i = (int) r;
        const float d = r - (float) i;
        const float dm1 = d - 1.0f, dm2 = d - 2.0f, dp1 = d + 1.0f;
        c0 = -d * dm1 * dm2 * (1.0f / 6.0f);
        c1 = dp1 * dm1 * dm2 * 0.5f;
        c2 = dp1 * d * dm2 * 0.5f;
        c3 = dp1 * d * dm1 * (1.0f / 6.0f);
    }

    /** The read with the newest sample at `ecriture`. */
    float lire (const float* ligne, int masque, int ecriture) const noexcept
    {
        const float xm = ligne[(ecriture - (i - 1)) & masque], x0 = ligne[(ecriture - i) & masque];
        const float x1 = ligne[(ecriture - (i + 1)) & masque], x2 = ligne[(ecriture - (i + 2)) & masque];
        return c0 * xm + c1 * x0 - c2 * x1 + c3 * x2;
    }
};

/** Third-order Lagrange read of a power-of-two ring at a fractional delay (in samples before the
    newest sample at `ecriture`), clamped to 1 .. masque - 4. */
inline float lireLagrange (const float* ligne, int masque, int ecriture, float retard) noexcept
{
    LectureLagrange l;
    l.regler (masque, retard);
    return l.lire (ligne, masque, ecriture);
}
} // namespace Physique
