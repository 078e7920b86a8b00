#pragma once
#include "core/metering/LUFSMeter.h"
#include <algorithm>
#include <cmath>

/** Make-up gain that keeps a processed wet signal as loud as the signal it came from, whatever
    the material's spectrum or level: the ratio of the two signals' K-weighted mean squares (the
    loudness meter's weighting) over a given time, held to a range and slewed over 50 ms. After a
    reset the gain holds until the input has sounded for 100 ms (so a wet signal that lags its
    input by a short line, as a tape wobble's does, never drives the gain up before it arrives).
    While the input is silent the gain stays where it was. It follows the average loudness,
    never a peak.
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
        slewPerSample = (float) (1.0 / (0.05 * sampleRate));
        warmUp = (int) (0.1 * sampleRate);
        reset();
    }

    void reset() noexcept
    {
        in = out = 0.0f;
        gain = 1.0f;
        fed = 0;
        sounded = 0;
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
        ++fed;
        if (x != 0.0f && sounded < warmUp) ++sounded;
    }

    /** Feeds the K-weighted mean square of the input (measured elsewhere, as for an input heard
        at another time than its wet signal) and the matching wet sample (before the gain). */
    void feedWithInputPower (float inputPower, float y) noexcept
    {
        const float ky = outHighPass.process (outShelf.process (y));
        in += coef * (inputPower - in);
        out += coef * (ky * ky - out);
        ++fed;
        if (inputPower > 0.0f && sounded < warmUp) ++sounded;
    }

    /** Starts the averages again from what is fed next, keeping the filters and the gain (which
        holds until the input has sounded for 100 ms again): for a wet signal that has just become
        another one. */
    void restartAverages() noexcept
    {
        in = out = 0.0f;
        sounded = 0;
    }

    /** The gain for the next few samples; call once per piece of up to a few hundred samples. */
    float update() noexcept
    {
        if (! (std::isfinite (in) && std::isfinite (out)))
            reset();
        if (sounded >= warmUp && in > 1.0e-10f && out > 1.0e-12f)
        {
            const float target = std::clamp (std::sqrt (in / out), 1.0f / top, top);
            gain += (target - gain) * std::min (1.0f, (float) fed * slewPerSample);
        }
        fed = 0;
        return gain;
    }

private:
    LUFSMeter::Biquad inShelf, inHighPass, outShelf, outHighPass;
    double rate = 0.0, seconds = 0.0;
    float top = 8.0f;
    float coef = 2.3e-5f, slewPerSample = 9.0e-5f;
    int fed = 0;       ///< samples fed since the last update
    int sounded = 0;   ///< samples of sounding input since the reset, up to warmUp
    int warmUp = 4410;
    float in = 0.0f, out = 0.0f, gain = 1.0f;
};
