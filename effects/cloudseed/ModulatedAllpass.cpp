#include "effects/cloudseed/ModulatedAllpass.h"
#include "effects/cloudseed/FastSine.h"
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
    for (int i = 0; i < n; ++i)
    {
        if (samplesProcessed >= 8)
        {
            Update();
            samplesProcessed = 0;
        }
        int ra = index - delayA;
        if (ra < 0) ra += bufferSize;
        float d;
        if (interpolationEnabled)
        {
            int rb = index - delayB;
            if (rb < 0) rb += bufferSize;
            d = buffer[ra] * gainA + buffer[rb] * gainB;
        }
        else
            d = buffer[ra];
        const float v = g * d + in[i];
        buffer[index] = v;
        out[i] = d - g * v;
        if (++index == bufferSize) { index = 0; wrapped = true; }
        ++samplesProcessed;
    }
}

void ModulatedAllpass::ClearBuffers() noexcept
{
    std::memset (buffer, 0, sizeof (float) * (size_t) (wrapped ? bufferSize : index));
    wrapped = false;
    index = 0;
}
} // namespace Cloudseed
