#pragma once
#include "effects/cloudseed/RingPool.h"
#include <cstdint>

namespace Cloudseed
{
/** One allpass stage of a diffuser, its delay modulated by a sine (updated every 8 samples)
    and read with or without interpolation. Thread: constructed on the message thread;
    everything else on the audio thread. */
struct ModulatedAllpass
{
    static constexpr int bufferSize = 19200;

    /** Delay 100, feedback 0.5, no depth or rate, both switches on, the given starting phase. */
    ModulatedAllpass (double phase, RingPool& pool) noexcept;

    void Process (const float* in, float* out, int n) noexcept;
    void ProcessWithMod (const float* in, float* out, int n) noexcept;
    void ProcessNoMod (const float* in, float* out, int n) noexcept;
    void SetDelay (int samples) noexcept;
    void ClearBuffers() noexcept;

    float* buffer;   ///< bufferSize floats of the reverb's zeroed block
    int index = 0;
    bool wrapped = false;
    int64_t samplesProcessed = 0;
    double modPhase = 0.0;
    int delayA = 100, delayB = 101;
    float gainA = 1.0f, gainB = 0.0f;
    int sampleDelay = 100;
    float feedback = 0.5f;
    double modAmount = 0.0;   ///< depth in samples
    double modRate = 0.0;     ///< cycles per sample
    bool interpolationEnabled = true;
    bool modulationEnabled = true;

private:
    /** Samples a chunk of reads or writes holds at most. */
    static constexpr int chunkSize = 256;

    void Update() noexcept;
    template <bool interpolated>
    void ProcessModulated (const float* in, float* out, int n) noexcept;
    /** len samples of the ring from `from` on, round its end. */
    static void readRing (const float* ring, int from, float* to, int len) noexcept;
    /** The writes and outputs of a chunk whose reads are in d; the write index moves past it. */
    void WriteChunk (const float* d, const float* in, float* out, int len) noexcept;
};
} // namespace Cloudseed
