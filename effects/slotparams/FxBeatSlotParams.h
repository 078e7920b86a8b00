#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>

namespace BeatSlotsFx { class Effect; }

/** The beat-slot types' sixteen values, their saved state and the effect the chain publishes.
    Part of FxSlotParams (defaults, ranges and names are in its visitor).
    Thread: `bsState` on the message thread only; the rest any (atomic loads). */
struct FxBeatSlotParams
{
    std::array<std::atomic<float>, 16> bs;
    juce::MemoryBlock bsState;              ///< message thread only
    std::atomic<int> bsStateGeneration;
    std::atomic<BeatSlotsFx::Effect*> bsEffect { nullptr };  ///< published by the chain; not owned
};
