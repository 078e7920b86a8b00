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
    for (int i = 0; i < n;)
    {
        // A chunk up to the ring's end goes into the ring first when no read of it can reach a
        // place the chunk overwrites: the longest read is the one placed now or one placed from
        // the delay gliding toward its target, plus the modulation depth and the interpolation.
        const int len = std::min (n - i, bufferSize - writeIndex);
        int backB = writeIndex - readIndexB;
        if (backB < 0) backB += bufferSize;
        const double longest = std::max (currentDelay, (double) targetDelay) + std::abs (modAmount) + 2.0;
        if (backB <= bufferSize - len && longest <= (double) (bufferSize - len))
            ProcessChunk (in + i, out + i, len);
        else
            ProcessRuns (in + i, out + i, len);
        i += len;
    }
}

void SmoothDelay::ProcessChunk (const float* in, float* out, int n) noexcept
{
    std::memcpy (buffer + writeIndex, in, sizeof (float) * (size_t) n);
    const int start = writeIndex;
    int ra = readIndexA, rb = readIndexB;
    for (int i = 0; i < n;)
    {
        if (samplesProcessed >= 8)
        {
            writeIndex = start + i;
            Update();
            ra = readIndexA;
            rb = readIndexB;
            samplesProcessed = 0;
        }
        const int len = std::min (n - i, (int) (8 - samplesProcessed));
        float* y = out + i;
        if (ra + len <= bufferSize && rb + len <= bufferSize)
        {
            const float* a = buffer + ra;
            const float* b = buffer + rb;
            if (len == 8)
                for (int k = 0; k < 8; ++k)
                    y[k] = a[k] * gainA + b[k] * gainB;
            else
                for (int k = 0; k < len; ++k)
                    y[k] = a[k] * gainA + b[k] * gainB;
            ra += len;
            rb += len;
            if (ra == bufferSize) ra = 0;
            if (rb == bufferSize) rb = 0;
        }
        else
            for (int k = 0; k < len; ++k)
            {
                y[k] = buffer[ra] * gainA + buffer[rb] * gainB;
                if (++ra == bufferSize) ra = 0;
                if (++rb == bufferSize) rb = 0;
            }
        samplesProcessed += len;
        i += len;
    }
    writeIndex = start + n;
    if (writeIndex == bufferSize) { writeIndex = 0; wrapped = true; }
    readIndexA = ra;
    readIndexB = rb;
}

void SmoothDelay::ProcessRuns (const float* in, float* out, int n) noexcept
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
