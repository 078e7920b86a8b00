#pragma once
#include <cmath>

/** The safety knee an engine puts on its own output: a sample up to `knee` in magnitude passes
    unchanged, a larger one bends on a tanh curve (its slope 1 at the knee) towards `ceiling`,
    -0.54 dBFS, which it never reaches, so no chord of full-velocity voices clips; a value that is
    not a number becomes 0. Thread: any. */
namespace SafetyKnee
{
inline constexpr float knee = 0.75f;
inline constexpr float ceiling = 0.94f;

inline float apply (float x) noexcept
{
    const float a = std::abs (x);
    if (! (a == a))
        return 0.0f;
    constexpr float room = ceiling - knee;
    return a <= knee ? x : std::copysign (knee + room * std::tanh ((a - knee) / room), x);
}

inline void apply (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] = apply (x[i]);
}
} // namespace SafetyKnee
