#pragma once

#include "effects/cloudseed/RingPool.h"

namespace Cloudseed
{
/** The seeded multi-tap delay of the early reflections: up to 256 taps spread over the tap
    length, each with a random gain (-20..0 dB) and sign, faded along the length by the decay.
    Thread: constructed on the message thread; everything else on the audio thread. */
struct TapDelay
{
    static constexpr int bufferSize = 384000;
    static constexpr int maxTaps = 256;

    explicit TapDelay (RingPool& pool) noexcept;

    void SetTapCount (int count) noexcept;
    void SetTapLength (int samples) noexcept;
    void SetTapDecay (float decay) noexcept;
    void SetSeed (int seed) noexcept;
    void SetSeedMix (float mix) noexcept;
    void Process (const float* in, float* out, int n) noexcept;
    void ClearBuffers() noexcept;

    float* buffer;   ///< bufferSize floats of the reverb's zeroed block
    float tapGains[maxTaps] {};
    float tapPosition[maxTaps] {};
    float seedValues[maxTaps * 3] {};
    int writeIndex = 0;
    bool wrapped = false;
    int seed = 0;
    float seedMix = 0.0f;
    int tapCount = 1;
    float tapLength = 10.0f;
    float tapDecay = 0.0f;

private:
    /** Positions and gains from the seed values; then the per-tap offsets and effective gains. */
    void UpdateTaps() noexcept;
    void UpdateOffsets() noexcept;
    int tapOffset[maxTaps] {};
    float tapEffective[maxTaps] {};
};
} // namespace Cloudseed
