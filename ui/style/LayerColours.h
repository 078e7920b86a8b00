#pragma once
#include <juce_graphics/juce_graphics.h>
#include <array>

/** The four layer colours (ARGB), layer 1 to 4, of each style in the order of the style table
    (Morlix, Army, DAW): the mixer strips and the sampler, synth and physical layer bars share
    them. Each style's shades of the same four hues read at 4.5:1 on its insets, lit or not: the
    Army insets are lighter than Morlix's, and the light style's shades are dark. */
inline constexpr std::array<std::array<juce::uint32, 4>, 3> kLayerColours {{
    { 0xff4cc9f0, 0xffaa88ff, 0xffff6688, 0xffffcc44 },
    { 0xff4cc9f0, 0xffbca4ff, 0xffff8aa2, 0xffffcc44 },
    { 0xff0a4a5e, 0xff4a2e9a, 0xff8a1030, 0xff5a4300 },
}};

/** Layer `layer`'s colour (0..3, clamped) in the current style. Thread: message. */
juce::Colour layerColour (int layer);
