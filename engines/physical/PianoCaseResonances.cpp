/*
 * Runs a bank of decaying rotations from one excitation signal and adds their weighted sum to the
 * output. prepare works out each rotation's turn per sample, already shrunk by its decay, and its
 * signed gain; run then only multiplies and adds. The state in re and im carries over from one run
 * to the next, so prepare has to come before the first run. rest and run share the calm flag: rest
 * sets it over a zeroed state, and the first non-zero excitation drops it.
 */
#include "engines/physical/PianoCaseResonances.h"
#include "engines/physical/Piano.h"
#include "engines/physical/PianoNotes.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Physique
{
void PianoCaseResonances::prepare (float sampleRate) noexcept
{
    constexpr float twoPi = 6.283185307179586f;
    const float rate = sampleRate > 0.0f ? sampleRate : 48000.0f;
    for (int j = 0; j < count; ++j)
    {
        // The seed depends on j alone, in unsigned arithmetic that may wrap, and the three masks
        // derive separate arguments from it.
        const uint32_t b = (uint32_t) j * 0x85EBCA77u + 0xC1CF3FC3u;
        const float position = PianoNotes::U (b ^ 0xFB14FC00u), sign = PianoNotes::U (b ^ 0x194C7BF3u),
                    size = PianoNotes::U (b ^ 0xA785F1A2u);
        // Each resonance has its own 1/32 slot of the range. With position within -1 to 1 the
        // shift is at most 0.42 slot, so neighbours stay at least 0.16 slot apart and in ascending
        // order.
        const float f = PIANO_CORPS_FMIN + (PIANO_CORPS_FMAX - PIANO_CORPS_FMIN) * ((float) j + 0.5f + 0.42f * position) / 32.0f;
        const float t60 = PIANO_CORPS_T60 * std::pow (f / 40.0f, -0.25f);
        // 6.9078 is ln 1000, so the amplitude falls by 60 dB in t60 seconds.
        const float r = std::exp (-6.9078f / (t60 * rate));
        cosine[j] = r * std::cos (twoPi * f / rate);
        sine[j] = r * std::sin (twoPi * f / rate);
        const float q = (f / 40.0f) * (f / 40.0f);
        const float fc = f / PIANO_CORPS_COUPE;
        // The first quotient halves the gain at 40 Hz and fades it below; the second halves it at
        // PIANO_CORPS_COUPE and fades it above. The root evens out the energy of a ring, which
        // sums as 1 / (1 - r * r), so a slow decay gains nothing from its length.
        gain[j] = (sign > 0.0f ? 1.0f : -1.0f) * (0.5f + 0.5f * std::abs (size)) * q / (1.0f + q) / (1.0f + fc * fc)
                  * std::sqrt (1.0f - r * r);
    }
    clear();
}

void PianoCaseResonances::clear() noexcept
{
    std::fill (re, re + count, 0.0f);
    std::fill (im, im + count, 0.0f);
}

void PianoCaseResonances::rest() noexcept
{
    calm = true;
    clear();
}

// Counts re as well as im: a resonance whose im is passing through zero outputs nothing at that
// instant but still rings.
float PianoCaseResonances::level() const noexcept
{
    float a = 0;
    for (int c = 0; c < count; ++c)
        a += std::abs (gain[c]) * (std::abs (re[c]) + std::abs (im[c]));
    return a;
}

PHYSIQUE_AVX2_OU_SIMPLE void PianoCaseResonances::run (const float* excitation, float* out, int n) noexcept
{
    typedef float v8 __attribute__ ((vector_size (32)));
    int first = 0;
    if (calm)
    {
        // Zero input to a zero state gives zero output, so these samples can be skipped with out
        // left as it was.
        while (first < n && excitation[first] == 0.0f)
            ++first;
        if (first == n)
            return;
        calm = false;
    }
    // Eight resonances a vector, all the vectors sample by sample over a stretch (the processor
    // works on the vectors' rotations at once), their outputs kept per sample; then each
    // sample's sum is taken in resonance order, four samples side by side: the same sums as one
    // sample at a time, without waiting on each addition or taking the lanes apart.
    auto load = [] (const float* p) noexcept { v4 v; __builtin_memcpy (&v, p, sizeof (v)); return v; };
    auto store = [] (float* p, v4 v) noexcept { __builtin_memcpy (p, &v, sizeof (v)); };
    constexpr int stretch = 64;
    alignas (16) float outputs[stretch][count];
    for (int start = first; start < n; start += stretch)
    {
        const int m = std::min (stretch, n - start);
        const float* e = excitation + start;
        constexpr int vecteurs = count / 8;
        v8 r[vecteurs], i[vecteurs], cs[vecteurs], sn[vecteurs], g[vecteurs];
        for (int k = 0; k < vecteurs; ++k)
        {
            // Copied rather than read through a v8 pointer, because the arrays are aligned to 16
            // bytes and a v8 expects 32.
            __builtin_memcpy (&r[k], re + 8 * k, sizeof (v8));
            __builtin_memcpy (&i[k], im + 8 * k, sizeof (v8));
            __builtin_memcpy (&cs[k], cosine + 8 * k, sizeof (v8));
            __builtin_memcpy (&sn[k], sine + 8 * k, sizeof (v8));
            __builtin_memcpy (&g[k], gain + 8 * k, sizeof (v8));
        }
        for (int j = 0; j < m; ++j)
        {
#pragma GCC unroll 4
            for (int k = 0; k < vecteurs; ++k)
            {
                // The excitation enters the real part before the turn. x keeps that value, since r
                // is overwritten before the new i is worked out from it.
                const v8 x = r[k] + e[j];
                r[k] = cs[k] * x - sn[k] * i[k];
                i[k] = sn[k] * x + cs[k] * i[k];
                const v8 p = g[k] * i[k];
                __builtin_memcpy (outputs[j] + 8 * k, &p, sizeof (v8));
            }
        }
        for (int k = 0; k < vecteurs; ++k)
        {
            __builtin_memcpy (re + 8 * k, &r[k], sizeof (v8));
            __builtin_memcpy (im + 8 * k, &i[k], sizeof (v8));
        }
        float* o = out + start;
        int j = 0;
        for (; j + 4 <= m; j += 4)
        {
            v4 s = load (o + j);
            for (int c = 0; c < count; c += 4)
            {
                // Four samples' outputs of resonances c..c+3, turned into one vector per resonance.
                v4 r0 = load (outputs[j] + c), r1 = load (outputs[j + 1] + c), r2 = load (outputs[j + 2] + c),
                   r3 = load (outputs[j + 3] + c);
                transposer (r0, r1, r2, r3);
                s += r0;
                s += r1;
                s += r2;
                s += r3;
            }
            store (o + j, s);
        }
        // The one to three samples left over: a stretch of 22 takes 20 above and 2 here.
        for (; j < m; ++j)
        {
            float s = o[j];
            for (int c = 0; c < count; ++c)
                s += outputs[j][c];
            o[j] = s;
        }
    }
}
} // namespace Physique
