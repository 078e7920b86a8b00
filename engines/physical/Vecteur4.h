#pragma once
#include "core/system/CpuFeatures.h"

namespace Physique
{
/** Four floats processed together (the GCC and Clang vector extension). Arrays read through it
    are 16-byte aligned and used in multiples of four. */
typedef float v4 __attribute__ ((vector_size (16)));

/** Turns four vectors into their columns: lane k of a, b, c and d becomes vector k (a for
    lane 0 ... d for lane 3). Only moves values. */
inline void transposer (v4& a, v4& b, v4& c, v4& d) noexcept
{
    const v4 t0 = __builtin_shufflevector (a, b, 0, 4, 1, 5), t1 = __builtin_shufflevector (c, d, 0, 4, 1, 5);
    const v4 t2 = __builtin_shufflevector (a, b, 2, 6, 3, 7), t3 = __builtin_shufflevector (c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector (t0, t1, 0, 1, 4, 5);
    b = __builtin_shufflevector (t0, t1, 2, 3, 6, 7);
    c = __builtin_shufflevector (t2, t3, 0, 1, 4, 5);
    d = __builtin_shufflevector (t2, t3, 2, 3, 6, 7);
}

/** Whether this processor runs AVX, for the loops that have an eight-lane path (AVX without FMA:
    every lane rounds as in four). Thread: any. */
inline const bool avecAvx = CpuFeatures::avx();

/** Whether this processor runs AVX2 with fused multiply-add, for the loops that have a fused
    eight-lane path. Thread: any. */
inline const bool avecFma = CpuFeatures::avx2() && CpuFeatures::fma();

/** Whether this processor also runs AVX-512, for the fused loops that have a sixteen-lane path.
    Thread: any. */
inline const bool avecAvx512 = avecFma && CpuFeatures::avx512f();

/** Marks a function built twice: in AVX2 encoding (three-operand instructions, eight-lane vectors),
    chosen once at run time where the processor has it, and plain. AVX2 alone brings no fused
    multiply-add, so both builds give the same output to the bit. */
#define PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((target_clones ("avx2", "default")))
} // namespace Physique
