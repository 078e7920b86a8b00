#include "effects/FxSlotState.h"
#include "effects/FxEffectRegistry.h"

FxSlotState::FxSlotState (double rate, int block)
    : sampleRate (rate > 0.0 ? rate : 44100.0), maxBlock (block > 0 ? block : 512)
{
    shared.allocate();
    for (int t = 1; t < kFxSlotTypeCount; ++t)
        if (auto e = FxEffectRegistry::createInSlot (t, shared))
        {
            e->prepare (sampleRate, maxBlock);
            e->reset();
            effects[(size_t) t] = std::move (e);
        }
}

void FxSlotState::reset() noexcept
{
    for (auto& e : effects)
        if (e != nullptr)
            e->reset();
    shared.reset();
    frame.reset();
}
