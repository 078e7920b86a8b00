/*
 * Moves whole zone lists between the engine and a layer's undo and redo deques. A push files a
 * list for undo and empties redo; undo and redo then share one step, run in opposite directions. A
 * layer outside 0 to 3 keeps nothing, and its calls return false or 0.
 */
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
    // The layer only picks the stacks; the list is the engine's layerZones, so the caller must
    // pass the layer that list belongs to.
    push (engine.layerZones, layer);
}

void ZoneHistory::push (std::vector<SF2Zone> zones, int layer)
{
    auto* s = stacksOf (layer);
    if (s == nullptr)
        return;
    s->undo.push_back (std::move (zones));
    while ((int) s->undo.size() > depth)
        s->undo.pop_front();
    s->redo.clear();
}

bool ZoneHistory::step (std::deque<std::vector<SF2Zone>>& from, std::deque<std::vector<SF2Zone>>& to, SamplerEngine& engine)
{
    if (from.empty())
        return false;
    // The current list is filed before the restore replaces it, so the opposite step can come back
    // to it.
    to.push_back (engine.layerZones);
    auto snapshot = std::move (from.back());
    from.pop_back();
    engine.restoreZoneSnapshot (snapshot);
    return true;
}

bool ZoneHistory::undo (SamplerEngine& engine, int layer)
{
    auto* s = stacksOf (layer);
    return s != nullptr && step (s->undo, s->redo, engine);
}

bool ZoneHistory::redo (SamplerEngine& engine, int layer)
{
    // The current list goes back on the undo stack without the depth trim of push.
    auto* s = stacksOf (layer);
    return s != nullptr && step (s->redo, s->undo, engine);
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

