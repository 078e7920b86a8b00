#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>
#include <utility>

/** The look both generator windows share: their colours, section titles, coloured buttons and
    the laying out of a row of buttons from its right end. Thread: message. */
namespace GeneratorLook
{
const juce::Colour fond (0xff080b10), amber (0xffe8a840), lightText (0xffc8d0dc), green (0xff88ee88), darkGreen (0xff0e2a14),
                   listBackground (0xff0a0e14), outline (0xff1a2030), chosenRow (0xff1a2a3a);

/** A section title: font height 11 bold, amber. */
inline void titre (juce::Label& l, const juce::String& text)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (11.0f, juce::Font::bold));
    l.setColour (juce::Label::textColourId, amber);
}

inline void colourButton (juce::TextButton& b, juce::Colour button, juce::Colour text)
{
    b.setColour (juce::TextButton::buttonColourId, button);
    b.setColour (juce::TextButton::textColourOffId, text);
}

/** The tries list: rows of 20, dark background and outline. */
inline void styleList (juce::ListBox& l)
{
    l.setRowHeight (20);
    l.setColour (juce::ListBox::backgroundColourId, listBackground);
    l.setColour (juce::ListBox::outlineColourId, outline);
    l.setOutlineThickness (1);
}

/** The compare toggle: amber when on. */
inline void styleCompareToggle (juce::TextButton& b, const juce::String& text, const juce::String& tooltip)
{
    b.setButtonText (text);
    b.setClickingTogglesState (true);
    b.setTooltip (tooltip);
    b.setColour (juce::TextButton::buttonOnColourId, amber);
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff111111));
}

/** The status line, the read-only rules view and the instruction box. */
inline void styleStatus (juce::Label& l)
{
    l.setFont (juce::Font (12.0f));
    l.setColour (juce::Label::textColourId, lightText);
    l.setJustificationType (juce::Justification::topLeft);
}

inline void styleRulesView (juce::TextEditor& t)
{
    t.setMultiLine (true, true);
    t.setReadOnly (true);
    t.setScrollbarsShown (true);
    t.setFont (juce::Font (12.0f));
    t.setColour (juce::TextEditor::backgroundColourId, listBackground);
    t.setColour (juce::TextEditor::textColourId, lightText);
    t.setColour (juce::TextEditor::outlineColourId, outline);
}

inline void styleInstruction (juce::TextEditor& t, const juce::String& whenEmpty)
{
    t.setMultiLine (true, true);
    t.setReturnKeyStartsNewLine (true);
    t.setFont (juce::Font (13.0f));
    t.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0e1420));
    t.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    t.setTextToShowWhenEmpty (whenEmpty, juce::Colour (0xff556070));
}

/** One row of a tries list: the name in amber bold, then its text. */
inline void paintTry (juce::Graphics& g, const juce::String& name, const juce::String& text, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (chosenRow);
    g.setFont (juce::Font (12.0f, juce::Font::bold));
    g.setColour (amber);
    g.drawText (name, 6, 0, 210, height, juce::Justification::centredLeft, true);
    g.setFont (juce::Font (11.0f));
    g.setColour (lightText);
    g.drawText (text, 222, 0, width - 228, height, juce::Justification::centredLeft, true);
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
/** The part of a generator window below its top row, from the top of `r`: a gap of 10, the tries
    title, a zone of 220 (the list over a row of 28 of `listButtons` laid from the right), a gap
    of 4, the status line of 34, a gap of 6, the rules title; from the bottom a zone of 140 (gap
    of 10, the instruction title, the instruction box over a row of 28 of `teachButtons`); the
    rules view between. */
inline void layOutBelow (juce::Rectangle<int> r, juce::Label& triesTitle, juce::ListBox& list,
                          std::initializer_list<std::pair<juce::Component*, int>> listButtons, juce::Label& status,
                          juce::Label& rulesTitle, juce::TextEditor& rules, juce::Label& teachTitle, juce::TextEditor& teach,
                          std::initializer_list<std::pair<juce::Component*, int>> teachButtons)
{
    r.removeFromTop (10);
    triesTitle.setBounds (r.removeFromTop (16));
    auto zone = r.removeFromTop (220);
    fromRight (zone.removeFromBottom (28), listButtons);
    zone.removeFromBottom (4);
    list.setBounds (zone);
    r.removeFromTop (4);
    status.setBounds (r.removeFromTop (34));
    r.removeFromTop (6);
    rulesTitle.setBounds (r.removeFromTop (16));
    auto bas = r.removeFromBottom (140);
    rules.setBounds (r);
    bas.removeFromTop (10);
    teachTitle.setBounds (bas.removeFromTop (16));
    fromRight (bas.removeFromBottom (28), teachButtons);
    bas.removeFromBottom (6);
    teach.setBounds (bas);
}
} // namespace GeneratorLook
