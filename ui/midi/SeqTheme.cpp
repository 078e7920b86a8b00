/*
 * Builds a new font at each call from JUCE's default typefaces.
 */
#include "ui/midi/SeqTheme.h"

namespace Seq::Theme
{
juce::Font font (float height) { return juce::Font (height, juce::Font::plain); }
juce::Font mono (float height) { return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::bold); }
} // namespace Seq::Theme
