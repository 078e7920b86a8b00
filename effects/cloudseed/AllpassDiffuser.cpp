/*
 * Runs a block through a chain of modulated all-passes whose delays, depths and rates are spread
 * by seeded random values. A new seed or mix redraws the values, and Update then derives the
 * filters' settings from them and from the stored delay, depth and rate. The setters reach all
 * twelve filters, even those beyond Stages, so raising Stages brings in filters that are already
 * set up.
 */
#include "effects/cloudseed/AllpassDiffuser.h"
#include <cmath>

namespace Cloudseed
{
// Braced initialisers are evaluated in order, so filter j takes the j-th phase from the source. A
// rate of 0 or less becomes 48000, because SetModRate divides by it.
AllpassDiffuser::AllpassDiffuser (int sampleRate, PhaseSource& p, RingPool& pool) noexcept
    : samplerate (sampleRate > 0 ? sampleRate : 48000),
      filters { ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool),
                ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool),
                ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool),
                ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool), ModulatedAllpass (p.next(), pool) }
{
    Regenerate();
}

void AllpassDiffuser::SetSampleRate (int rate) noexcept
{
    samplerate = rate > 0 ? rate : 48000;
    Update();
}

void AllpassDiffuser::SetSeed (int64_t s) noexcept
{
    seed = s;
    Regenerate();
}

void AllpassDiffuser::SetSeedMix (float mix) noexcept
{
    crossSeed = mix;
    Regenerate();
}

void AllpassDiffuser::SetSeed (int64_t s, float mix) noexcept
{
    seed = s;
    crossSeed = mix;
    Regenerate();
}

// The 36 values are three groups of twelve: delays, depths, rates. Update has to follow, or the
// filters keep settings drawn from the old values.
void AllpassDiffuser::Regenerate() noexcept
{
    RandomBuffer::Generate ((uint64_t) seed, maxStageCount * 3, crossSeed, seedValues);
    Update();
}

void AllpassDiffuser::SetDelay (int samples) noexcept
{
    delay = samples;
    Update();
}

void AllpassDiffuser::SetFeedback (float g) noexcept
{
    for (auto& f : filters) f.feedback = g;
}

void AllpassDiffuser::SetInterpolationEnabled (bool on) noexcept
{
    for (auto& f : filters) f.interpolationEnabled = on;
}

void AllpassDiffuser::SetModulationEnabled (bool on) noexcept
{
    for (auto& f : filters) f.modulationEnabled = on;
}

void AllpassDiffuser::SetModAmount (double samples) noexcept
{
    modAmount = samples;
    // A random value of 0 gives 0.85 of the depth, 0.5 the depth itself and 1 gives 1.15 of it.
    for (int j = 0; j < maxStageCount; ++j)
        filters[j].modAmount = (seedValues[maxStageCount + j] * 0.3 + 0.85) * samples;
}

void AllpassDiffuser::SetModRate (float hz) noexcept
{
    modRate = hz;
    // Dividing by the sample rate turns hertz into cycles per sample, so a rate change has to come
    // through here again.
    for (int j = 0; j < maxStageCount; ++j)
        filters[j].modRate = (seedValues[2 * maxStageCount + j] * 0.3 + 0.85) * hz / samplerate;
}

void AllpassDiffuser::Update() noexcept
{
    // The power spreads the delays evenly by ratio: for a delay of 1000 samples, random values of
    // 0, 0.5 and 1 give about 100, 316 and 1000.
    for (int j = 0; j < maxStageCount; ++j)
        filters[j].SetDelay ((int) (std::pow (10.0f, seedValues[j]) * 0.1f * (float) delay));
    SetModAmount (modAmount);
    SetModRate (modRate);
}

void AllpassDiffuser::Process (const float* in, float* out, int n) noexcept
{
    // The first filter moves the signal from in to out and runs whatever Stages says; the others
    // work in place on out. Stages must not exceed maxStageCount.
    filters[0].Process (in, out, n);
    for (int j = 1; j < Stages; ++j)
        filters[j].Process (out, out, n);
}

void AllpassDiffuser::ClearBuffers() noexcept
{
    for (auto& f : filters) f.ClearBuffers();
}
} // namespace Cloudseed
