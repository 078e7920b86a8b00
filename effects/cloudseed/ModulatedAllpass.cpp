#include "effects/cloudseed/ModulatedAllpass.h"
#include "effects/cloudseed/FastSine.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{
ModulatedAllpass::ModulatedAllpass (double phase, RingPool& pool) noexcept : buffer (pool.take (bufferSize)), modPhase (phase)
{
    Update();
}

void ModulatedAllpass::SetDelay (int samples) noexcept
{
    sampleDelay = samples < 1 ? 1 : (samples > bufferSize - 2 ? bufferSize - 2 : samples);
}

namespace
{
/** The read delay and the gains of its two neighbouring samples at a modulation phase. */
inline void placeRead (double phase, double amount, int sampleDelay, int& delay, float& gainA, float& gainB) noexcept
{
    double p = sinTwoPi (phase) * amount + sampleDelay;
    if (p <= 0.0) p = 1.0;
    if (p > ModulatedAllpass::bufferSize - 2) p = ModulatedAllpass::bufferSize - 2;
    splitRead (p, delay, gainA, gainB);
}
} // namespace

void ModulatedAllpass::Update() noexcept
{
    stepPhase (modPhase, modRate);
    if (modAmount >= sampleDelay)
        modAmount = sampleDelay - 1;
    placeRead (modPhase, modAmount, sampleDelay, delayA, gainA, gainB);
    delayB = delayA + 1;
}

void ModulatedAllpass::Process (const float* in, float* out, int n) noexcept
{
    if (modulationEnabled)
        ProcessWithMod (in, out, n);
    else
        ProcessNoMod (in, out, n);
}

void ModulatedAllpass::ProcessNoMod (const float* in, float* out, int n) noexcept
{
    float d[chunkSize];
    for (int i = 0; i < n;)
    {
        // A chunk no longer than the delay reads only samples written before it: its reads
        // first, then its writes, gives what one sample at a time gives.
        const int len = std::min ({ n - i, chunkSize, sampleDelay });
        int r = index - sampleDelay;
        if (r < 0) r += bufferSize;
        readRing (buffer, r, d, len);
        WriteChunk (d, in + i, out + i, len);
        i += len;
    }
}

void ModulatedAllpass::ProcessWithMod (const float* in, float* out, int n) noexcept
{
    if (interpolationEnabled)
        ProcessModulated<true> (in, out, n);
    else
        ProcessModulated<false> (in, out, n);
}

template <bool interpolated>
void ModulatedAllpass::ProcessModulated (const float* in, float* out, int n) noexcept
{
    constexpr int maxRuns = chunkSize / 8 + 2;
    const float g = feedback;
    float d[chunkSize];
    double phases[maxRuns];
    int delays[maxRuns];
    float gainsA[maxRuns], gainsB[maxRuns];
    for (int i = 0; i < n;)
    {
        // Every modulation update of the chunk first (only the phase waits for the update before
        // it), then the reads. Run 0 keeps the settings in force, up to the first update;
        // run k > 0 starts at update k - 1, so run k ends at first + 8 k.
        const int limit = std::min (n - i, chunkSize);
        const int first = samplesProcessed >= 8 ? 0 : 8 - (int) samplesProcessed;
        const int updates = first < limit ? (limit - first + 7) / 8 : 0;
        delays[0] = delayA;
        gainsA[0] = gainA;
        gainsB[0] = gainB;
        if (updates > 0 && modAmount >= sampleDelay)
            modAmount = sampleDelay - 1;
        double phase = modPhase;
        for (int k = 1; k <= updates; ++k)
        {
            stepPhase (phase, modRate);
            phases[k] = phase;
            placeRead (phase, modAmount, sampleDelay, delays[k], gainsA[k], gainsB[k]);
        }

        // The reads, run by run, as long as each read lies before the chunk's writes.
        int filled = 0, k = first > 0 ? 0 : 1;
        while (filled < limit)
        {
            const int end = std::min (limit, first + 8 * k);
            if (delays[k] < end)
                break;
            const int len = end - filled;
            int w = index + filled;
            if (w >= bufferSize) w -= bufferSize;
            int ra = w - delays[k];
            if (ra < 0) ra += bufferSize;
            const int rb = ra == 0 ? bufferSize - 1 : ra - 1;
            const float ga = gainsA[k], gb = gainsB[k];
            float* dk = d + filled;
            if constexpr (interpolated)
                readBetween (buffer, bufferSize, ra, rb, ga, gb, dk, len);
            else
                for (int m = 0, pa = ra; m < len; ++m)
                {
                    dk[m] = buffer[pa];
                    if (++pa == bufferSize) pa = 0;
                }
            filled = end;
            ++k;
        }
        // The state after the last run read.
        const int last = k - 1;
        if (last >= 1)
        {
            modPhase = phases[last];
            delayA = delays[last];
            delayB = delayA + 1;
            gainA = gainsA[last];
            gainB = gainsB[last];
            samplesProcessed = filled - (first + 8 * (last - 1));
        }
        else
            samplesProcessed += filled;

        if (filled == 0)
        {
            // A delay shorter than the run: one sample at a time.
            if (samplesProcessed >= 8)
            {
                Update();
                samplesProcessed = 0;
            }
            const int len = std::min (limit, (int) (8 - samplesProcessed));
            for (int m = 0; m < len; ++m)
            {
                int ra = index - delayA;
                if (ra < 0) ra += bufferSize;
                float dv;
                if constexpr (interpolated)
                {
                    int rb = index - delayB;
                    if (rb < 0) rb += bufferSize;
                    dv = buffer[ra] * gainA + buffer[rb] * gainB;
                }
                else
                    dv = buffer[ra];
                const float vv = g * dv + in[i + m];
                buffer[index] = vv;
                out[i + m] = dv - g * vv;
                if (++index == bufferSize) { index = 0; wrapped = true; }
            }
            samplesProcessed += len;
            i += len;
            continue;
        }
        WriteChunk (d, in + i, out + i, filled);
        i += filled;
    }
}

void ModulatedAllpass::readRing (const float* ring, int from, float* to, int len) noexcept
{
    const int first = std::min (len, bufferSize - from);
    std::memcpy (to, ring + from, sizeof (float) * (size_t) first);
    std::memcpy (to + first, ring, sizeof (float) * (size_t) (len - first));
}

void ModulatedAllpass::WriteChunk (const float* d, const float* in, float* out, int len) noexcept
{
    // Worked in place on the output, straight into the ring when the chunk does not reach its
    // end (else through a block of its own, then into the ring in two parts).
    if (in != out)
        std::memmove (out, in, sizeof (float) * (size_t) len);
    const float g = feedback;
    float spare[chunkSize];
    const bool direct = index + len <= bufferSize;
    float* v = direct ? buffer + index : spare;
    for (int k = 0; k < len; ++k)
    {
        const float w = g * d[k] + out[k];
        v[k] = w;
        out[k] = d[k] - g * w;
    }
    if (! direct)
    {
        const int first = bufferSize - index;
        std::memcpy (buffer + index, spare, sizeof (float) * (size_t) first);
        std::memcpy (buffer, spare + first, sizeof (float) * (size_t) (len - first));
    }
    index += len;
    if (index >= bufferSize)
    {
        index -= bufferSize;
        wrapped = true;
    }
}

void ModulatedAllpass::ClearBuffers() noexcept
{
    std::memset (buffer, 0, sizeof (float) * (size_t) (wrapped ? bufferSize : index));
    wrapped = false;
    index = 0;
}
} // namespace Cloudseed
