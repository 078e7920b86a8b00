/*
 * Supplies two kinds of randomness: repeatable value lists that depend only on seed and mix, and
 * starting phases that differ from one default-built PhaseSource to the next. The lists come from
 * a 32-bit congruential generator, the phases from a 64-bit xorshift state.
 */
#include "effects/cloudseed/RandomBuffer.h"
#include <atomic>
#include <cstddef>

namespace Cloudseed
{
void RandomBuffer::Generate (uint64_t seed, int count, float* out) noexcept
{
    uint32_t x = (uint32_t) (seed & 0xffffffffu);
    for (int i = 0; i < count; ++i)
    {
        x = x * 22695477u + 1u;
        out[i] = (float) x * (1.0f / 4294967296.0f);
    }
}

// A seedMix of 0 gives the same list as the plain form, 1 the complement's list.
void RandomBuffer::Generate (uint64_t seed, int count, float seedMix, float* out) noexcept
{
    uint32_t a = (uint32_t) (seed & 0xffffffffu);
    uint32_t b = (uint32_t) ((~seed) & 0xffffffffu);
    for (int i = 0; i < count; ++i)
    {
        a = a * 22695477u + 1u;
        b = b * 22695477u + 1u;
        const float va = (float) a * (1.0f / 4294967296.0f);
        const float vb = (float) b * (1.0f / 4294967296.0f);
        out[i] = va * (1.0f - seedMix) + vb * seedMix;
    }
}

// A negative count gives an empty vector.
std::vector<float> RandomBuffer::Generate (uint64_t seed, int count)
{
    std::vector<float> v ((std::size_t) (count > 0 ? count : 0));
    Generate (seed, (int) v.size(), v.data());
    return v;
}

std::vector<float> RandomBuffer::Generate (uint64_t seed, int count, float seedMix)
{
    std::vector<float> v ((std::size_t) (count > 0 ? count : 0));
    Generate (seed, (int) v.size(), seedMix, v.data());
    return v;
}

PhaseSource::PhaseSource() : PhaseSource ([] {
    static std::atomic<uint64_t> counter { 0 };
    return counter.fetch_add (1) + 1;
}())
{
}

// Xorshift can never leave a zero state, hence the fallback constant. Each mixing step is
// invertible, so only a count of 0 ends there, and the process-wide counter starts at 1.
PhaseSource::PhaseSource (uint64_t count) noexcept
{
    // splitmix64 of the count: neighbouring reverbs get unrelated sequences.
    uint64_t z = count * 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    state = z ^ (z >> 31);
    if (state == 0) state = 0x2545f4914f6cdd1dull;
}

double PhaseSource::next() noexcept
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The top 53 bits fit a double exactly.
    const double r = (double) (state >> 11) * (1.0 / 9007199254740992.0);   // [0, 1)
    return 0.01 + 0.98 * r;
}
} // namespace Cloudseed
