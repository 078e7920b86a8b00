#include "engines/sampler/ZoneHistory.h"
#include "engines/sampler/SamplerEngine.h"

ZoneHistory::Stacks* ZoneHistory::stacksOf (int layer)
{
    return layer >= 0 && layer < numLayers ? &layers[(size_t) layer] : nullptr;
}

const ZoneHistory::Stacks* ZoneHistory::stacksOf (int layer) const
{
    return layer >= 0 && layer < numLayers ? &layers[(size_t) layer] : nullptr;
}

void ZoneHistory::push (const SamplerEngine& engine, int layer)
{
    auto* s = stacksOf (layer);
    if (s == nullptr)
        return;
    s->undo.push_back (engine.layerZones);
    while ((int) s->undo.size() > depth)
        s->undo.pop_front();
    s->redo.clear();
}

bool ZoneHistory::undo (SamplerEngine& engine, int layer)
{
    auto* s = stacksOf (layer);
    if (s == nullptr || s->undo.empty())
        return false;
    s->redo.push_back (engine.layerZones);
    auto snapshot = std::move (s->undo.back());
    s->undo.pop_back();
    engine.restoreZoneSnapshot (snapshot);
    return true;
}

bool ZoneHistory::redo (SamplerEngine& engine, int layer)
{
    auto* s = stacksOf (layer);
    if (s == nullptr || s->redo.empty())
        return false;
    s->undo.push_back (engine.layerZones);
    auto snapshot = std::move (s->redo.back());
    s->redo.pop_back();
    engine.restoreZoneSnapshot (snapshot);
    return true;
}

void ZoneHistory::clear (int layer)
{
    if (auto* s = stacksOf (layer))
    {
        s->undo.clear();
        s->redo.clear();
    }
}

int ZoneHistory::undoCount (int layer) const
{
    const auto* s = stacksOf (layer);
    return s == nullptr ? 0 : (int) s->undo.size();
}

int ZoneHistory::redoCount (int layer) const
{
    const auto* s = stacksOf (layer);
    return s == nullptr ? 0 : (int) s->redo.size();
}
