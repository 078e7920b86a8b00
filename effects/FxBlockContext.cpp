/*
 * Works out an effect's control values for one block: slewed modulation sums, smoothed parameters
 * and the modulation rate. Slews and smoothers keep their last value in the shared FxFrameState
 * and advance it by the whole block at each call, so a second call in one block for the same index
 * moves that state twice.
 */
#include "effects/FxBlockContext.h"
#include "effects/FxMath.h"
#include "effects/slotparams/FxDelayParams.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include <algorithm>
#include <cmath>
#include <cstring>

float FxBlockContext::slewed (const ModAmounts& record, int slot) noexcept
{
    float sum = record.offset (src);
    float& state = frame.modSlew[(size_t) slot];
    sum = record.smooth (state, sum, n, sampleRate);
    // A NaN or infinity left in the state would carry over into later blocks, so zero is stored
    // instead.
    if (! std::isfinite (sum)) sum = 0.0f;
    state = sum;
    return sum;
}

float FxBlockContext::evalKnob (int k) noexcept
{
    k = fxmath::clampi (k, 0, 3);
    return slewed (part<FxSlotModRecords>().knobMod (k), k + 1);
}

float FxBlockContext::evalMix() noexcept
{
    return slewed (part<FxSlotModRecords>().mixMod, 0);
}

float FxBlockContext::smoothParam (int index, float target) noexcept
{
    float& s = frame.paramSmooth[(size_t) fxmath::clampi (index, 0, 4)];
    if (! std::isfinite (target))
        target = s >= 0.0f ? s : 0.0f;
    if (s < 0.0f)
        s = target;
    else if (sampleRate > 0.0)
    {
        // For 480 samples at 48 kHz (10 ms), k = 1 - exp(-10/15), about 0.49, and the step is
        // limited to 0.08.
        const double k = 1.0 - std::exp (-1000.0 * n / (15.0 * sampleRate));
        const float limit = (float) (8.0 * n / sampleRate);
        s += std::clamp ((float) (k * (target - s)), -limit, limit);
    }
    return s;
}

float FxBlockContext::smoothFreq (float f, float lo, float hi) noexcept
{
    // 20 Hz maps to 0 and 20480 Hz to 1; a negative result would read as an unset state in
    // smoothParam.
    const float u = (float) (std::log2 (fxmath::clampf (f, lo, hi) / 20.0f) / 10.0);
    const float s = smoothParam (2, u);
    return 20.0f * std::pow (2.0f, 10.0f * s);
}

float FxBlockContext::rateHz (const ModAmounts& record) noexcept
{
    const auto& delay = part<FxDelayParams>();
    // At 120 bpm a division of half a beat gives 2 / 0.5 = 4 Hz.
    if (delay.delaySync.load (std::memory_order_relaxed))
        return std::max (bpm, 1.0f) / 60.0f
             / fxmath::syncDivisionBeats (delay.delaySyncDiv.load (std::memory_order_relaxed));
    return fxmath::clampf (part<FxModulationParams>().modRate.load (std::memory_order_relaxed) + evalMod (record), 0.02f, 10.0f);
}

void FxBlockContext::copyLeftToRightIfMono() noexcept
{
    if (! stereo && right != nullptr && right != left && n > 0)
        std::memcpy (right, left, sizeof (float) * (size_t) n);
}
