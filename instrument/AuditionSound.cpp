/*
 * Mixes one sound, held in memory or pulled from a stream, into a stereo output, resampled to the
 * device rate by linear interpolation. The render loop draws source frames singly through a
 * staging buffer that is refilled when empty. Staging, interpolation frames and fractional
 * position persist between calls, so each block resumes where the last stopped.
 */
#include "instrument/AuditionSound.h"

AuditionSound::AuditionSound (juce::AudioBuffer<float>&& sound, double sampleRate)
    : memory (std::move (sound)), rate (sampleRate)
{
}

// The rate is read through the member because s is empty after the move; stream must therefore be
// declared before rate, and s must not be null.
AuditionSound::AuditionSound (std::unique_ptr<AuditionStream> s)
    : stream (std::move (s)), rate (stream->sourceSampleRate())
{
}

juce::int64 AuditionSound::totalFrames() const noexcept
{
    return stream != nullptr ? stream->totalFrames() : (juce::int64) memory.getNumSamples();
}

bool AuditionSound::sourceExhausted() const noexcept
{
    if (stageRead < stageCount) return false;
    return stream != nullptr ? stream->exhausted() : memoryPosition >= memory.getNumSamples();
}

bool AuditionSound::nextFrame (float& l, float& r) noexcept
{
    if (stageRead >= stageCount)
    {
        stageRead = 0;
        if (stream != nullptr)
            stageCount = stream->pull (stageL.data(), stageR.data(), stagingFrames);
        else
        {
            const int n = (int) std::min ((juce::int64) stagingFrames, memory.getNumSamples() - memoryPosition);
            stageCount = std::max (0, n);
            const int chans = memory.getNumChannels();
            for (int i = 0; i < stageCount; ++i)
            {
                stageL[(size_t) i] = memory.getSample (0, (int) memoryPosition + i);
                stageR[(size_t) i] = memory.getSample (chans > 1 ? 1 : 0, (int) memoryPosition + i);
            }
            memoryPosition += stageCount;
        }
        // Zero frames means either the end or a late stream; callers tell them apart with
        // sourceExhausted.
        if (stageCount == 0) return false;
    }
    l = stageL[(size_t) stageRead];
    r = stageR[(size_t) stageRead];
    ++stageRead;
    taken.store (taken.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return true;
}

void AuditionSound::render (float* left, float* right, int n, double deviceRate) noexcept
{
    if (isFinished() || deviceRate <= 0.0) return;
    const double ratio = rate / deviceRate;

    // The first two frames open the interpolation; a stream not buffered yet waits for them.
    while (primedFrames < 2)
    {
        float l = 0, r = 0;
        if (! nextFrame (l, r))
        {
            if (! sourceExhausted()) return;
            // An empty sound ends here; a one-frame sound goes on with silence as its second
            // frame.
            if (primedFrames == 0) { finished.store (true, std::memory_order_release); return; }
        }
        if (primedFrames == 0) { curL = l; curR = r; }
        else { nextL = l; nextR = r; }
        ++primedFrames;
    }

    for (int i = 0; i < n; ++i)
    {
        // At 96000 Hz into 48000 Hz the ratio is 2, so each output sample consumes two source
        // frames.
        while (frac >= 1.0)
        {
            float l = 0, r = 0;
            if (! nextFrame (l, r))
            {
                if (! sourceExhausted())
                    return;  // the read-ahead fell behind: go on from here next block
                // The first missing frame becomes silence, so the last real frame ramps to zero;
                // the second ends the sound.
                if (++framesPastEnd >= 2)
                {
                    finished.store (true, std::memory_order_release);
                    return;
                }
            }
            frac -= 1.0;
            curL = nextL; curR = nextR;
            nextL = l; nextR = r;
        }
        left[i] += curL + (nextL - curL) * (float) frac;
        right[i] += curR + (nextR - curR) * (float) frac;
        frac += ratio;
    }
}
