/*
 * Subtracts a band-pass output from the input to cut a notch whose centre follows a sine. process
 * gathers the slot's parameters, and run does the work on plain buffers.
 */
#include "effects/types/FxNotch.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/types/FxSweep.h"
#include "effects/FxMath.h"
#include "effects/FxSlotType.h"
#include <algorithm>
#include <cmath>

void FxNotch::typeChanged (int, int toType) noexcept
{
    if (toType == (int) FxSlotType::Notch)
        clearFilters();
}

void FxNotch::process (FxBlockContext& b) noexcept
{
    const float rate = b.rateHz (b.part<FxSlotModRecords>().knobMod0);
    float depth, freq;
    fxsweep::depthAndFrequency (b, 50.0f, 10000.0f, depth, freq);
    run (b.left, b.right, b.n, b.stereo, (float) b.sampleRate, rate, depth, freq, b.wet);
}

void FxNotch::run (float* left, float* right, int n, bool stereo, float sampleRate, float rateHz, float depth,
                   float freqHz, float mix) noexcept
{
    if (n <= 0 || left == nullptr || ! (sampleRate > 0.0f))
        return;
    const float step = rateHz / sampleRate;
    const bool doRight = right != nullptr && stereo;
    if (! (phase >= 0.0f && phase < 1.0f)) phase = 0.0f;
    for (int start = 0; start < n; start += 16)
    {
        const int L = std::min (16, n - start);
        fxsweep::advance (phase, step, L);
        // At depth 1 the exponent spans -2 to 2, so a 1000 Hz centre sweeps from 250 to 4000 Hz.
        coeffs.set (freqHz * std::pow (2.0f, 2.0f * depth * (float) std::sin (fxmath::twoPi * phase)), 1.0f, sampleRate);
        for (int i = start; i < start + L; ++i)
        {
            const float xL = left[i];
            const float xR = doRight ? right[i] : xL;
            const float outL = xL * (1.0f - mix) + (xL - filters[0].bandPass (xL, coeffs)) * mix;
            // Without a right side outR repeats outL, so the finite test below serves both cases
            // and filters[1] stays idle.
            const float outR = doRight ? xR * (1.0f - mix) + (xR - filters[1].bandPass (xR, coeffs)) * mix : outL;
            // On a non-finite result the input sample is left in place and both filters restart,
            // since their feedback would keep the bad value alive.
            if (std::isfinite (outL) && std::isfinite (outR))
            {
                left[i] = outL;
                if (doRight) right[i] = outR;
            }
            else
                clearFilters();
            if (right != nullptr && ! doRight)
                right[i] = left[i];
        }
    }
}
