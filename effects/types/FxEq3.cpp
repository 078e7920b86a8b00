/*
 * Filters each channel through three biquads in series and mixes the result with the dry input.
 * Once per block, process compares the clamped settings with those last designed and recomputes
 * just the bands that differ, for both channels. prepare must run again after a rate change,
 * because that comparison does not include the rate.
 */
#include "effects/types/FxEq3.h"
#include "effects/slotparams/FxEqParams.h"
#include "effects/FxMath.h"
#include <cmath>

bool FxEq3::Channel::finite() const noexcept
{
    // One NaN or infinity makes the whole sum non-finite, so a single test covers all three bands.
    return std::isfinite (low.y1 + low.y2 + mid.y1 + mid.y2 + high.y1 + high.y2);
}

void FxEq3::prepare (double, int)
{
    for (auto& c : ch)
    {
        c.low.setPassThrough(); c.mid.setPassThrough(); c.high.setPassThrough();
    }
    reset();
    // -999 lies outside every clamped range, so the next process designs all bands.
    lastLow = lastMid = lastFreq = lastHigh = -999.0f;
}

void FxEq3::reset() noexcept
{
    for (auto& c : ch)
        c.clear();
}

void FxEq3::process (FxBlockContext& b) noexcept
{
    const auto& p = b.part<FxEqParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float low = fxmath::clampf (p.eqLowGain.load (r) + b.evalKnob (0), -15.0f, 15.0f);
    const float mid = fxmath::clampf (p.eqMidGain.load (r) + b.evalKnob (1), -15.0f, 15.0f);
    const float freq = fxmath::clampf (p.eqMidFreq.load (r) + b.evalKnob (2), 200.0f, 5000.0f);
    const float high = fxmath::clampf (p.eqHighGain.load (r) + b.evalKnob (3), -15.0f, 15.0f);
    if (low != lastLow)
    {
        for (auto& c : ch) c.low.setLowShelf (250.0f, low, b.sampleRate);
        lastLow = low;
    }
    if (mid != lastMid || freq != lastFreq)
    {
        for (auto& c : ch) c.mid.setPeak (freq, 0.9f, mid, b.sampleRate);
        lastMid = mid; lastFreq = freq;
    }
    if (high != lastHigh)
    {
        for (auto& c : ch) c.high.setHighShelf (5000.0f, high, b.sampleRate);
        lastHigh = high;
    }

    const float w = b.wet, d = b.dry;
    auto run = [&] (float* x, Channel& c) {
        for (int i = 0; i < b.n; ++i)
            x[i] = x[i] * d + c.run (x[i]) * w;
        // A non-finite value in a recursive filter would otherwise persist into later blocks.
        if (! c.finite()) c.clear();
    };
    run (b.left, ch[0]);
    if (b.stereo)
        run (b.right, ch[1]);
    else
        b.copyLeftToRightIfMono();
}
