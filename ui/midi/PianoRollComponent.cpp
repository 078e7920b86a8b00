/*
 * Maps a take label to one of eight fixed colours, so equal labels look alike wherever they are
 * shown.
 */
#include "ui/midi/PianoRollComponent.h"
#include <array>

juce::Colour PianoRollComponent::markerColour (const juce::String& label)
{
    static const std::array<juce::Colour, 8> palette { juce::Colour (0xff00cfff), juce::Colour (0xff44cc66),
                                                       juce::Colour (0xffffcc00), juce::Colour (0xffcc66ff),
                                                       juce::Colour (0xffff5566), juce::Colour (0xffff9944),
                                                       juce::Colour (0xff66ffcc), juce::Colour (0xff8899ff) };
    const auto up = label.toUpperCase();
    if (up.length() >= 2 && up[0] == 'T' && up[1] >= '1' && up[1] <= '5'
        && (up.length() == 2 || up[2] == 'A' || up[2] == 'B'))
        return palette[(size_t) (up[1] - '1')];
    // The hash is widened to 64 bits before abs because the lowest int has no positive twin.
    // Labels such as T10 land here too.
    return palette[(size_t) (std::abs ((juce::int64) up.hashCode()) & 7)];
}
