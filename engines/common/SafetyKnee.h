#pragma once
#include <cmath>

/** The safety knee an engine puts on its own output: a sample up to `knee` (0.8) in magnitude
    passes unchanged, a larger one bends on a tanh curve (its slope 1 at the knee) towards
    `ceiling`, full scale; a value that is not a number becomes 0. Thread: any. */
namespace SafetyKnee
{
inline constexpr float knee = 0.8f;
inline constexpr float room = 0.2f;   ///< from the knee to the ceiling
inline constexpr float ceiling = knee + room;

inline float apply (float x) noexcept
{
    const float a = std::abs (x);
    if (! (a == a))
        return 0.0f;
    return a <= knee ? x : std::copysign (knee + room * std::tanh (5.0f * (a - knee)), x);
}

inline void apply (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = apply (x[i]);
}
} // namespace SafetyKnee
