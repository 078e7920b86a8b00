#include "effects/FxPrebuilt.h"
#include "effects/FxChainXml.h"
#include "effects/FxEffectRegistry.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/FxSlotParams.h"

namespace
{
thread_local FxPrebuilt* inUse = nullptr;

bool prebuiltInSlot (int type) noexcept
{
    const auto& d = FxEffectRegistry::get (type);
    return d.home == FxEffectHome::slot && d.createInSlot != nullptr && ! d.sharesSlotMemory;
}
} // namespace

FxPrebuilt::FxPrebuilt (const juce::XmlElement& document, double rate, int block)
    : sampleRate (rate > 0.0 ? rate : 44100.0), maxBlock (std::max (block, 1))
{
    // Depth first over every element; a slot's own children (an equaliser's bands) are its own.
    std::vector<const juce::XmlElement*> stack { &document };
    while (! stack.empty())
    {
        const auto* e = stack.back();
        stack.pop_back();
        if (e->hasTagName ("Slot"))
        {
            addSlot (*e);
            continue;
        }
        for (const auto* c = e->getFirstChildElement(); c != nullptr; c = c->getNextElement())
            if (! c->isTextElement())
                stack.push_back (c);
    }
}

FxPrebuilt::~FxPrebuilt() = default;

void FxPrebuilt::addSlot (const juce::XmlElement& slot)
{
    auto params = std::make_unique<FxSlotParams>();
    FxChainXml::readSlotParams (XmlLecture::Index (slot), *params, nullptr);
    const int type = params->type.load();
    const auto& d = FxEffectRegistry::get (type);
    Entry entry;
    entry.type = type;
    if (d.home == FxEffectHome::messageThread)
    {
        entry.file = params->irFile;
        entry.effect = FxEffectRegistry::build (type, *params, sampleRate, maxBlock);
        // A beat-slot effect with a state is built by the slot itself, which may carry the state
        // of the effect it replaces.
        if (const auto* bs = entry.effect != nullptr ? entry.effect->beatSlotEffect() : nullptr; bs != nullptr && bs->hasState())
            entry.effect.reset();
    }
    else if (prebuiltInSlot (type))
    {
        // These types keep all their memory in themselves: the shared state is not touched.
        FxSharedState unused;
        entry.inSlot = true;
        entry.effect = FxEffectRegistry::createInSlot (type, unused);
        if (entry.effect != nullptr)
        {
            entry.effect->prepare (sampleRate, maxBlock);
            entry.effect->reset();
        }
    }
    if (entry.effect != nullptr)
        entries.push_back (std::move (entry));
}

FxPrebuilt::Use::Use (FxPrebuilt* pool) noexcept : previous (inUse)
{
    inUse = pool;
}

FxPrebuilt::Use::~Use()
{
    inUse = previous;
}

std::unique_ptr<FxEffect> FxPrebuilt::takeBuilt (int type, const FxSlotParams& params, double rate, int block)
{
    auto* pool = inUse;
    if (pool == nullptr || rate != pool->sampleRate || block != pool->maxBlock)
        return nullptr;
    // Made for the same file too: an impulse response read for another slot is not this one's.
    for (auto it = pool->entries.begin(); it != pool->entries.end(); ++it)
        if (! it->inSlot && it->type == type && it->file == params.irFile && it->effect->matches (params))
        {
            auto taken = std::move (it->effect);
            pool->entries.erase (it);
            taken->follow (params);   // hands over a read that has finished meanwhile
            return taken;
        }
    return nullptr;
}

std::unique_ptr<FxEffect> FxPrebuilt::takeInSlot (int type, double rate, int block)
{
    auto* pool = inUse;
    if (pool == nullptr || rate != pool->sampleRate || block != pool->maxBlock || ! prebuiltInSlot (type))
        return nullptr;
    for (auto it = pool->entries.begin(); it != pool->entries.end(); ++it)
        if (it->inSlot && it->type == type)
        {
            auto taken = std::move (it->effect);
            pool->entries.erase (it);
            return taken;
        }
    return nullptr;
}
