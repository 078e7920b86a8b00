/*
 * Computes the small parameter laws the effects share and packs floats into state chunks. Nothing
 * here keeps state between calls. chunkOf and chunkFloat are inverses that both spell out the byte
 * order, so a chunk does not depend on the machine's own.
 */
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace qel
{
MixPair splitMix (float m) noexcept
{
    MixPair p;
    // The pieces meet at their borders, so a moving mix makes no jump: at 0.6 dry is 2.5 - 1.8 =
    // 0.7, and at 0.75 both formulas give 0.25.
    p.dry = m <= 0.5f ? 1.0f : (m < 0.75f ? 2.5f - 3.0f * m : 1.0f - m);
    p.wet = m <= 0.25f ? m : (m <= 0.5f ? 3.0f * m - 0.5f : 1.0f);
    return p;
}

float levelGain (float level) noexcept
{
    return (float) (std::pow (2.0, 5.0 * (double) level) * 0.1767766922712326);
}

double cutFrequency (float v) noexcept { return 10.0 * std::pow (2000.0, (double) v); }

float cutCoefficient (float v, float rate) noexcept
{
    return (float) std::exp (-6.2831854820251465 * cutFrequency (v) / (double) rate);
}

int tempoPeriod (double rate, double bpm, double beats) noexcept
{
    const double samples = rate * 60.0 / std::max (bpm, 1.0) * beats;
    // The limit is tested before the cast, because converting a double beyond the int range is
    // undefined. 44100 Hz at 120 bpm and 1 beat gives 22050.
    const int p = samples < 2.0e9 ? (int) samples : 2000000000;
    return p < 9 ? 8 : p;
}

float lfoShape (float phase, float shape) noexcept
{
    if (shape < 0.33f) return (float) std::sin (6.283185307179586 * phase);
    if (shape < 0.66f) return std::abs (phase - 0.5f) * 4.0f - 1.0f;
    return phase < 0.5f ? 1.0f : -1.0f;
}

void writeText (char* text, const char* format, ...)
{
    va_list args;
    va_start (args, format);
    std::vsnprintf (text, (size_t) kTextBytes, format, args);
    va_end (args);
}

juce::MemoryBlock chunkOf (const float* values, int count)
{
    juce::MemoryBlock block ((size_t) count * 4, true);
    auto* bytes = static_cast<uint8_t*> (block.getData());
    for (int i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy (&bits, values + i, 4);
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = (uint8_t) (bits >> (8 * b));
    }
    return block;
}

float chunkFloat (const void* data, int index) noexcept
{
    const auto* bytes = static_cast<const uint8_t*> (data) + index * 4;
    const uint32_t bits = (uint32_t) bytes[0] | ((uint32_t) bytes[1] << 8) | ((uint32_t) bytes[2] << 16)
                        | ((uint32_t) bytes[3] << 24);
    float v;
    std::memcpy (&v, &bits, 4);
    return v;
}
} // namespace qel
