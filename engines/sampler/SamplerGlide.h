#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

/** A sampler voice's portamento: a pitch factor that starts at the previous note's frequency over
    the new note's and falls geometrically to 1 over the glide time, by whole blocks. A plain value
    inside the voice. Thread: audio (one owner). */
struct SamplerGlide
{
    float current = 1.0f, target = 1.0f;
    int32_t left = 0;       ///< samples of the glide still to go
    float step = 0.0f;      ///< factor per sample
    int32_t length = 0;     ///< samples of the whole glide

    /** Glides from `sourceHz` to a note of `noteHz` over `ms` at `rate`; none (a factor of 1)
        when the time is 0.5 ms or less, without a source or a rate, or from the same pitch. */
    void start (float sourceHz, float noteHz, float ms, double rate) noexcept
    {
        left = 0;
        if (ms > 0.5f && sourceHz > 0.0f && rate > 0.0)
        {
            length = (int32_t) std::floor (ms / 1000.0 * rate);
            const float s = sourceHz / noteHz;
            current = target = s;
            const bool unity = std::abs (1.0f - s) <= 1.1754944e-38f || std::abs (1.0f - s) <= std::max (std::abs (s), 1.0f) * 1.1920929e-7f;
            if (! unity)
            {
                if (length >= 1)
                {
                    target = 1.0f;
                    left = length;
                    step = std::exp (-std::log (std::abs (s)) / (float) length);
                }
                else
                    current = target = 1.0f;
            }
        }
        else
            current = target = 1.0f;
    }

    /** The factor moves on by a block of `n` samples. */
    void advance (int n) noexcept
    {
        if (left > n)
        {
            current *= std::pow (step, (float) n);
            left -= n;
        }
        else
        {
            current = target;
            left = 0;
        }
    }
};
