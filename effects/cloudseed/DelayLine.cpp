#include "effects/cloudseed/DelayLine.h"
#include <cstring>

namespace Cloudseed
{
DelayLine::DelayLine (int sampleRate, PhaseSource& phases, RingPool& pool) noexcept
    : delay (phases.next(), pool), diffuser (sampleRate, phases, pool),
      lowShelf (Biquad::LowShelf, sampleRate), highShelf (Biquad::HighShelf, sampleRate)
{
    feedbackQueue = pool.take (queueSize);
    output = pool.take (maxBlock);
    work = pool.take (maxBlock);
    lowPass.sampleRate = sampleRate;
    lowPass.setCutoff (1000.0f);
}

void DelayLine::SetSampleRate (int rate) noexcept
{
    diffuser.SetSampleRate (rate);
    lowShelf.SetSampleRate (rate);
    highShelf.SetSampleRate (rate);
    lowPass.sampleRate = rate;
    lowPass.setCutoff (lowPass.cutoffHz);
}

void DelayLine::SetDiffuserSeed (int seed, float seedMix) noexcept
{
    diffuser.SetSeed ((int64_t) seed, seedMix);
}

void DelayLine::Process (const float* early, int n) noexcept
{
    // 1. Feedback from the queue (silence for what it lacks) plus the early signal.
    for (int i = 0; i < n; ++i)
    {
        float fb = 0.0f;
        if (queueCount > 0)
        {
            fb = feedbackQueue[queueRead];
            if (++queueRead == queueSize) queueRead = 0;
            --queueCount;
        }
        work[i] = fb * feedback + early[i];
    }
    delay.Process (work, work, n);
    if (! lateStageTap)
        std::memcpy (output, work, sizeof (float) * (size_t) n);
    if (diffuserEnabled)
        diffuser.Process (work, work, n);
    if (lowShelfEnabled)
        lowShelf.Process (work, n);
    if (highShelfEnabled)
        highShelf.Process (work, n);
    if (cutoffEnabled)
        lowPass.process (work, n);
    for (int i = 0; i < n; ++i)
    {
        if (queueCount == queueSize)
        {
            if (++queueRead == queueSize) queueRead = 0;   // the oldest sample makes room
            --queueCount;
        }
        feedbackQueue[queueWrite] = work[i];
        if (++queueWrite == queueSize) queueWrite = 0;
        ++queueCount;
    }
    if (lateStageTap)
        std::memcpy (output, work, sizeof (float) * (size_t) n);
}

void DelayLine::ClearBuffers() noexcept
{
    delay.ClearBuffers();
    diffuser.ClearBuffers();
    lowShelf.ClearBuffers();
    highShelf.ClearBuffers();
    lowPass.clear();
    std::memset (feedbackQueue, 0, sizeof (float) * (size_t) queueSize);
    queueRead = queueWrite = queueCount = 0;
}
} // namespace Cloudseed
