#pragma once
#include "effects/cloudseed/RingPool.h"
#include <cstdint>

namespace Cloudseed
{
/** A delay whose length glides toward its target (2 % of the distance every 8 samples) and can
    be modulated by a sine; read with linear interpolation. The ring is never resized: it lives
    inside the reverb's one allocation, which comes zeroed.
    Thread: constructed on the message thread; everything else on the audio thread. */
struct SmoothDelay
{
    static constexpr int bufferSize = 384000;

    /** Delay and target 100 samples, no modulation, the given starting phase; the ring comes
        from the pool. */
    SmoothDelay (double phase, RingPool& pool) noexcept;

    void SetTarget (int samples) noexcept;
    void Process (const float* in, float* out, int n) noexcept;
    void ClearBuffers() noexcept;

    float* buffer;   ///< bufferSize floats of the reverb's zeroed block
    int writeIndex = 0, readIndexA = 0, readIndexB = 0;
    bool wrapped = false;   ///< the write index went round: the whole ring may hold audio
    int64_t samplesProcessed = 0;
    double modPhase = 0.0;
    float gainA = 1.0f, gainB = 0.0f;
    double currentDelay = 100.0;
    int targetDelay = 100;
    double modAmount = 0.0;   ///< depth in samples
    double modRate = 0.0;     ///< cycles per sample

private:
    /** The delay one update (8 samples) further on its glide toward the target. */
    double Glided (double delay) const noexcept;
    void Update() noexcept;
    /** A chunk that ends at or before the ring's end: written whole, then read. */
    void ProcessChunk (const float* in, float* out, int n) noexcept;
    /** The same one sample at a time, for reads that reach round the ring into the chunk. */
    void ProcessRuns (const float* in, float* out, int n) noexcept;
    void PlaceReads (double position) noexcept;
};
} // namespace Cloudseed
