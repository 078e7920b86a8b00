/*
 * Designs a second-order low or high shelf from frequency and gain, and runs four such filters
 * side by side. A new sample rate, frequency, gain or type takes effect only at the next
 * coefficient update, which leaves the filter history alone. The four-filter path keeps
 * coefficients and history in vector registers for the block and stores the history at its end.
 */
#include "effects/cloudseed/Shelf.h"
#include <cmath>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace Cloudseed
{
Shelf::Shelf (Type t, int rate) noexcept : type (t)
{
    SetSampleRate (rate);
    Update();
}

void Shelf::SetSampleRate (int rate) noexcept
{
    samplerate = (float) (rate > 0 ? rate : 48000);
    samplerateInv = 1.0f / samplerate;
}

void Shelf::Update() noexcept
{
    // Capped just below half the sample rate, where the tangent would run off to infinity: at
    // 48000 Hz the limit is 23520 Hz.
    const double f = std::fmin ((double) frequency, 0.49 * samplerate);
    const double K = std::tan (3.14159265358979323846 * f * samplerateInv);
    // V comes from the size of the gain alone, so it is at least 1: both +20 and -20 dB give 10.
    const double V = std::pow (10.0, std::fabs ((double) gainDB) / 20.0);
    gain = (float) std::pow (10.0, gainDB / 20.0);
    const double s2 = std::sqrt (2.0), s2V = std::sqrt (2.0 * V), KK = K * K;

    // The boost of |gain| dB as numerator n and denominator d (d0 not yet normalised to 1).
    double n0, n1, n2;
    const double d0 = 1.0 + s2 * K + KK, d1 = 2.0 * (KK - 1.0), d2 = 1.0 - s2 * K + KK;
    if (type == HighShelf)
    {
        // At zero frequency numerator and denominator both sum to 4 KK, a gain of 1; at half the
        // sample rate they reach 4 V and 4, a gain of V. The low shelf below swaps these two ends.
        n0 = V + s2V * K + KK;
        n1 = 2.0 * (KK - V);
        n2 = V - s2V * K + KK;
    }
    else
    {
        n0 = 1.0 + s2V * K + V * KK;
        n1 = 2.0 * (V * KK - 1.0);
        n2 = 1.0 - s2V * K + V * KK;
    }
    if (gainDB >= 0.0f)
    {
        b0 = (float) (n0 / d0); b1 = (float) (n1 / d0); b2 = (float) (n2 / d0);
        a1 = (float) (d1 / d0); a2 = (float) (d2 / d0);
    }
    else
    {
        // A cut exchanges numerator and denominator and divides by n0 instead, so the leading
        // feedback coefficient is still 1.
        b0 = (float) (d0 / n0); b1 = (float) (d1 / n0); b2 = (float) (d2 / n0);
        a1 = (float) (n1 / n0); a2 = (float) (n2 / n0);
    }
}

void Shelf::ProcessFour (Shelf* const f[4], float* const x[4], int n) noexcept
{
#if defined(__SSE2__)
    // One lane per filter, each lane the same operations in the same order as processBlock.
    const auto lanes = [&f] (float Shelf::*m) { return _mm_setr_ps (f[0]->*m, f[1]->*m, f[2]->*m, f[3]->*m); };
    // The four filters must be distinct, as must the buffers, because all lanes are read before
    // any is written back.
    const __m128 b0 = lanes (&Shelf::b0), b1 = lanes (&Shelf::b1), b2 = lanes (&Shelf::b2), a1 = lanes (&Shelf::a1),
                 a2 = lanes (&Shelf::a2);
    __m128 lx1 = lanes (&Shelf::x1), lx2 = lanes (&Shelf::x2), ly1 = lanes (&Shelf::y1), ly2 = lanes (&Shelf::y2);
    float* const p0 = x[0];
    float* const p1 = x[1];
    float* const p2 = x[2];
    float* const p3 = x[3];
    alignas (16) float out[4];
    for (int i = 0; i < n; ++i)
    {
        const __m128 in = _mm_setr_ps (p0[i], p1[i], p2[i], p3[i]);
        // Float sums depend on their order, so regrouping these terms could change the rounding.
        __m128 y = _mm_add_ps (_mm_mul_ps (b0, in), _mm_mul_ps (b1, lx1));
        y = _mm_add_ps (y, _mm_mul_ps (b2, lx2));
        y = _mm_sub_ps (y, _mm_mul_ps (a1, ly1));
        y = _mm_sub_ps (y, _mm_mul_ps (a2, ly2));
        lx2 = lx1;
        lx1 = in;
        ly2 = ly1;
        ly1 = y;
        _mm_store_ps (out, y);
        p0[i] = out[0];
        p1[i] = out[1];
        p2[i] = out[2];
        p3[i] = out[3];
    }
    const auto back = [&f] (float Shelf::*m, __m128 v) {
        alignas (16) float t[4];
        _mm_store_ps (t, v);
        for (int k = 0; k < 4; ++k)
            f[k]->*m = t[k];
    };
    // Without this the next block would start from the history of the previous one.
    back (&Shelf::x1, lx1);
    back (&Shelf::x2, lx2);
    back (&Shelf::y1, ly1);
    back (&Shelf::y2, ly2);
#else
    for (int k = 0; k < 4; ++k)
        f[k]->processBlock (x[k], n);
#endif
}
} // namespace Cloudseed
