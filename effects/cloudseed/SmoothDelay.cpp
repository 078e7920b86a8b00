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

namespace
{
/** The whole part of a read position (kept inside the ring) and the gains of its two samples. */
inline void splitPosition (double p, int& whole, float& gainA, float& gainB) noexcept
{
    if (p < 0.0) p = 0.0;
    if (p > SmoothDelay::bufferSize - 2) p = SmoothDelay::bufferSize - 2;
    splitRead (p, whole, gainA, gainB);
}
} // namespace

double SmoothDelay::Glided (double delay) const noexcept
{
    return delay + 0.02 * ((double) targetDelay - delay);
}

void SmoothDelay::Update() noexcept
{
    stepPhase (modPhase, modRate);
    currentDelay = Glided (currentDelay);
    PlaceReads (sinTwoPi (modPhase) * modAmount + currentDelay);
}

void SmoothDelay::PlaceReads (double p) noexcept
{
    int whole;
    splitPosition (p, whole, gainA, gainB);
    readIndexA = writeIndex - whole;
    if (readIndexA < 0) readIndexA += bufferSize;
    readIndexB = readIndexA - 1;
    if (readIndexB < 0) readIndexB += bufferSize;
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
    constexpr int span = 256, maxRuns = span / 8 + 2;
    double phases[maxRuns], delays[maxRuns];
    int wholes[maxRuns];
    float gainsA[maxRuns], gainsB[maxRuns];
    int ra = readIndexA, rb = readIndexB;
    for (int i = 0; i < n;)
    {
        // Every update of the next span first (only the phase and the glide wait for the update
        // before them), then the reads. Run 0 keeps the reads in force up to the first update; run
        // k > 0 starts at update k - 1, so run k ends at first + 8 k.
        const int limit = std::min (n - i, span);
        const int first = samplesProcessed >= 8 ? 0 : 8 - (int) samplesProcessed;
        const int updates = first < limit ? (limit - first + 7) / 8 : 0;
        double phase = modPhase, delay = currentDelay;
        // Once the glide no longer moves the delay, no update waits for the one before it.
        const bool settled = Glided (delay) == delay;
        for (int k = 1; k <= updates; ++k)
        {
            stepPhase (phase, modRate);
            if (! settled)
                delay = Glided (delay);
            phases[k] = phase;
            delays[k] = delay;
            splitPosition (sinTwoPi (phase) * modAmount + delay, wholes[k], gainsA[k], gainsB[k]);
        }

        float ga = gainA, gb = gainB;
        for (int k = first > 0 ? 0 : 1, filled = 0; filled < limit; ++k)
        {
            if (k > 0)
            {
                // The reads placed back from the write position at the update.
                ra = start + i + filled - wholes[k];
                if (ra < 0) ra += bufferSize;
                rb = ra - 1;
                if (rb < 0) rb += bufferSize;
                ga = gainsA[k];
                gb = gainsB[k];
            }
            const int end = std::min (limit, first + 8 * k);
            const int len = end - filled;
            readBetween (buffer, bufferSize, ra, rb, ga, gb, out + i + filled, len);
            ra += len;
            if (ra >= bufferSize) ra -= bufferSize;
            rb += len;
            if (rb >= bufferSize) rb -= bufferSize;
            filled = end;
        }
        if (updates > 0)
        {
            modPhase = phases[updates];
            currentDelay = delays[updates];
            gainA = gainsA[updates];
            gainB = gainsB[updates];
            samplesProcessed = limit - (first + 8 * (updates - 1));
        }
        else
            samplesProcessed += limit;
        i += limit;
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
