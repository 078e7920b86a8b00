#pragma once
#include <array>
#include <atomic>

/** The 808 macro block of synth layer 1: eight values 0..1 and an on flag. The audio road does
    not read the values; the editor shows the block for synth layer 1 while it is on, and the
    whole-instrument state saves and restores it. Thread: any (every field atomic). */
struct Macros808
{
    static constexpr int numValues = 8;
    /** The values' names, in stored order (the attribute names of the state's `Macros808`). */
    static constexpr std::array<const char*, numValues> names { "punch", "decay", "drive", "bite",
                                                                 "presence", "glide", "slide", "fx" };

    std::array<std::atomic<float>, numValues> values {};
    std::atomic<bool> on { false };

    /** True when the block is on for synth layer `synthLayer` (0..3): only layer 0, only while on. */
    bool isOnFor (int synthLayer) const noexcept { return synthLayer == 0 && on.load(); }
};
