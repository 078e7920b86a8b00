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
    int w = index;
    int r = w - sampleDelay;
    if (r < 0) r += bufferSize;
    for (int i = 0; i < n; ++i)
    {
        const float d = buffer[r];
        const float v = g * d + in[i];
        buffer[w] = v;
        out[i] = d - g * v;
        if (++w == bufferSize) { w = 0; wrapped = true; }
        if (++r == bufferSize) r = 0;
    }
    index = w;
}

void ModulatedAllpass::ProcessWithMod (const float* in, float* out, int n) noexcept
{
    const float g = feedback;
    // Runs of samples between two modulation updates: the read delays and gains hold for a run.
    for (int i = 0; i < n;)
    {
        if (samplesProcessed >= 8)
        {
            Update();
            samplesProcessed = 0;
        }
        const int len = std::min (n - i, (int) (8 - samplesProcessed));
        int ra = index - delayA;
        if (ra < 0) ra += bufferSize;
        int rb = index - delayB;
        if (rb < 0) rb += bufferSize;
        if (delayA >= len && index + len <= bufferSize && ra + len <= bufferSize && rb + len <= bufferSize)
        {
            // No ring edge inside the run, and every read lies before the run's writes: the reads
            // first, then the writes, gives each sample what it gets one at a time.
            float d[8];
            const float* a = buffer + ra;
            const float* b = buffer + rb;
            if (interpolationEnabled)
                for (int k = 0; k < len; ++k)
                    d[k] = a[k] * gainA + b[k] * gainB;
            else
                for (int k = 0; k < len; ++k)
                    d[k] = a[k];
            float* w = buffer + index;
            for (int k = 0; k < len; ++k)
            {
                const float v = g * d[k] + in[i + k];
                w[k] = v;
                out[i + k] = d[k] - g * v;
            }
            index += len;
            if (index == bufferSize) { index = 0; wrapped = true; }
        }
        else
            for (int k = 0; k < len; ++k)
            {
                ra = index - delayA;
                if (ra < 0) ra += bufferSize;
                float d;
                if (interpolationEnabled)
                {
                    rb = index - delayB;
                    if (rb < 0) rb += bufferSize;
                    d = buffer[ra] * gainA + buffer[rb] * gainB;
                }
                else
                    d = buffer[ra];
                const float v = g * d + in[i + k];
                buffer[index] = v;
                out[i + k] = d - g * v;
                if (++index == bufferSize) { index = 0; wrapped = true; }
            }
        samplesProcessed += len;
        i += len;
    }
}

void ModulatedAllpass::ClearBuffers() noexcept
{
    std::memset (buffer, 0, sizeof (float) * (size_t) (wrapped ? bufferSize : index));
    wrapped = false;
    index = 0;
}
} // namespace Cloudseed
