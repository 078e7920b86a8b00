/*
 * Stores one minimum and maximum per block so that range can skip most frames of a long span. Only
 * the pointer to the audio is kept, so the frames must outlive the calls to range.
 */
#include "engines/sampler/WaveformPeaks.h"
#include <algorithm>

void WaveformPeaks::build (const float* x, int n)
{
    source = x;
    frames = x != nullptr ? n : 0;
    const int blocks = (frames + blockSize - 1) / blockSize;
    lows.assign ((size_t) blocks, 0.0f);
    highs.assign ((size_t) blocks, 0.0f);
    for (int b = 0; b < blocks; ++b)
    {
        const auto [lo, hi] = std::minmax_element (x + b * blockSize, x + std::min (frames, (b + 1) * blockSize));
        lows[(size_t) b] = *lo;
        highs[(size_t) b] = *hi;
    }
}

std::pair<float, float> WaveformPeaks::range (int f0, int f1) const noexcept
{
    float lo = 0.0f, hi = 0.0f;
    f0 = std::max (0, f0);
    f1 = std::min (frames - 1, f1);
    const auto frame = [&] (int i) { lo = std::min (lo, source[i]); hi = std::max (hi, source[i]); };
    int i = f0;
    // Frames 100 to 700 are read singly up to 255, from the table for 256 to 511, then singly from
    // 512.
    for (; i <= f1 && i % blockSize != 0; ++i) frame (i);
    for (; i + blockSize - 1 <= f1; i += blockSize)
    {
        lo = std::min (lo, lows[(size_t) (i / blockSize)]);
        hi = std::max (hi, highs[(size_t) (i / blockSize)]);
    }
    for (; i <= f1; ++i) frame (i);
    return { lo, hi };
}
