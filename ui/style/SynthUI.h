#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/style/Palette.h"

/** The shared toolbox of the editors' look besides the palette: fonts, the card painter and the
    hand-over of a finished component tree to a palette-driven look-and-feel. Thread: message. */
namespace SynthUI
{
/** Default typeface, 12, bold: captions under knobs, section labels. */
juce::Font labelFont();
/** Default typeface, 10.5, bold: small captions, chips, subtitles. */
juce::Font captionFont();
/** Default monospaced typeface, 12, plain: value read-outs and slider text boxes. */
juce::Font valueFont();
/** Default typeface, 12.5, bold: card and band titles. */
juce::Font titleFont();

/** Paints a rounded card with a header band (grip, title, optional subtitle, accent dot). */
void drawCard (juce::Graphics&, juce::Rectangle<int> area, const juce::String& title, int headerHeight,
               const juce::String& subtitle);

/** Removes the colours that the components of root carry themselves (buttons keep their on
    colours when they are S, M, D, SOLO or MUTE; editable labels keep theirs; caption labels take
    TEXT_MID), sets laf on root and refreshes the sliders' texts. */
void adoptMorlix (juce::Component& root, juce::LookAndFeel& laf);
} // namespace SynthUI

namespace DS
{
/** The smart number text of a knob (smartNumberText). Thread: any. */
juce::String smartText (double v);

/** Sets the slider's value-to-text function to smartText (the text is not refreshed). */
void applySmartFormat (juce::Slider&);
} // namespace DS
