#pragma once
#include "core/system/CpuFeatures.h"

namespace Physique
{
/** Four floats processed together (the GCC and Clang vector extension). Arrays read through it
    are 16-byte aligned and used in multiples of four. */
typedef float v4 __attribute__ ((vector_size (16)));

/** Whether this processor runs AVX, for the loops that have an eight-lane path (AVX without FMA:
    every lane rounds as in four). Thread: any. */
inline const bool avecAvx = CpuFeatures::avx();

/** Marks a function built twice: in AVX2 encoding (three-operand instructions, eight-lane vectors),
    chosen once at run time where the processor has it, and plain. AVX2 alone brings no fused
    multiply-add, so both builds give the same output to the bit. */
#define PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((target_clones ("avx2", "default")))
} // namespace Physique
