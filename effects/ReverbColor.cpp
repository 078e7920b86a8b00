/*
 * Colours a mono or stereo block in place: two cascaded one-pole low-passes, then a
 * sample-and-hold, then a rounding quantiser. setParams turns the settings into the numbers
 * process reads, while the filter memory, held samples, hold counter and smoothed range carry over
 * between blocks until prepare clears them.
 */
#include "effects/ReverbColor.h"
#include <algorithm>
#include <cmath>
#include <iterator>

void ReverbColor::prepare (double rate) noexcept
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    std::fill (std::begin (lp), std::end (lp), 0.0f);
    held[0] = held[1] = 0.0f;
    counter = 0;
    // Zero means no block has been measured, so the next adaptive block takes its target range at
    // once instead of gliding to it.
    range = 0.0f;
    setParams (settings);
}

void ReverbColor::setParams (const ReverbColorParams& p) noexcept
{
    settings = p;
    if (p.lowPassHz > 0.0f)
    {
        const double f = p.lowPassHz < 20.0f ? 20.0 : std::min ((double) p.lowPassHz, 0.45 * sampleRate);
        const double omega = 2.0 * 3.14159265358979323846 * f;
        const double dt = 1.0 / sampleRate;
        const double rc = 1.0 / omega;
        // At 44100 Hz, 1000 Hz gives about 0.125; 1 would pass the input unchanged.
        coeff = (float) (dt / (rc + dt));
    }
    else
        coeff = 1.0f;
    // Steps per polarity: 8 bits give 128, so a range of 1 is cut into steps of 1/128.
    levels = p.bitDepth > 0.0f ? std::pow (2.0f, p.bitDepth - 1.0f) : 0.0f;
    hold = p.decimation < 2 ? 1 : p.decimation;
}

void ReverbColor::process (float* left, float* right, int n) noexcept
{
    if (left == nullptr || n < 1 || (coeff >= 1.0f && hold <= 1 && levels <= 0.0f))
        return;
    float q = 0.0f;
    if (levels > 0.0f)
    {
        float r = 1.0f;
        if (settings.adaptive)
        {
            float peak = 0.0f;
            for (int i = 0; i < n; ++i) peak = std::max (peak, std::abs (left[i]));
            if (right != nullptr)
                for (int i = 0; i < n; ++i) peak = std::max (peak, std::abs (right[i]));
            // The peak rounds up to a power of two, so 0.3 gives 0.5; the range then moves a
            // quarter of the way there per block.
            const float o = peak > 1.0e-5f ? std::pow (2.0f, std::ceil (std::log2 (peak))) : 1.0e-5f;
            r = range <= 0.0f ? o : range + 0.25f * (o - range);
            range = r;
        }
        q = r / levels;
    }
    float* ch[2] = { left, right };
    for (int i = 0; i < n; ++i)
    {
        if (coeff < 1.0f)
            for (int c = 0; c < 2; ++c)
                if (ch[c] != nullptr)
                {
                    float& s1 = lp[2 * c];
                    float& s2 = lp[2 * c + 1];
                    s1 += coeff * (ch[c][i] - s1);
                    s2 += coeff * (s1 - s2);
                    ch[c][i] = s2;
                }
        if (hold > 1)
        {
            // With a hold of 3, samples 0 1 2 3 4 5 become 0 0 0 3 3 3; the counter runs on across
            // block borders.
            if (counter == 0)
            {
                held[0] = left[i];
                if (right != nullptr) held[1] = right[i];
            }
            else
            {
                left[i] = held[0];
                if (right != nullptr) right[i] = held[1];
            }
            if (++counter >= hold) counter = 0;
        }
        if (levels > 0.0f && q > 0.0f)
            for (int c = 0; c < 2; ++c)
                if (ch[c] != nullptr)
                    ch[c][i] = q * std::round (ch[c][i] / q);
    }
}
