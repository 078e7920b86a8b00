/*
 * Prepares one voice's filter, drive and key-tracked gain for a render call. updateBlock turns
 * settings plus modulation into targets and per-sample steps, which advanceGlide then follows. It
 * must run before the block's samples and be given their number, because the steps are spread over
 * that count.
 */
#include "engines/common/PerVoiceFx.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>
#include <cmath>

// Atomics have no copy of their own, so the fields are copied one by one; the copy constructor
// relies on this too, so a new field must be added here. A voice reading meanwhile can see old and
// new values mixed.
PerVoiceFxParams& PerVoiceFxParams::operator= (const PerVoiceFxParams& o) noexcept
{
    filterEnabled.store (o.filterEnabled.load());
    filterType.store (o.filterType.load());
    filterCutoffHz.store (o.filterCutoffHz.load());
    filterReso.store (o.filterReso.load());
    filterKeytrack.store (o.filterKeytrack.load());
    cutoffModAll = o.cutoffModAll;
    resoModAll = o.resoModAll;
    driveEnabled.store (o.driveEnabled.load());
    driveAmount.store (o.driveAmount.load());
    driveModAll = o.driveModAll;
    volKeytrack.store (o.volKeytrack.load());
    filterKeytrackMod = o.filterKeytrackMod;
    volKeytrackMod = o.volKeytrackMod;
    return *this;
}

float PerVoiceFx::fastTanh (float x) noexcept
{
    // tanh through one exp: (e - 1) / (e + 1) with e = exp(2x); |x| > 9 is +-1 in float.
    if (x > 9.0f) return 1.0f;
    if (x < -9.0f) return -1.0f;
    // Near zero e is so close to 1 that e - 1 loses its digits in float, while tanh (x) is
    // practically x.
    if (std::abs (x) < 1.0e-3f) return x;
    const float e = std::exp (2.0f * x);
    return (e - 1.0f) / (e + 1.0f);
}

namespace
{
float slewTowards (const ModAmounts& r, float target, float& state, float sampleRate, int blockSize) noexcept
{
    if (sampleRate > 0.0f)
    {
        const float time = target > state ? r.slewRise.load (std::memory_order_relaxed)
                                          : r.slewFall.load (std::memory_order_relaxed);
        // time is a time constant in ms: a 441-sample block at 44100 Hz with time 10 covers 1 -
        // exp (-1), about 63% of the distance. At 0.5 or less the value jumps.
        if (time > 0.5f)
            target = state + (1.0f - std::exp (-1000.0f * (float) blockSize / (time * sampleRate))) * (target - state);
    }
    state = target;
    return target;
}
} // namespace

void PerVoiceFx::computeCoefficients() noexcept
{
    const float g = std::tan (juce::MathConstants<float>::pi * std::exp2 (cutoffLog2) / sampleRate);
    // Damping falls from 2 at reso 0 to 0.02 at 0.99, so it stays above zero.
    k = 2.0f - 2.0f * reso;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = a1 * g;
    a3 = a2 * g;
}

void PerVoiceFx::updateBlock (const PerVoiceFxParams& p, float rate, int note, float pressure, float timbre,
                              float pitchbend, float velocity, float modWheel, int blockSize) noexcept
{
    constexpr auto rl = std::memory_order_relaxed;
    ModSources s;
    s.timbre = timbre;
    s.pressure = pressure;
    s.bend = pitchbend;
    s.velocity = velocity;
    s.wheel = modWheel;
    s.setKey ((float) std::clamp (note, 0, 127));
    s.keyTrack = std::clamp (((float) note - 60.0f) / 60.0f, -1.0f, 1.0f);
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = LfoLiveSource::value[i].load (rl);
        s.env[i] = EnvLiveSource::value[i].load (rl);
    }

    // Volume key tracking, whatever the enable flags.
    const float c = std::clamp (p.volKeytrack.load (rl) + p.volKeytrackMod.offset (s), -1.0f, 1.0f);
    const float level = c * (float) (note - 60);
    // A c of -0.5 at note 72 gives -6 dB, a gain of about 0.5.
    volumeGain = level > -100.0f ? std::pow (10.0f, level / 20.0f) : 0.0f;

    driveOn = p.driveEnabled.load (rl);
    if (driveOn)
    {
        const float d = p.driveAmount.load (rl) + p.driveModAll.offset (s);
        drive = d < 0.0f ? 1.0f : 1.0f + 19.0f * std::min (d, 1.0f);
        // Dividing by this brings an input of 1 back to about 1 after the drive.
        driveNorm = std::tanh (drive);
    }

    filterOn = p.filterEnabled.load (rl);
    // The glide state keeps its last values while the filter is off, so switching it on again
    // glides from there.
    if (! filterOn)
        return;

    type = p.filterType.load (rl);
    const float kt = std::clamp (p.filterKeytrack.load (rl) + p.filterKeytrackMod.offset (s), -1.0f, 1.0f)
                     * (float) (note - 60);
    const float m = slewTowards (p.cutoffModAll, p.cutoffModAll.offset (s), cutoffModSlewed, rate, blockSize);
    // The exponent is in octaves: 1000 Hz with full key tracking at note 72 and m = 1 gives 4000
    // Hz.
    const float fc = p.filterCutoffHz.load (rl) * std::exp2 (kt / 12.0f + m);
    // Keeps the cutoff below half the rate, where the tan in computeCoefficients has its pole; at
    // 44100 Hz the limit is 19845 Hz.
    const float limit = std::min (0.45f * rate, 20000.0f);
    const float targetLog2 = fc < 20.0f ? std::log2 (20.0f) : std::log2 (std::min (fc, limit));

    const float r = slewTowards (p.resoModAll, p.resoModAll.offset (s), resoModSlewed, rate, blockSize);
    const float baseReso = p.filterReso.load (rl) + r;
    const float targetReso = baseReso < 0.0f ? 0.0f : std::min (baseReso, 0.99f);

    sampleRate = rate;
    if (initialised)
    {
        const float n = blockSize < 2 ? 1.0f : (float) blockSize;
        // Going from 1024 to 2048 Hz in 512 samples takes 1/512 octave per sample. A voice's first
        // filtered block jumps to its target instead.
        cutoffStep = (targetLog2 - cutoffLog2) / n;
        resoStep = (targetReso - reso) / n;
    }
    else
    {
        cutoffLog2 = targetLog2;
        reso = targetReso;
        cutoffStep = resoStep = 0.0f;
        initialised = true;
    }
    counter = 0;
    // advanceGlide recomputes every 16 samples, and not at all when both steps are zero, so the
    // block's starting coefficients must be set here.
    computeCoefficients();
}
