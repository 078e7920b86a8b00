#include "effects/FxSharedState.h"
#include <cstring>

void FxSharedState::allocate()
{
    delayL.calloc ((size_t) delayLength);
    delayR.calloc ((size_t) delayLength);
    ringL.calloc ((size_t) ringLength);
    ringR.calloc ((size_t) ringLength);
    for (auto& g : grains)
        g.allocate();
    clearPositions();
}

void FxSharedState::reset() noexcept
{
    if (delayTouched && delayL != nullptr)
    {
        std::memset (delayL.get(), 0, sizeof (float) * (size_t) delayLength);
        std::memset (delayR.get(), 0, sizeof (float) * (size_t) delayLength);
    }
    if (ringTouched && ringL != nullptr)
    {
        std::memset (ringL.get(), 0, sizeof (float) * (size_t) ringLength);
        std::memset (ringR.get(), 0, sizeof (float) * (size_t) ringLength);
    }
    for (auto& g : grains)
        g.reset();
    clearPositions();
}

void FxSharedState::clearPositions() noexcept
{
    delayWriteL = delayWriteR = ringWriteL = ringWriteR = 0;
    phaseL = 0.0f; phaseR = 0.5f;
    toneL = toneR = 0.0f;
    delayTouched = ringTouched = false;
}
