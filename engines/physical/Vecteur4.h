#pragma once

namespace Physique
{
/** Four floats processed together (the GCC and Clang vector extension). Arrays read through it
    are 16-byte aligned and used in multiples of four. */
typedef float v4 __attribute__ ((vector_size (16)));

inline bool detecterAvx() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
#else
    return false;
#endif
}
/** Whether this processor runs AVX, for the loops that have an eight-lane path (AVX without FMA:
    every lane rounds as in four). Thread: any. */
inline const bool avecAvx = detecterAvx();

/** Marks a function built twice: in AVX2 encoding (three-operand instructions, eight-lane vectors),
    chosen once at run time where the processor has it, and plain. AVX2 alone brings no fused
    multiply-add, so both builds give the same output to the bit. */
#define PHYSIQUE_AVX2_OU_SIMPLE __attribute__ ((target_clones ("avx2", "default")))
} // namespace Physique
