#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include <algorithm>
#include <array>

namespace qel
{
/** A beat-slot effect whose parameters are `Count` floats stored in number order from `First`:
    reading a parameter (0 outside them), the chunk (the floats in order) and restoring a chunk
    of exactly that size through SetParameterEx. An effect whose chunk differs overrides the two.
    Thread: as the effect's. */
template <int First, int Count>
class StoredParametersEffect : public EzmarPluginClass
{
public:
    static constexpr int kFirst = First, kCount = Count;

    float getParameter (int number) override { return storedParameter (p, kFirst, kCount, number); }
    juce::MemoryBlock getChunk() override { return chunkOf (p, kCount); }
    int setChunk (const void* data, int size) override { return setChunkInOrder (data, size, kFirst, kCount); }

protected:
    /** The parameters' values at construction, in number order. */
    explicit StoredParametersEffect (const std::array<float, (size_t) Count>& initial) noexcept
    {
        std::copy (initial.begin(), initial.end(), p);
    }

    float p[Count];
};
} // namespace qel
