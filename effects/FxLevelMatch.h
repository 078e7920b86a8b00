#pragma once
#include "core/metering/LUFSMeter.h"
#include <algorithm>
#include <cmath>

/** Make-up gain that keeps a processed wet signal as loud as the signal it came from, whatever
    the material's spectrum or level: the ratio of the two signals' K-weighted mean squares (the
    loudness meter's weighting) over a given time, held to a range and slewed. While the input
    is silent the gain stays where it was. It follows the average loudness, never a peak.
    Thread: audio (prepare: any); none allocates. */
class FxLevelMatch
{
public:
    /** Sets the weighting for a rate, the averaging time and the largest gain; a rate that is not
        positive keeps the last ones. Clears the state when the rate changes. */
    void prepare (double sampleRate, float largestGain, double averageSeconds) noexcept
    {
        top = largestGain;
        if (! (sampleRate > 0.0) || (sampleRate == rate && averageSeconds == seconds))
            return;
        LUFSMeter::Biquad shelf, highPass;
        if (! LUFSMeter::kWeighting (sampleRate, shelf, highPass))
            return;
        rate = sampleRate;
        seconds = averageSeconds;
        inShelf = outShelf = shelf;
        inHighPass = outHighPass = highPass;
        coef = (float) (1.0 - std::exp (-1.0 / (averageSeconds * sampleRate)));
        reset();
    }

    void reset() noexcept
    {
        in = out = 0.0f;
        gain = 1.0f;
        for (auto* b : { &inShelf, &inHighPass, &outShelf, &outHighPass })
            b->z1 = b->z2 = 0.0f;
    }

    /** Feeds one input sample and the matching wet sample (before the gain). */
    void feed (float x, float y) noexcept
    {
        const float kx = inHighPass.process (inShelf.process (x));
        const float ky = outHighPass.process (outShelf.process (y));
        in += coef * (kx * kx - in);
        out += coef * (ky * ky - out);
    }

    /** The gain for the next few samples; call once per piece of up to a few hundred samples. */
    float update() noexcept
    {
        if (! (std::isfinite (in) && std::isfinite (out)))
            reset();
        if (in > 1.0e-10f && out > 1.0e-12f)
        {
            const float target = std::clamp (std::sqrt (in / out), 1.0f / top, top);
            gain += (target - gain) * 0.25f;
        }
        return gain;
    }

private:
    LUFSMeter::Biquad inShelf, inHighPass, outShelf, outHighPass;
    double rate = 0.0, seconds = 0.0;
    float top = 8.0f;
    float coef = 2.3e-5f;
    float in = 0.0f, out = 0.0f, gain = 1.0f;
};
