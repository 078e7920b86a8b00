#pragma once
#include "engines/sampler/SF2Zone.h"
#include <array>
#include <deque>
#include <vector>

class SamplerEngine;

/** Undo and redo of the zone lists of the four sampler layers: one pair of snapshot stacks per
    layer, so a snapshot is only ever restored into the layer whose samples its zones point at.
    A snapshot is the whole zone list by value; at most `depth` are kept for undo. Replacing a
    layer's bank (load, new, merge, import, paste of a layer) must `clear` its pair.
    Thread: message. Allocates. */
class ZoneHistory
{
public:
    static constexpr int depth = 50;
    static constexpr int numLayers = 4;

    /** Keeps the layer's current zone list to go back to, and forgets its redo. */
    void push (const SamplerEngine& engine, int layer);
    /** Keeps `zones`, the layer's list as it was before an edit that has now changed it (an
        import that added zones), to go back to; forgets its redo. */
    void push (std::vector<SF2Zone> zones, int layer);
    /** Restores the layer's last snapshot (keeping the current list for redo); false when there
        is none. */
    bool undo (SamplerEngine& engine, int layer);
    /** The mirror of undo; false when nothing was undone. */
    bool redo (SamplerEngine& engine, int layer);
    /** Forgets the layer's history (its bank was replaced). */
    void clear (int layer);
    int undoCount (int layer) const;

private:
    struct Stacks
    {
        std::deque<std::vector<SF2Zone>> undo, redo;
    };
    /** Restores the back snapshot of `from`, keeping the current list at the back of `to`. */
    static bool step (std::deque<std::vector<SF2Zone>>& from, std::deque<std::vector<SF2Zone>>& to, SamplerEngine& engine);
    Stacks* stacksOf (int layer);
    const Stacks* stacksOf (int layer) const;
    std::array<Stacks, numLayers> layers;
};
