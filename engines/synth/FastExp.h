#pragma once
#include <cstdint>
#include <cstring>

/** 2^x without a library call, for per-sample cutoffs and filter coefficients: the exponent's
    nearest integer goes into the float's exponent field and the rest (|r| <= 0.5) through the
    series of 2^r to its seventh power. The worst relative error over -126..126 is within a few
    float roundings (measured by the synth tests); inputs beyond that range are held to it, and a
    NaN gives 2^-126. Inline and branch-free, so loops calling it vectorise. Thread: any. */
inline float fastExp2 (float x) noexcept
{
    x = x > -126.0f ? x : -126.0f;   // a NaN fails the compare and ends at the low end
    x = x < 126.0f ? x : 126.0f;
    // Round to the nearest integer by the magic-number addition (default rounding mode).
    const float n = (x + 12582912.0f) - 12582912.0f;
    const float r = x - n;
    float p = 1.5252734e-05f;
    p = p * r + 1.5403530e-04f;
    p = p * r + 1.3333558e-03f;
    p = p * r + 9.6181291e-03f;
    p = p * r + 5.5504109e-02f;
    p = p * r + 2.4022651e-01f;
    p = p * r + 6.9314718e-01f;
    p = p * r + 1.0f;
    const int32_t bits = ((int32_t) n + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}

/** e^x through fastExp2 (x within about -87..87). The float product x log2(e) rounds the
    exponent, so the relative error grows with |x|: a few float roundings for |x| < 4, a few
    1e-6 at the ends (measured by the synth tests). Thread: any. */
inline float fastExp (float x) noexcept
{
    return fastExp2 (x * 1.44269504089f);
}
