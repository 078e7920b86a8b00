/*
 * Produces a layer's noise block from one of two sources: a looped recording read with linear
 * interpolation, or a random generator passed through a colour filter. The read position and
 * generator state carry over between calls, so successive blocks continue each other.
 */
#include "engines/synth/SharedNoise.h"
#include "engines/synth/NoiseSample.h"
#include <algorithm>
#include <cmath>

float SharedNoise::nextWhite() noexcept
{
    state = (state * 25214903917ull + 11ull) & mask;
    const auto r = (uint32_t) (state >> 16);
    const float u = (float) r * (1.0f / 4294967296.0f);
    // Converting the largest 32-bit values to float rounds up to 2^32, which would make u exactly
    // 1; the cap keeps the result below 1.
    return 2.0f * std::min (u, 0.99999988f) - 1.0f;
}

void SharedNoise::fill (float* left, float* right, int n, const NoiseSample* rec, double layerRate,
                        float tuneSemis, float fineCents, int colour) noexcept
{
    const int L = rec != nullptr ? rec->length() : 0;
    if (L > 0)
    {
        const double step = std::exp2 ((double) tuneSemis / 12.0 + (double) fineCents / 1200.0)
                          * (rec->sampleRate / std::max (layerRate, 1.0));
        // Also catches a position left over from a longer recording.
        if (! (pos < L) || pos < 0.0)
            pos = 0.0;
        const float* s0 = rec->buffer.getReadPointer (0);
        const float* s1 = rec->buffer.getReadPointer (rec->buffer.getNumChannels() > 1 ? 1 : 0);
        for (int k = 0; k < n; ++k)
        {
            const int i = std::min ((int) pos, L - 1);
            const float f = (float) (pos - i);
            // The last sample interpolates towards the first, which closes the loop.
            const int j = i + 1 >= L ? 0 : i + 1;
            left[k] = s0[i] + (s0[j] - s0[i]) * f;
            right[k] = s1[i] + (s1[j] - s1[i]) * f;
            pos += step;
            if (pos >= L)
                pos = std::fmod (pos, (double) L);   // a step longer than the recording still wraps
            if (! std::isfinite (pos))
                pos = 0.0;
        }
        return;
    }
    for (int k = 0; k < n; ++k)
    {
        const float v = colourNoise.next (nextWhite(), colour);
        left[k] = right[k] = v;
    }
}
