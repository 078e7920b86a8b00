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

void ModulatedAllpass::Update() noexcept
{
    modPhase += 8.0 * modRate;
    if (modPhase > 1.0)
        modPhase -= std::floor (modPhase);
    if (modAmount >= sampleDelay)
        modAmount = sampleDelay - 1;
    double p = sinTwoPi (modPhase) * modAmount + sampleDelay;
    if (p <= 0.0) p = 1.0;
    if (p > bufferSize - 2) p = bufferSize - 2;
    delayA = (int) p;
    delayB = delayA + 1;
    const float frac = (float) (p - delayA);
    gainA = 1.0f - frac;
    gainB = frac;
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
    const float g = feedback;
    float d[chunkSize], v[chunkSize];
    for (int i = 0; i < n;)
    {
        // A chunk no longer than the delay reads only samples written before it: its reads
        // first, then its writes, gives what one sample at a time gives.
        const int len = std::min ({ n - i, chunkSize, sampleDelay });
        int r = index - sampleDelay;
        if (r < 0) r += bufferSize;
        readRing (buffer, r, d, len);
        const float* x = in + i;
        for (int k = 0; k < len; ++k)
            v[k] = g * d[k] + x[k];
        float* y = out + i;
        for (int k = 0; k < len; ++k)
            y[k] = d[k] - g * v[k];
        writeRing (v, len);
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
    const float g = feedback;
    float d[chunkSize], v[chunkSize];
    for (int i = 0; i < n;)
    {
        // The reads of a chunk first, in runs of samples between two modulation updates (the
        // read delays and gains hold for a run), as long as each read lies before the chunk's
        // writes; then the chunk's writes and outputs.
        const int limit = std::min (n - i, chunkSize);
        int filled = 0;
        while (filled < limit)
        {
            if (samplesProcessed >= 8)
            {
                Update();
                samplesProcessed = 0;
            }
            const int len = std::min (limit - filled, (int) (8 - samplesProcessed));
            if (delayA < filled + len)
                break;
            int w = index + filled;
            if (w >= bufferSize) w -= bufferSize;
            int ra = w - delayA;
            if (ra < 0) ra += bufferSize;
            const int rb = ra == 0 ? bufferSize - 1 : ra - 1;
            float* dk = d + filled;
            if (ra + len <= bufferSize && rb + len <= bufferSize)
            {
                const float* a = buffer + ra;
                const float* b = buffer + rb;
                if constexpr (interpolated)
                {
                    if (len == 8)
                        for (int k = 0; k < 8; ++k)
                            dk[k] = a[k] * gainA + b[k] * gainB;
                    else
                        for (int k = 0; k < len; ++k)
                            dk[k] = a[k] * gainA + b[k] * gainB;
                }
                else
                    for (int k = 0; k < len; ++k)
                        dk[k] = a[k];
            }
            else
                for (int k = 0, pa = ra, pb = rb; k < len; ++k)
                {
                    if constexpr (interpolated)
                        dk[k] = buffer[pa] * gainA + buffer[pb] * gainB;
                    else
                        dk[k] = buffer[pa];
                    if (++pa == bufferSize) pa = 0;
                    if (++pb == bufferSize) pb = 0;
                }
            samplesProcessed += len;
            filled += len;
        }
        if (filled == 0)
        {
            // A delay shorter than the run: one sample at a time.
            const int len = std::min (limit, (int) (8 - samplesProcessed));
            for (int k = 0; k < len; ++k)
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
                const float vv = g * dv + in[i + k];
                buffer[index] = vv;
                out[i + k] = dv - g * vv;
                if (++index == bufferSize) { index = 0; wrapped = true; }
            }
            samplesProcessed += len;
            i += len;
            continue;
        }
        const float* x = in + i;
        for (int k = 0; k < filled; ++k)
            v[k] = g * d[k] + x[k];
        float* y = out + i;
        for (int k = 0; k < filled; ++k)
            y[k] = d[k] - g * v[k];
        writeRing (v, filled);
        i += filled;
    }
}

void ModulatedAllpass::readRing (const float* ring, int from, float* to, int len) noexcept
{
    const int first = std::min (len, bufferSize - from);
    std::memcpy (to, ring + from, sizeof (float) * (size_t) first);
    std::memcpy (to + first, ring, sizeof (float) * (size_t) (len - first));
}

void ModulatedAllpass::writeRing (const float* from, int len) noexcept
{
    const int first = std::min (len, bufferSize - index);
    std::memcpy (buffer + index, from, sizeof (float) * (size_t) first);
    std::memcpy (buffer, from + first, sizeof (float) * (size_t) (len - first));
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
