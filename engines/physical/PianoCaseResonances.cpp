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
        const uint32_t b = (uint32_t) j * 0x85EBCA77u + 0xC1CF3FC3u;
        const float position = PianoNotes::U (b ^ 0xFB14FC00u), sign = PianoNotes::U (b ^ 0x194C7BF3u),
                    size = PianoNotes::U (b ^ 0xA785F1A2u);
        const float f = PIANO_CORPS_FMIN + (PIANO_CORPS_FMAX - PIANO_CORPS_FMIN) * ((float) j + 0.5f + 0.42f * position) / 32.0f;
        const float t60 = PIANO_CORPS_T60 * std::pow (f / 40.0f, -0.25f);
        const float r = std::exp (-6.9078f / (t60 * rate));
        cosine[j] = r * std::cos (twoPi * f / rate);
        sine[j] = r * std::sin (twoPi * f / rate);
        const float q = (f / 40.0f) * (f / 40.0f);
        const float fc = f / PIANO_CORPS_COUPE;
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

float PianoCaseResonances::level() const noexcept
{
    float a = 0;
    for (int c = 0; c < count; ++c)
        a += std::abs (gain[c]) * (std::abs (re[c]) + std::abs (im[c]));
    return a;
}

void PianoCaseResonances::run (const float* excitation, float* out, int n) noexcept
{
    int first = 0;
    if (calm)
    {
        while (first < n && excitation[first] == 0.0f)
            ++first;
        if (first == n)
            return;
        calm = false;
    }
    // Eight resonances at a time over the whole block, each sample's sum still taken in
    // resonance order: the same sums as one sample at a time, without waiting on each addition.
    auto load = [] (const float* p) noexcept { v4 v; __builtin_memcpy (&v, p, sizeof (v)); return v; };
    for (int c = 0; c < count; c += 8)
    {
        v4 reA = load (re + c), reB = load (re + c + 4);
        v4 imA = load (im + c), imB = load (im + c + 4);
        const v4 cosA = load (cosine + c), cosB = load (cosine + c + 4);
        const v4 sinA = load (sine + c), sinB = load (sine + c + 4);
        const v4 gA = load (gain + c), gB = load (gain + c + 4);
        for (int j = first; j < n; ++j)
        {
            const float e = excitation[j];
            const v4 e4 = { e, e, e, e };
            const v4 xa = reA + e4, xb = reB + e4;
            const v4 ra = cosA * xa - sinA * imA, rb = cosB * xb - sinB * imB;
            imA = sinA * xa + cosA * imA;
            imB = sinB * xb + cosB * imB;
            reA = ra;
            reB = rb;
            const v4 pa = gA * imA, pb = gB * imB;
            float s = out[j];
            s += pa[0];
            s += pa[1];
            s += pa[2];
            s += pa[3];
            s += pb[0];
            s += pb[1];
            s += pb[2];
            s += pb[3];
            out[j] = s;
        }
        __builtin_memcpy (re + c, &reA, sizeof (v4));
        __builtin_memcpy (re + c + 4, &reB, sizeof (v4));
        __builtin_memcpy (im + c, &imA, sizeof (v4));
        __builtin_memcpy (im + c + 4, &imB, sizeof (v4));
    }
}
} // namespace Physique
