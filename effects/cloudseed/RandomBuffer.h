#pragma once
#include <cstdint>
#include <vector>

namespace Cloudseed
{
/** The seeded random values every part of the reverb is built from (tap positions and gains,
    stage delays, line delays and modulation). The same seed always gives the same values.
    Thread: any; the forms that fill an array never allocate. */
struct RandomBuffer
{
    /** count values in [0, 1): x <- x * 22695477 + 1 (mod 2^32) from the low 32 bits of the seed. */
    static void Generate (uint64_t seed, int count, float* out) noexcept;

    /** a_i * (1 - seedMix) + b_i * seedMix, a from the seed and b from its bitwise complement. */
    static void Generate (uint64_t seed, int count, float seedMix, float* out) noexcept;

    static std::vector<float> Generate (uint64_t seed, int count);
    static std::vector<float> Generate (uint64_t seed, int count, float seedMix);
};

/** The source of the random starting phases of one reverb's modulated delays and stages: a
    small generator seeded from a process-wide counter, so two reverbs start at different phases.
    Thread: message (used while the reverb is built). */
class PhaseSource
{
public:
    /** Seeded from a process-wide count: every source differs from the ones before it. */
    PhaseSource();
    /** Seeded from `count` as the count-seeded source numbered `count` would be: the same
        phases every time. */
    explicit PhaseSource (uint64_t count) noexcept;
    /** A phase in 0.01 .. 0.99. */
    double next() noexcept;
private:
    uint64_t state;
};
} // namespace Cloudseed
