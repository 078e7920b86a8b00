#pragma once
#include <juce_graphics/juce_graphics.h>
#include <array>

/** The four layer colours (ARGB), layer 1 to 4: the mixer strips and the sampler, synth and
    physical layer bars share them. */
inline constexpr std::array<juce::uint32, 4> kLayerColours { 0xff4cc9f0, 0xffaa88ff, 0xffff6688, 0xffffcc44 };
