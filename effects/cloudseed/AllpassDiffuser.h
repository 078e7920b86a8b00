#pragma once
#include "effects/cloudseed/ModulatedAllpass.h"
#include "effects/cloudseed/RandomBuffer.h"
#include <cstdint>

namespace Cloudseed
{
/** Up to 12 modulated allpass stages in series. Stage j's delay lies between a tenth of the
    diffuser delay and the whole of it, its depth and rate within -15 %..+15 % of the diffuser's,
    all drawn from the diffuser's 36 seeded random values.
    Thread: constructed on the message thread; everything else on the audio thread. */
struct AllpassDiffuser
{
    static constexpr int maxStageCount = 12;

    AllpassDiffuser (int sampleRate, PhaseSource& phases, RingPool& pool) noexcept;

    void SetSampleRate (int rate) noexcept;
    void SetSeed (int64_t seed) noexcept;
    void SetSeedMix (float mix) noexcept;
    /** Seed and mix at once, with one regeneration. */
    void SetSeed (int64_t seed, float mix) noexcept;
    void SetDelay (int samples) noexcept;
    void SetFeedback (float g) noexcept;
    void SetInterpolationEnabled (bool on) noexcept;
    void SetModulationEnabled (bool on) noexcept;
    /** Every stage's depth from this depth in samples. */
    void SetModAmount (double samples) noexcept;
    void SetModRate (float hz) noexcept;
    /** Stage delays, depths and rates from the random values. */
    void Update() noexcept;
    void Process (const float* in, float* out, int n) noexcept;
    void ClearBuffers() noexcept;

    int samplerate = 48000;
    ModulatedAllpass filters[maxStageCount];
    int delay = 100;
    float modRate = 0.0f;
    float seedValues[maxStageCount * 3] {};
    int64_t seed = 23456;
    float crossSeed = 0.0f;
    int Stages = 1;
    double modAmount = 0.0;

private:
    void Regenerate() noexcept;
};
} // namespace Cloudseed
