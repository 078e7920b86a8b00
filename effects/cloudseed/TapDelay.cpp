/*
 * Sums up to 256 delayed, weighted copies of the input read from one ring buffer. The setters turn
 * the seed, count, length and decay into tables of offsets and gains, so processing only looks
 * them up. A block is normally written to the ring whole and then read tap by tap; a
 * sample-by-sample path serves taps that reach too far back for that.
 */
#include "effects/cloudseed/TapDelay.h"
#include "effects/cloudseed/RandomBuffer.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{
TapDelay::TapDelay (RingPool& pool) noexcept : buffer (pool.take (bufferSize))
{
    // Fills the tables from the default settings, so that processing has valid taps before any
    // setter is called.
    UpdateTaps();
}

void TapDelay::SetTapCount (int count) noexcept
{
    // The lower limit of 1 also keeps the divisions by the count in UpdateOffsets away from zero.
    tapCount = count < 1 ? 1 : (count > maxTaps ? maxTaps : count);
    UpdateTaps();
}

void TapDelay::SetTapLength (int samples) noexcept
{
    tapLength = (float) (samples < 10 ? 10 : (samples > bufferSize - 1 ? bufferSize - 1 : samples));
    UpdateTaps();
}

void TapDelay::SetTapDecay (float decay) noexcept
{
    tapDecay = decay < 0.0f ? 0.0f : (decay > 1.0f ? 1.0f : decay);
    // Decay affects only the effective gains, so the random values stay as they are.
    UpdateOffsets();
}

void TapDelay::SetSeed (int s) noexcept
{
    seed = s;
    UpdateTaps();
}

void TapDelay::SetSeedMix (float mix) noexcept
{
    seedMix = mix;
    UpdateTaps();
}

void TapDelay::UpdateTaps() noexcept
{
    // Three values per tap are requested for all 256 taps, whatever the count in use.
    RandomBuffer::Generate ((uint64_t) (int64_t) seed, maxTaps * 3, seedMix, seedValues);
    for (int s = 0; s < maxTaps; ++s)
    {
        const float sign = seedValues[3 * s] < 0.5f ? 1.0f : -1.0f;
        // A value of 0 gives a gain of 0.1 (-20 dB), 0.5 gives about 0.316, and 1 would give 1.
        tapGains[s] = sign * std::pow (10.0f, seedValues[3 * s + 1] - 1.0f);
        tapPosition[s] = (float) s + seedValues[3 * s + 2];
    }
    UpdateOffsets();
}

void TapDelay::UpdateOffsets() noexcept
{
    const float n = (float) tapCount;
    const float d = tapDecay;
    // More taps are each made quieter, and more decay is made up for by level: with 8 taps the
    // scale is 1 at decay 0 and 3 at decay 1.
    const float scale = (2.0f * d + 1.0f) * 3.0f / std::sqrt (n + 1.0f);
    for (int s = 0; s < tapCount; ++s)
    {
        // With 4 taps over 1000 samples, position 2.5 lands at offset 625.
        int offset = (int) (tapPosition[s] * tapLength / n);
        tapOffset[s] = offset < 0 ? 0 : (offset > bufferSize - 1 ? bufferSize - 1 : offset);
        // Decay blends a flat gain with an exponential fade: at decay 1 a tap halfway along is
        // multiplied by about 0.19, at decay 0 by 1.
        tapEffective[s] = tapGains[s] * (std::exp (-3.3f * tapPosition[s] / n) * d + (1.0f - d)) * scale;
    }
}

void TapDelay::Process (const float* in, float* out, int n) noexcept
{
    int longest = 0;
    for (int s = 0; s < tapCount; ++s)
        longest = std::max (longest, tapOffset[s]);
    if (longest + n <= bufferSize)
    {
        // No tap reaches back to a place the block overwrites: the block goes into the ring
        // first, then each tap adds its part to every sample, the taps in the same order as
        // one sample at a time.
        for (int i = 0; i < n;)
        {
            const int run = std::min (n - i, bufferSize - writeIndex);
            std::memcpy (buffer + writeIndex, in + i, sizeof (float) * (size_t) run);
            writeIndex += run;
            if (writeIndex == bufferSize) { writeIndex = 0; wrapped = true; }
            i += run;
        }
        // The ring place of the block's first sample: a write index of 100 after 256 samples gives
        // 383844.
        const int start = writeIndex - n < 0 ? writeIndex - n + bufferSize : writeIndex - n;
        std::fill_n (out, n, 0.0f);
        for (int s = 0; s < tapCount; ++s)
        {
            const float gain = tapEffective[s];
            int r = start - tapOffset[s];
            if (r < 0) r += bufferSize;
            for (int i = 0; i < n;)
            {
                // Splits the read at the ring's end: from place 383900, 256 samples are read as
                // 100 and then 156.
                const int run = std::min (n - i, bufferSize - r);
                const float* x = buffer + r;
                for (int k = 0; k < run; ++k)
                    out[i + k] += x[k] * gain;
                r += run;
                if (r == bufferSize) r = 0;
                i += run;
            }
        }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        // Written before the taps are read, so a tap at offset 0 gets the current sample.
        buffer[writeIndex] = in[i];
        float sum = 0.0f;
        for (int s = 0; s < tapCount; ++s)
        {
            int r = writeIndex - tapOffset[s];
            if (r < 0) r += bufferSize;
            sum += buffer[r] * tapEffective[s];
        }
        out[i] = sum;
        if (++writeIndex == bufferSize) { writeIndex = 0; wrapped = true; }
    }
}

void TapDelay::ClearBuffers() noexcept
{
    // Until the write index has wrapped, the places from it onward are still zero, so clearing up
    // to it is enough.
    std::memset (buffer, 0, sizeof (float) * (size_t) (wrapped ? bufferSize : writeIndex));
    wrapped = false;
    writeIndex = 0;
}
} // namespace Cloudseed
