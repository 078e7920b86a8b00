#pragma once

/** The vector instructions this processor runs, for the loops that have a wider build
    chosen at run time. False on processors other than x86.
    Each answer is a read of what the processor reported at start-up (no lock). Thread: any. */
namespace CpuFeatures
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
inline bool avx() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
}
inline bool avx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}
inline bool fma() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("fma") != 0;
}
inline bool avx512f() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx512f") != 0;
}
#else
inline bool avx() noexcept { return false; }
inline bool avx2() noexcept { return false; }
inline bool fma() noexcept { return false; }
inline bool avx512f() noexcept { return false; }
#endif
} // namespace CpuFeatures
