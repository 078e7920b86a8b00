#include "effects/FxSlotState.h"
#include "effects/FxEffectRegistry.h"
#include "effects/FxPrebuilt.h"

FxSlotState::FxSlotState (double rate, int block, int initialType)
    : sampleRate (rate > 0.0 ? rate : 44100.0), maxBlock (block > 0 ? block : 512)
{
    shared.allocate();
    // The effects on the shared memory are small (the memory is the shared state's) and a slot
    // switched between them carries on from that memory at once, so they are all built here;
    // of the others, only the effect of the slot's present type.
    for (int t = 1; t < kFxSlotTypeCount; ++t)
        if (t == initialType || FxEffectRegistry::get (t).sharesSlotMemory)
            build (t);
}

std::unique_ptr<FxEffect> FxSlotState::make (int type)
{
    if (type <= 0 || type >= kFxSlotTypeCount || FxEffectRegistry::get (type).home != FxEffectHome::slot)
        return nullptr;
    if (auto ready = FxPrebuilt::takeInSlot (type, sampleRate, maxBlock))
        return ready;
    auto e = FxEffectRegistry::createInSlot (type, shared);
    if (e != nullptr)
        e->prepare (sampleRate, maxBlock);
    return e;
}

bool FxSlotState::holds (int type) const noexcept
{
    if (type <= 0 || type >= kFxSlotTypeCount)
        return true;
    const auto& d = FxEffectRegistry::get (type);
    return d.home != FxEffectHome::slot || d.createInSlot == nullptr || owned[(size_t) type] != nullptr;
}

void FxSlotState::build (int type)
{
    if (holds (type))
        return;
    auto e = make (type);
    if (e == nullptr)
        return;
    // Built before the state is published, or an effect with memory of its own: clearing it
    // here touches nothing the audio thread is using.
    e->reset();
    FxEffect* raw = e.get();
    owned[(size_t) type] = std::move (e);
    handed[(size_t) type].store (raw, std::memory_order_release);
}

FxEffect* FxSlotState::effectFor (int type) noexcept
{
    if (type <= 0 || type >= kFxSlotTypeCount)
        return nullptr;
    auto& mine = taken[(size_t) type];
    if (mine == nullptr)
        mine = handed[(size_t) type].load (std::memory_order_acquire);
    return mine;
}

void FxSlotState::reset() noexcept
{
    for (auto* e : taken)
        if (e != nullptr)
            e->reset();
    shared.reset();
    frame.reset();
}
