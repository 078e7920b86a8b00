#pragma once
#include <juce_graphics/juce_graphics.h>

/** The two typefaces of the MIDI page's views. Thread: message. */
namespace Seq::Theme
{
/** The default typeface, plain, at the given height. */
juce::Font font (float height);
/** The default monospaced typeface, bold, at the given height. */
juce::Font mono (float height);
} // namespace Seq::Theme
