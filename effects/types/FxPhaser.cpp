/*
 * Sends each side through a chain of six allpasses whose output returns to its input, and mixes
 * the chain with the dry signal. process reads the parameters, run sets a target coefficient per
 * side for each chunk, and the sample lambda steps towards it. coeffsSet records whether there is
 * an earlier coefficient to glide from; clearFilters withdraws it.
 */
#include "effects/types/FxPhaser.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/types/FxSweep.h"
#include "effects/FxMath.h"
#include "effects/FxSlotType.h"
#include <algorithm>
#include <cmath>

void FxPhaser::clearFilters() noexcept
{
    for (auto& s : sides)
    {
        std::fill (std::begin (s.s), std::end (s.s), 0.0f);
        s.memory = 0.0f;
    }
    coeffsSet = false;
}

void FxPhaser::typeChanged (int, int toType) noexcept
{
    if (toType == (int) FxSlotType::Phaser)
        clearFilters();
}

void FxPhaser::process (FxBlockContext& b) noexcept
{
    const auto& md = b.part<FxModulationParams>();
    const auto& mods = b.part<FxSlotModRecords>();
    constexpr auto r = std::memory_order_relaxed;
    const float rate = b.rateHz (mods.knobMod0);
    float depth, freq;
    fxsweep::depthAndFrequency (b, 50.0f, 5000.0f, depth, freq);
    const float fb = b.smoothParam (3, fxmath::clampf (md.modFb.load (r) + b.evalKnob (3), 0.0f, 0.9f));
    run (b.left, b.right, b.n, b.stereo, (float) b.sampleRate, rate, depth, freq, fb, b.wet);
}

void FxPhaser::run (float* left, float* right, int n, bool stereo, float sampleRate, float rateHz, float depth,
                    float freqHz, float feedback, float mix) noexcept
{
    if (n < 1 || left == nullptr || ! (sampleRate > 0.0f))
        return;
    const float fb = fxmath::clampf (feedback, 0.0f, 0.9f);
    // Feedback 0.6 gives 0.8 and the limit of 0.9 gives about 0.44; the clamp above keeps the
    // root's argument positive.
    const float comp = std::sqrt (1.0f - fb * fb);
    const float step = rateHz / sampleRate;
    const float top = 0.42f * sampleRate;
    const bool doRight = right != nullptr && stereo;
    if (! (phase >= 0.0f && phase < 1.0f)) phase = 0.0f;

    auto sample = [&] (Side& sd, float x) noexcept {
        sd.coeff += sd.inc;
        const float a = sd.coeff;
        float u = x + fb * sd.memory;
        for (float& s : sd.s)
        {
            // One allpass stage with a single state; its output becomes the input of the next
            // stage.
            const float y = a * u + s;
            s = u - a * y;
            // Drops a fading state well before it reaches the denormal range, where arithmetic can
            // be much slower.
            if (std::abs (s) < 1.0e-20f) s = 0.0f;
            u = y;
        }
        sd.memory = u;
        const float out = x * (1.0f - mix) + u * comp * mix;
        if (std::isfinite (out))
            return out;
        // Clears both sides, not just this one. The rest of the chunk keeps its glide, and the
        // next chunk starts directly on its target.
        clearFilters();
        return x;
    };

    for (int start = 0; start < n; start += 32)
    {
        const int L = std::min (32, n - start);
        fxsweep::advance (phase, step, L);
        float f[2] = { freqHz * std::pow (2.0f, 2.0f * depth * (float) std::sin (fxmath::twoPi * phase)),
                       freqHz * std::pow (2.0f, 2.0f * depth * (float) std::sin (fxmath::twoPi * (phase + 0.25f))) };
        for (int s = 0; s < 2; ++s)
        {
            float fs = std::max (f[s], 20.0f);
            // The negated test also catches NaN. Staying at 0.42 of the rate or below keeps the
            // tangent's argument under pi / 2, where it would blow up.
            if (! (fs < top)) fs = top;
            const float t = (float) std::tan (fxmath::pi * fs / sampleRate);
            const float target = (t - 1.0f) / (t + 1.0f);
            // After a clear the side starts on the target, which makes inc 0 for this chunk.
            if (! coeffsSet)
                sides[s].coeff = target;
            sides[s].inc = (target - sides[s].coeff) / (float) L;
        }
        coeffsSet = true;
        for (int i = start; i < start + L; ++i)
        {
            const float x = left[i];
            left[i] = sample (sides[0], x);
            if (doRight)
                right[i] = sample (sides[1], right[i]);
            else if (right != nullptr)
                right[i] = left[i];
        }
    }
}
