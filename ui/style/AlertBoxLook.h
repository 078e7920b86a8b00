#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** How our alert windows are painted: the icon (warning triangle, information or question disc)
    sits in its own column left of the heading, level with it, and never under the text.
    Thread: message. */
namespace AlertBoxLook
{
/** The icon's square inside an alert whose text is drawn from `textLeft` and whose heading's
    top is `headingTop`. */
juce::Rectangle<float> iconBounds (int textLeft, int headingTop);

/** The warning triangle's colour. */
juce::Colour warningColour();

/** Paints the whole alert box: outline, background, icon and text. */
void paint (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&,
            int buttonHeight);
} // namespace AlertBoxLook
