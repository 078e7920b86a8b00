#include "core/mixing/OutputSafety.h"
#include <cmath>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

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
        int i = 0;
#if defined(__SSE2__)
        // Four samples at a time are looked at together; a group holding one past the knee (or
        // not a number: the comparison is false for it) is taken one by one below.
        const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)), limit = _mm_set1_ps (knee);
        for (; i + 4 <= n; i += 4)
        {
            const __m128 a = _mm_and_ps (_mm_loadu_ps (r + i), magnitude);
            if (_mm_movemask_ps (_mm_cmpnle_ps (a, limit)) == 0)
                continue;
            for (int j = i; j < i + 4; ++j)
                if (! (std::abs (r[j]) <= knee))
                {
                    buffer.getWritePointer (c)[j] = shape (r[j]);
                    ++changed;
                }
        }
#endif
        for (; i < n; ++i)
            if (! (std::abs (r[i]) <= knee))
            {
                buffer.getWritePointer (c)[i] = shape (r[i]);
                ++changed;
            }
    }
    return changed;
}
} // namespace OutputSafety
