/*
 * Shifts pitch by writing each input sample into a ring and reading it back through two moving
 * positions whose Hann-weighted samples are added. attach must hand over the ring before process
 * runs, since process writes to it unchecked. Both attach and reset put the counters 512 apart,
 * and process steps them together, so one grain is loudest while the other restarts.
 */
#include "effects/FxGrainState.h"
#include "effects/FxMath.h"
#include <cmath>
#include <array>
#include <cstring>

namespace
{
/** Hann window of one grain, 0.5 - 0.5 cos(2 pi k / 1024), built once at load time. */
const std::array<float, FxGrainState::grainLength> hannTable = [] {
    std::array<float, FxGrainState::grainLength> t {};
    for (int k = 0; k < FxGrainState::grainLength; ++k)
        t[(size_t) k] = 0.5f - 0.5f * (float) std::cos (fxmath::twoPi * k / FxGrainState::grainLength);
    return t;
}();
} // namespace

void FxGrainState::attach (float* zeroedRing) noexcept
{
    ring = zeroedRing;
    touched = false;
    write = 4096; readA = 0.0f; readB = 512.0f; countA = 0; countB = 512;
}

void FxGrainState::reset() noexcept
{
    // A ring that process has not written since the last clear is still zero, so the 8192-float
    // memset is skipped.
    if (ring != nullptr && touched)
        std::memset (ring, 0, sizeof (float) * (size_t) ringLength);
    touched = false;
    write = 4096; readA = 0.0f; readB = 512.0f; countA = 0; countB = 512;
}

float FxGrainState::process (float x, float ratio) noexcept
{
    constexpr int N = ringLength;
    constexpr float Nf = (float) N;
    touched = true;
    ring[write] = x;
    write = (write + 1) & (N - 1);

    auto readAt = [this] (float p) noexcept {
        // Read positions are kept within [0, N) by advance(), so no remainder is needed here.
        if (! (p >= 0.0f && p < Nf)) p = 0.0f;
        const int i = (int) p;
        const float f = p - (float) i;
        return ring[i & (N - 1)] * (1.0f - f) + ring[(i + 1) & (N - 1)] * f;
    };
    const float sA = readAt (readA), sB = readAt (readB);

    auto advance = [ratio, Nf] (float& r) noexcept {
        r += ratio;
        if (r >= Nf) r -= Nf;
        else if (r < 0.0f) r += Nf;
        // One wrap is enough for ratios up to 16; the remainder catches larger steps and a sum
        // rounded up to exactly 8192.
        if (! (r >= 0.0f && r < Nf)) r = std::fmod (std::fmod (r, Nf) + Nf, Nf);
    };
    advance (readA);
    advance (readB);

    const float wA = hannTable[(size_t) (countA % grainLength)];
    const float wB = hannTable[(size_t) (countB % grainLength)];

    const int restartPos = (write + N - grainLength) % N;
    // The jump falls where the window is about zero, so it makes no click. Grain A first restarts
    // on call 1024: write is 5120, so readA becomes 4096.
    if (countA >= grainLength - 1) { countA = 0; readA = (float) restartPos; } else ++countA;
    if (countB >= grainLength - 1) { countB = 0; readB = (float) restartPos; } else ++countB;

    return wA * sA + wB * sB;   // the two windows, half a window apart, sum to 1
}
