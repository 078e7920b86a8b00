#include "core/mixing/OutputSafety.h"
#include <cmath>

namespace OutputSafety
{
std::atomic<uint32_t> blocksBent { 0 };

namespace
{
constexpr float width = 1.0f - knee;
constexpr float slope = 1.0f / width;
} // namespace

float shape (float x) noexcept
{
    const float a = std::abs (x);
    if (a <= knee)
        return x;
    if (! (a == a))
        return 0.0f;
    // tanh reaches 1 only in the limit, but rounds to it for large a: the result stays <= 1.
    const float y = knee + width * std::tanh ((a - knee) * slope);
    return std::copysign (y < 1.0f ? y : 1.0f, x);
}

int process (juce::AudioBuffer<float>& buffer, int n) noexcept
{
    if (buffer.hasBeenCleared() || n <= 0)
        return 0;
    int changed = 0;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        // Read through the read pointer, which leaves the buffer's cleared flag alone; a sample
        // past the knee (or not a number) is the rare case that writes.
        const float* r = buffer.getReadPointer (c);
        for (int i = 0; i < n; ++i)
            if (! (std::abs (r[i]) <= knee))
            {
                buffer.getWritePointer (c)[i] = shape (r[i]);
                ++changed;
            }
    }
    return changed;
}
} // namespace OutputSafety
