/*
 * Sweeps a band-pass around a centre frequency and mixes it with the dry input, in place.
 * process() gathers the block's settings and run() does the audio in chunks of up to 16 samples:
 * it derives the sweep from the LFO or the envelope, retunes the coefficients shared by both
 * channels, then filters. The envelope gathered in one chunk steers the next one's tuning.
 */
#include "effects/types/FxWah.h"
#include "effects/slotparams/FxMultibandParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/types/FxSweep.h"
#include "effects/FxMath.h"
#include "effects/FxSlotType.h"
#include <algorithm>
#include <cmath>

// Geometric from 30 ms at speed 0 to 1 ms at 1; the midpoint is about 5.5 ms.
float FxWah::attackMs (float speed) noexcept { return 30.0f * std::pow (1.0f / 30.0f, speed); }
float FxWah::releaseMs (float speed) noexcept { return 500.0f * std::pow (0.08f, speed); }

void FxWah::typeChanged (int, int toType) noexcept
{
    // Clears only when the slot switches to this object's own type.
    if (toType == (isAuto ? (int) FxSlotType::AutoWah : (int) FxSlotType::WahWah))
        clearFilters();
}

void FxWah::process (FxBlockContext& b) noexcept
{
    const auto& mb = b.part<FxMultibandParams>();
    const auto& mods = b.part<FxSlotModRecords>();
    constexpr auto r = std::memory_order_relaxed;
    float rate = 0.0f, speed = 0.0f;
    if (isAuto)
        speed = b.smoothParam (0, fxmath::clampf (mb.mbTime.load (r) + b.evalKnob (0), 0.0f, 1.0f));
    else
        rate = b.rateHz (mods.knobMod0);
    float depth, freq;
    fxsweep::depthAndFrequency (b, 100.0f, 4000.0f, depth, freq);
    run (b.left, b.right, b.n, b.stereo, (float) b.sampleRate, isAuto, rate, speed, depth, freq, b.wet);
}

void FxWah::run (float* left, float* right, int n, bool stereo, float sampleRate, bool autoWah, float rateHz,
                 float speed, float depth, float freqHz, float mix) noexcept
{
    if (n <= 0 || left == nullptr || ! (sampleRate > 0.0f))
        return;
    const float eA = std::exp (-1.0f / (attackMs (speed) * 0.001f * sampleRate));
    const float eR = std::exp (-1.0f / (releaseMs (speed) * 0.001f * sampleRate));
    const float step = rateHz / sampleRate;
    const bool doRight = right != nullptr && stereo;
    constexpr float k = 0.2857143f;
    if (! (phase >= 0.0f && phase < 1.0f)) phase = 0.0f;

    for (int start = 0; start < n; start += 16)
    {
        const int L = std::min (16, n - start);
        float sweep;
        if (autoWah)
            sweep = 4.0f * depth * std::tanh (3.0f * envelope);
        else
        {
            fxsweep::advance (phase, step, L);
            // At depth 1 the sine's peak gives 1.5 octaves, so a 1000 Hz centre reaches about 2828
            // Hz.
            sweep = 1.5f * depth * (float) std::sin (fxmath::twoPi * phase);
        }
        coeffs.set (freqHz * std::pow (2.0f, sweep), k, sampleRate);
        for (int i = start; i < start + L; ++i)
        {
            const float xL = left[i];
            const float xR = doRight ? right[i] : xL;
            if (autoWah)
            {
                // The louder channel drives one envelope, so both sides sweep together.
                const float level = std::max (std::abs (xL), std::abs (xR));
                // Rising levels use the attack coefficient, falling ones the release.
                envelope += (level - envelope) * (1.0f - (envelope < level ? eA : eR));
                if (std::abs (envelope) < 1.0e-20f) envelope = 0.0f;
            }
            // The band-pass peaks at 1 / k, so the factor 2k makes the wet gain 2 at the centre
            // whatever k is.
            const float outL = xL * (1.0f - mix) + 2.0f * k * filters[0].bandPass (xL, coeffs) * mix;
            const float outR = doRight ? xR * (1.0f - mix) + 2.0f * k * filters[1].bandPass (xR, coeffs) * mix : outL;
            // Both outputs must be finite before either is written, as a bad value would stay in
            // the recursive filter state.
            if (std::isfinite (outL) && std::isfinite (outR))
            {
                left[i] = outL;
                if (doRight) right[i] = outR;
            }
            else
                clearFilters();   // the dry input stays in place for this sample
            if (right != nullptr && ! doRight)
                right[i] = left[i];
        }
    }
}
