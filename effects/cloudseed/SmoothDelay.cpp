#include "effects/cloudseed/SmoothDelay.h"
#include "effects/cloudseed/FastSine.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{
SmoothDelay::SmoothDelay (double phase, RingPool& pool) noexcept : buffer (pool.take (bufferSize)), modPhase (phase)
{
    // Read positions for the starting delay; the modulation takes over after 8 samples.
    PlaceReads (currentDelay);
}

void SmoothDelay::SetTarget (int samples) noexcept
{
    // Room for the modulation depth and the interpolation inside the ring.
    const int limit = bufferSize - 2 - (int) std::ceil (modAmount);
    targetDelay = samples < 0 ? 0 : (samples > limit ? limit : samples);
}

void SmoothDelay::Update() noexcept
{
    modPhase += 8.0 * modRate;
    if (modPhase > 1.0)
        modPhase -= std::floor (modPhase);
    currentDelay += 0.02 * ((double) targetDelay - currentDelay);
    PlaceReads (sinTwoPi (modPhase) * modAmount + currentDelay);
}

void SmoothDelay::PlaceReads (double p) noexcept
{
    if (p < 0.0) p = 0.0;
    if (p > bufferSize - 2) p = bufferSize - 2;
    const int whole = (int) p;
    const float frac = (float) (p - whole);
    readIndexA = writeIndex - whole;
    if (readIndexA < 0) readIndexA += bufferSize;
    readIndexB = readIndexA - 1;
    if (readIndexB < 0) readIndexB += bufferSize;
    gainA = 1.0f - frac;
    gainB = frac;
}

void SmoothDelay::Process (const float* in, float* out, int n) noexcept
{
    int w = writeIndex, ra = readIndexA, rb = readIndexB;
    // Runs of samples between two updates of the read positions.
    for (int i = 0; i < n;)
    {
        if (samplesProcessed >= 8)
        {
            writeIndex = w;
            Update();
            ra = readIndexA;
            rb = readIndexB;
            samplesProcessed = 0;
        }
        const int len = std::min (n - i, (int) (8 - samplesProcessed));
        // The distance from each read back to the write, counted forward round the ring: a read
        // at least `len` short of a full turn never meets a write of the run still to come.
        const int backA = w - ra < 0 ? w - ra + bufferSize : w - ra;
        const int backB = w - rb < 0 ? w - rb + bufferSize : w - rb;
        if (w + len <= bufferSize && ra + len <= bufferSize && rb + len <= bufferSize
            && backA <= bufferSize - len && backB <= bufferSize - len)
        {
            std::memcpy (buffer + w, in + i, sizeof (float) * (size_t) len);
            const float* a = buffer + ra;
            const float* b = buffer + rb;
            for (int k = 0; k < len; ++k)
                out[i + k] = a[k] * gainA + b[k] * gainB;
            w += len;
            ra += len;
            rb += len;
            if (w == bufferSize) { w = 0; wrapped = true; }
            if (ra == bufferSize) ra = 0;
            if (rb == bufferSize) rb = 0;
        }
        else
            for (int k = 0; k < len; ++k)
            {
                buffer[w] = in[i + k];
                out[i + k] = buffer[ra] * gainA + buffer[rb] * gainB;
                if (++w == bufferSize) { w = 0; wrapped = true; }
                if (++ra == bufferSize) ra = 0;
                if (++rb == bufferSize) rb = 0;
            }
        samplesProcessed += len;
        i += len;
    }
    writeIndex = w;
    readIndexA = ra;
    readIndexB = rb;
}

void SmoothDelay::ClearBuffers() noexcept
{
    // Only what was written holds audio: the rest of the ring is still zero from the allocation.
    std::memset (buffer, 0, sizeof (float) * (size_t) (wrapped ? bufferSize : writeIndex));
    wrapped = false;
    writeIndex = 0;
    PlaceReads (currentDelay);
}
} // namespace Cloudseed
