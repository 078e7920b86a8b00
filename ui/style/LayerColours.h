#pragma once
#include <juce_graphics/juce_graphics.h>
#include <array>

/** The four layer colours (ARGB), layer 1 to 4, of each style in the order of the style table
    (Morlix, Army, DAW): the mixer strips and the sampler, synth and physical layer bars share
    them. The light style's are darker shades of the same hues, so that a layer's name reads on
    its light insets. */
inline constexpr std::array<std::array<juce::uint32, 4>, 3> kLayerColours {{
    { 0xff4cc9f0, 0xffaa88ff, 0xffff6688, 0xffffcc44 },
    { 0xff4cc9f0, 0xffaa88ff, 0xffff6688, 0xffffcc44 },
    { 0xff0a4a5e, 0xff4a2e9a, 0xff8a1030, 0xff5a4300 },
}};

/** Layer `layer`'s colour (0..3, clamped) in the current style. Thread: message. */
juce::Colour layerColour (int layer);
