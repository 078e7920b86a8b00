#pragma once
#include <cstdint>
#include <cstring>

/** Bounded approximations of the exponentials the synth voice needs every sample. Each is
    within a few float steps of the library function over its stated range (the synth tests
    measure the worst case). Thread: any. */
namespace fastmath
{
/** 2^x for x in -126..126: the nearest whole number goes into the exponent, the rest (within
    +-0.5) through the degree-6 Taylor polynomial (relative error below 5e-7). */
inline float exp2 (float x) noexcept
{
    x = x < -126.0f ? -126.0f : (x > 126.0f ? 126.0f : x);
    const int32_t whole = (int32_t) (x + (x >= 0.0f ? 0.5f : -0.5f));
    const float f = x - (float) whole;
    float p = 1.5403530e-4f;
    p = p * f + 1.3333558e-3f;
    p = p * f + 9.6181291e-3f;
    p = p * f + 5.5504109e-2f;
    p = p * f + 2.4022651e-1f;
    p = p * f + 6.9314718e-1f;
    p = p * f + 1.0f;
    const int32_t bits = (whole + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}

/** e^x for x in -87..87. */
inline float exp (float x) noexcept { return exp2 (x * 1.44269504089f); }
} // namespace fastmath
