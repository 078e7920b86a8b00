#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>
#include <utility>

/** The look both generator windows share: their colours, section titles, coloured buttons and
    the laying out of a row of buttons from its right end. Thread: message. */
namespace Apparence
{
const juce::Colour fond (0xff080b10), ambre (0xffe8a840), texteClair (0xffc8d0dc), vert (0xff88ee88), vertFonce (0xff0e2a14),
                   listeFond (0xff0a0e14), contour (0xff1a2030), ligneChoisie (0xff1a2a3a);

/** A section title: font height 11 bold, amber. */
inline void titre (juce::Label& l, const juce::String& text)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (11.0f, juce::Font::bold));
    l.setColour (juce::Label::textColourId, ambre);
}

inline void colorer (juce::TextButton& b, juce::Colour button, juce::Colour text)
{
    b.setColour (juce::TextButton::buttonColourId, button);
    b.setColour (juce::TextButton::textColourOffId, text);
}

/** Lays components out from the right end of a row, each `width` wide with a gap of 6 between
    them; returns what is left of the row on the left. */
inline juce::Rectangle<int> fromRight (juce::Rectangle<int> row, std::initializer_list<std::pair<juce::Component*, int>> items)
{
    bool first = true;
    for (const auto& [component, width] : items)
    {
        if (! first)
            row.removeFromRight (6);
        first = false;
        component->setBounds (row.removeFromRight (width));
    }
    return row;
}
} // namespace Apparence
