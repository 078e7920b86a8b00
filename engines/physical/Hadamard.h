#pragma once
#include "engines/physical/Vecteur4.h"

namespace Physique
{
/** The butterflies of one Walsh-Hadamard stage of span 1 and 2 inside four values: each output
    is the same single sum or difference as in the scalar transform, so the values are the same. */
inline v4 hadamardInnerStages (v4 q) noexcept
{
    using i4 = int __attribute__ ((vector_size (16)));
    constexpr v4 signe1 = { 1.0f, -1.0f, 1.0f, -1.0f }, signe2 = { 1.0f, 1.0f, -1.0f, -1.0f };
#if defined (__clang__)
    q = __builtin_shufflevector (q, q, 0, 0, 2, 2) + __builtin_shufflevector (q, q, 1, 1, 3, 3) * signe1;
    return __builtin_shufflevector (q, q, 0, 1, 0, 1) + __builtin_shufflevector (q, q, 2, 3, 2, 3) * signe2;
#else
    q = __builtin_shuffle (q, i4 { 0, 0, 2, 2 }) + __builtin_shuffle (q, i4 { 1, 1, 3, 3 }) * signe1;
    return __builtin_shuffle (q, i4 { 0, 1, 0, 1 }) + __builtin_shuffle (q, i4 { 2, 3, 2, 3 }) * signe2;
#endif
}

/** In-place Walsh-Hadamard transform in natural (Sylvester) order of N = 8 or 16 values (16-byte
    aligned), four at a time: a - b is computed as a + (-b), which is the same value.
    Thread: any (touches only its argument). */
template <int N>
inline void hadamard (float* x) noexcept
{
    static_assert (N == 8 || N == 16);
    v4* q = reinterpret_cast<v4*> (x);
#pragma GCC unroll 4
    for (int k = 0; k < N / 4; ++k)
        q[k] = hadamardInnerStages (q[k]);
#pragma GCC unroll 2
    for (int h = 1; h < N / 4; h <<= 1)
#pragma GCC unroll 2
        for (int i = 0; i < N / 4; i += h << 1)
#pragma GCC unroll 2
            for (int j = i; j < i + h; ++j)
            {
                const v4 a = q[j], b = q[j + h];
                q[j] = a + b;
                q[j + h] = a - b;
            }
}
} // namespace Physique
