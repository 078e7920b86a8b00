/*
 * Passes each channel through two copies of the same second-order section in series, then blends
 * the result with the dry input and scales it by the level. On each control tick the audio loop
 * eases mix, level, frequency and resonance toward the stored parameters and rebuilds the one
 * coefficient set that all four sections share. The sines and cosines come from a table built
 * once, which the constructor touches so that the audio loop need not build it.
 */
#include "effects/beatslots/qel/EffectSynthFilter.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace qel
{
namespace
{
constexpr float kFreqScale = 148.1172f;

struct Tables
{
    std::array<float, EffectSynthFilter::kTableSize> angle {}, cosT {}, sinHalf {}, q {};
    // Both scales grow geometrically: the angle climbs from about 0.0048 to 2.84 radians, short of
    // pi, and q from 0.1 to about 10.
    Tables()
    {
        float w = 0.004776659f, qq = 0.1f;
        for (int k = 0; k < EffectSynthFilter::kTableSize; ++k)
        {
            angle[(size_t) k] = w;
            cosT[(size_t) k] = std::cos (w);
            sinHalf[(size_t) k] = 0.5f * std::sin (w);
            q[(size_t) k] = qq;
            w *= 1.00039f;
            qq *= 1.0002811f;
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

int freqIndex (float v) noexcept
{
    // FREQ 0.5 lands on entry 9479, about 0.192 radians or 1470 Hz at 48 kHz; from roughly 0.864
    // upward the index stays on the last entry.
    const float k = v * 128.0f * kFreqScale;
    return k < 1.0f ? 0 : std::min ((int) k, EffectSynthFilter::kTableSize - 1);
}

int typeIndex (float v) noexcept { return std::clamp ((int) (2.0f * v), 0, 2); }
} // namespace

EffectSynthFilter::EffectSynthFilter()
    : StoredParametersEffect<512, 5> ({ 0.0f, 0.5f, 0.5f, 0.5f, 0.5f })
{
    tables();
    mix = { 1.0f, 1.0f };
    ComputFilterCoeff (false);
}

float EffectSynthFilter::angleFor (float v) noexcept { return tables().angle[(size_t) freqIndex (v)]; }

void EffectSynthFilter::ComputFilterCoeff (bool smooth) noexcept
{
    if (smooth)
    {
        freqSmooth += (p[Freq] - freqSmooth) * 0.05f;
        qSmooth += (p[Q] - qSmooth) * 0.05f;
    }
    else
    {
        freqSmooth = p[Freq];
        qSmooth = p[Q];
    }
    const auto& t = tables();
    const int k = freqIndex (freqSmooth);
    const float o = t.sinHalf[(size_t) k], c = t.cosT[(size_t) k];
    const float qv = 16384.0f * qSmooth;
    const int u = qv < 1.0f ? 0 : std::min ((int) qv, kTableSize - 1);
    const float q = t.q[(size_t) u];
    // The wet gain stays at 1 up to Q 0.8, then falls in a line to 0.5 at Q 1, offsetting the
    // taller resonance.
    S = qSmooth > 0.8f ? 3.0f - 2.5f * qSmooth : 1.0f;
    // Since o is half the sine, the divisor over o acts as the section's quality factor. Q 0.5
    // reads about 1 from the table, and the factor in brackets rises slightly with the sine.
    const float alpha = o / ((0.225f * o + 0.36f) * q);
    const float B = 1.0f / (alpha + 1.0f);
    a1 = -2.0f * c * B;
    a2 = (1.0f - alpha) * B;
    switch ((int) (2.0f * p[Type]))
    {
        case 0: b1 = (1.0f - c) * B; b0 = b2 = b1 / 2.0f; break;
        case 1: b0 = o * B; b1 = 0.0f; b2 = -b0; break;
        case 2: b1 = -(1.0f + c) * B; b0 = b2 = -b1 / 2.0f; break;
        default: break;
    }
}

void EffectSynthFilter::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    p[i] = v;
    // TYPE, FREQ and Q take effect at once and bring mix and level to their targets too; DRYWET
    // and LEVEL are left to glide in the audio loop.
    if (i <= Q)
    {
        levelTarget = levelCurrent = levelGain (p[Level]);
        mix = splitMix (p[DryWet]);
        ComputFilterCoeff (false);
    }
    else
        levelTarget = levelGain (p[Level]);
}

void EffectSynthFilter::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const float v = p[i];
    if (i == Type)
    {
        static const char* const names[3] = { "Low Pass", "Band Pass", "High Pass" };
        writeText (text, "%s", names[typeIndex (v)]);
    }
    else if (i == Freq)
    {
        const double rate = rateGiven ? (double) sampleRate : 48000.0;
        writeText (text, "%iHz", (int) ((double) angleFor (v) * rate / 6.283185307179586));
    }
    else if (i == Q)
        writeText (text, "%.2f", (double) v);
}

void EffectSynthFilter::setSampleRate (float rate)
{
    // Set before the early return, so that being given the default 44100 still ends the 48 kHz
    // assumption in the frequency text.
    rateGiven = true;
    if (rate == sampleRate) return;
    sampleRate = rate;
    levelTarget = levelCurrent = levelGain (p[Level]);
    mix = splitMix (p[DryWet]);
    // The table holds angles per sample, so the coefficients do not depend on the rate; this call
    // just ends any smoothing under way.
    ComputFilterCoeff (false);
}

float EffectSynthFilter::section (Section& s, float x) const noexcept
{
    float y = b0 * x + b1 * s.x1 + b2 * s.x2 - a1 * s.y1 - a2 * s.y2;
    // Zeroing tiny outputs keeps a dying tail from circulating through the feedback as slow
    // denormal numbers.
    if (std::abs (y) <= 1e-10f) y = 0.0f;
    s.x2 = s.x1; s.x1 = x;
    s.y2 = s.y1; s.y1 = y;
    return y;
}

void EffectSynthFilter::processReplacing (float** in, float** out, int n, double, double, float, float)
{
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (mix, splitMix (p[DryWet]));
            glide (levelCurrent, levelTarget);
            ComputFilterCoeff (true);
        }
        const float x[2] = { in[0][k], in[1][k] };
        float y[2];
        for (int c = 0; c < 2; ++c)
        {
            const float w = section (sec[c][1], section (sec[c][0], x[c]));
            y[c] = (x[c] * mix.dry + w * S * mix.wet) * levelCurrent;
        }
        out[0][k] = y[0];
        out[1][k] = y[1];
        followOutput (y[0], y[1]);
    }
}
} // namespace qel
