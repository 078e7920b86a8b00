/*
 * Cuts one zeroed block into the delay, ring and grain buffers and later returns them to their
 * starting state. The touched flags decide which buffer groups reset has to clear.
 */
#include "effects/FxSharedState.h"
#include <cstring>
#include <tuple>

void FxSharedState::allocate()
{
    // The sum must equal what the takes below hand out: 192002 floats for the delays, 8192 for the
    // rings, plus the four grain rings. A new buffer needs its length added here.
    constexpr size_t floats = 2 * (size_t) delayLength + 2 * (size_t) ringLength
                              + std::tuple_size<decltype (grains)>::value * (size_t) FxGrainState::ringLength;
    block = ZeroedPages (floats * sizeof (float));
    float* next = static_cast<float*> (block.get());
    auto take = [&next] (size_t count) { float* p = next; next += count; return p; };
    delayL.data = take ((size_t) delayLength);
    delayR.data = take ((size_t) delayLength);
    ringL.data = take ((size_t) ringLength);
    ringR.data = take ((size_t) ringLength);
    for (auto& g : grains)
        g.attach (take ((size_t) FxGrainState::ringLength));
    clearPositions();
}

void FxSharedState::reset() noexcept
{
    // The null test covers a reset before allocate.
    if (delayTouched && delayL.get() != nullptr)
    {
        std::memset (delayL.get(), 0, sizeof (float) * (size_t) delayLength);
        std::memset (delayR.get(), 0, sizeof (float) * (size_t) delayLength);
    }
    if (ringTouched && ringL.get() != nullptr)
    {
        std::memset (ringL.get(), 0, sizeof (float) * (size_t) ringLength);
        std::memset (ringR.get(), 0, sizeof (float) * (size_t) ringLength);
    }
    for (auto& g : grains)
        g.reset();
    // Comes last, because it lowers the touched flags tested above.
    clearPositions();
}

void FxSharedState::clearPositions() noexcept
{
    delayWriteL = delayWriteR = ringWriteL = ringWriteR = 0;
    phaseL = 0.0f; phaseR = 0.5f;
    toneL = toneR = 0.0f;
    delayTouched = ringTouched = false;
}
