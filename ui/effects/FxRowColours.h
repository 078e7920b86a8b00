#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/style/SynthUI.h"

/** The colours of the toggles and combos of an effect slot row. */
namespace FxRowColours
{
/** A toggle on the row's inset, lit in `textOn` when on. */
inline void toggle (juce::TextButton& b, juce::Colour textOn)
{
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::TRACK);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}

/** A combo on the row's inset. */
inline void combo (juce::ComboBox& c)
{
    c.setColour (juce::ComboBox::backgroundColourId, SynthUI::INSET);
    c.setColour (juce::ComboBox::textColourId, SynthUI::TEXT_MID);
    c.setColour (juce::ComboBox::outlineColourId, SynthUI::BORDER);
    c.setColour (juce::ComboBox::arrowColourId, SynthUI::TEXT_LO);
}
} // namespace FxRowColours
