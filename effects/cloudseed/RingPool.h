#pragma once
#include <cstddef>

namespace Cloudseed
{
/** Hands out the rings and block buffers of one reverb, in order, from the zeroed block at the
    end of the reverb's one allocation. Keeping every ring there leaves the small state of all the
    delays and stages side by side, so building a reverb touches a few pages instead of one per
    stage. Thread: message (while the reverb is built). */
struct RingPool
{
    float* next;
    float* end;

    /** The next n floats (zero); null once the pool is used up, which the sizes below rule out. */
    float* take (std::size_t n) noexcept
    {
        if (next == nullptr || (std::size_t) (end - next) < n)
            return nullptr;
        float* p = next;
        next += n;
        return p;
    }
};
} // namespace Cloudseed
