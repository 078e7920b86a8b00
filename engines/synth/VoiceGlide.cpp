/*
 * Computes the glide's per-sample factor once at note start, then moves the ratio a block at a
 * time with a single power.
 */
#include "engines/synth/VoiceGlide.h"
#include <cmath>
#include <limits>

void VoiceGlide::start (float fromHz, int note, float G, double sr) noexcept
{
    ratio = target = 1.0f;
    left = 0;
    if (G > 0.5f && fromHz > 0.0f && sr > 0.0)
    {
        const int N = (int) std::floor (G / 1000.0 * sr);
        const float r = (float) (fromHz / (440.0 * std::exp2 (((double) note - 69.0) / 12.0)));
        if (std::abs (r - 1.0f) <= std::numeric_limits<float>::epsilon())
        {
            ratio = target = r;
        }
        else if (N >= 1 && std::isfinite (r) && r > 0.0f)
        {
            ratio = r;
            target = 1.0f;
            left = N;
            // After N steps the ratio is exactly the target 1: from r = 0.5 over 4800 samples,
            // each step multiplies by 2 to the power 1/4800.
            step = (float) std::exp (-std::log (std::abs ((double) r)) / N);
        }
    }
}

void VoiceGlide::advance (int n) noexcept
{
    if (n < left)
    {
        ratio = (float) (ratio * std::pow ((double) step, (double) n));
        left -= n;
    }
    else
    {
        ratio = target;
        left = 0;
    }
}
