/*
 * Splits each channel into three bands by subtraction, follows every band with its own envelope
 * and sums the bands after scaling. bandGainDb turns an envelope into decibels, and boundedGain
 * turns those into a linear factor limited for the current sample. The crossovers are designed in
 * the first block and again when the sample rate changes.
 */
#include "effects/types/FxMultiband.h"
#include "effects/slotparams/FxMultibandParams.h"
#include "effects/FxMath.h"
#include <cmath>

FxMultiband::FxMultiband()
{
    for (auto& c : channels)
    {
        c.low.setPassThrough();
        c.mid.setPassThrough();
    }
}

void FxMultiband::reset() noexcept
{
    for (auto& c : channels)
    {
        c.low.clearState();
        c.mid.clearState();
        c.env.fill (0.0f);
    }
}

float FxMultiband::bandGainDb (float e, float depth) noexcept
{
    // The negated test also sends a NaN envelope here, so the logarithm sees neither NaN nor zero.
    if (! (e > 1.0e-8f))
        return 0.0f;
    const float levelDbfs = std::max (20.0f * std::log10 (e), -100.0f);
    // At depth 1, -8 dBFS is 12 dB above the pivot and gets -10 dB, while -50 dBFS is 30 dB below
    // it and gets +25 dB.
    const float above = levelDbfs + 20.0f;
    if (levelDbfs >= floorDbfs)
        return -(5.0f / 6.0f) * depth * above;
    // Full depth gives 33.3 dB at the floor; at -70 dBFS half of that is left, and from -80 dBFS
    // down nothing.
    const float atFloor = -(5.0f / 6.0f) * depth * (floorDbfs + 20.0f);
    const float fade = fxmath::clampf (1.0f - (floorDbfs - levelDbfs) / fadeDb, 0.0f, 1.0f);
    return atFloor * fade;
}

float FxMultiband::boundedGain (float gainDb, float sampleLevel) noexcept
{
    float g = fxmath::dbToGainOrZero (gainDb);
    // While the detector lags a sudden onset it still holds a large upward gain: never lift a band
    // sample above the pivot (-20 dBFS) by raising it.
    if (g > 1.0f && sampleLevel * g > pivot)
        g = std::max (1.0f, pivot / sampleLevel);
    return g;
}

void FxMultiband::process (FxBlockContext& b) noexcept
{
    const auto& p = b.part<FxMultibandParams>();
    constexpr auto r = std::memory_order_relaxed;
    if (b.sampleRate != crossoverRate)
    {
        for (auto& c : channels)
        {
            c.low.setLP (232.0f, 0.707f, b.sampleRate);
            c.mid.setLP (2540.0f, 0.707f, b.sampleRate);
        }
        crossoverRate = b.sampleRate;
    }
    const float depth = fxmath::clampf (p.mbDepth.load (r) + b.evalKnob (0), 0.0f, 1.0f);
    const float tau = fxmath::clampf (p.mbTime.load (r) + b.evalKnob (1), 0.0f, 1.0f);
    const double attackMs = 30.0 - 29.0 * tau, releaseMs = 400.0 - 360.0 * tau;
    const float cA = (float) std::exp (-1.0 / (attackMs * 0.001 * b.sampleRate));
    const float cR = (float) std::exp (-1.0 / (releaseMs * 0.001 * b.sampleRate));
    const float gi = std::pow (10.0f, fxmath::clampf (p.mbInGain.load (r) + b.evalKnob (2), -12.0f, 12.0f) / 20.0f);
    const float go = std::pow (10.0f, fxmath::clampf (p.mbOutGain.load (r) + b.evalKnob (3), -12.0f, 12.0f) / 20.0f);
    const float w = b.wet, d = b.dry;

    auto run = [&] (float* x, Channel& c) {
        for (int i = 0; i < b.n; ++i)
        {
            const float u = x[i] * gi;
            const float low = c.low.process (u);
            // Taking the remainder instead of running a separate high-pass makes the three bands
            // add up to u again.
            const float rest = u - low;
            const float mid = c.mid.process (rest);
            const float bands[3] = { low, mid, rest - mid };
            float wetSum = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                float& e = c.env[(size_t) k];
                const float a = std::abs (bands[k]);
                if (e < a) e = cA * e + (1.0f - cA) * a;
                else e = cR * e;
                if (! std::isfinite (e)) e = 0.0f;
                wetSum += bands[k] * boundedGain (bandGainDb (e, depth), a);
            }
            // The dry share is the raw input, so neither mbInGain nor mbOutGain affects it.
            x[i] = x[i] * d + wetSum * go * w;
        }
        // A non-finite filter state would feed itself into later blocks, so both crossovers
        // restart from rest.
        if (! (std::isfinite (c.low.y1) && std::isfinite (c.mid.y1)))
        {
            c.low.clearState();
            c.mid.clearState();
        }
    };
    run (b.left, channels[0]);
    if (b.stereo)
        run (b.right, channels[1]);
    else
        b.copyLeftToRightIfMono();
}
