// A text a paint() draws too wide for its room is cut: the framework ends it with three full
// stops, inside the component, so no glyph lies outside its clip. The same text with room for
// it, or wrapped to two lines that hold it, is whole; and a label's or a button's own text that
// ends in full stops ("Load IR...") is its text, not a cut. A text running on past its
// component is cut also where the component's edge falls between two words.
#include "PageRules.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
struct Root : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** Paints its text into its whole width, on one line (drawText) or up to two (drawFittedText);
    with no lines, into a room far wider than itself. */
struct Painted : juce::Component
{
    Painted (juce::String t, int lines) : text (std::move (t)), lines (lines) {}
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (13.0f));
        if (lines == 0)
            g.drawText (text, getLocalBounds().withWidth (400), juce::Justification::centredLeft, false);
        else if (lines == 1)
            g.drawText (text, getLocalBounds(), juce::Justification::centredLeft, true);
        else
            g.drawFittedText (text, getLocalBounds(), juce::Justification::centredLeft, lines, 1.0f);
    }
    juce::String text;
    int lines;
};

} // namespace

TEST (PageRules, PaintedTextEndedEarlyIsCut)
{
    struct Case
    {
        const char* what;
        const char* text;
        int width, height, lines;
        bool cut;
    };
    const Case cases[] = {
        { "one line with room", "E.PIANO TREMOLO DEPTH", 260, 32, 1, false },
        { "one line without room", "E.PIANO TREMOLO DEPTH", 130, 32, 1, true },
        { "two lines that hold it", "E.PIANO TREMOLO DEPTH", 130, 32, 2, false },
        { "two lines that do not", "E.PIANO TREMOLO DEPTH WITH MORE WORDS", 80, 32, 2, true },
        // A paint's own full stops cannot be told from the framework's: a paint writes its own
        // ellipsis as one character, or is one of the instrument's texts that end so whole.
        { "three full stops of its own, with room", "Loading...", 260, 32, 1, true },
        { "the tuner's waiting text, with room", "play a note...", 260, 32, 1, false },
        { "the tuner's waiting text, without room", "play a note...", 60, 32, 1, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Root root;
        root.setName ("root");
        root.setBounds (0, 0, 300, 60);
        Painted painted (c.text, c.lines);
        painted.setName ("painted");
        painted.setBounds (10, 10, c.width, c.height);
        root.addAndMakeVisible (painted);
        EXPECT_EQ (PageRules::breaks (PageRules::check (root), "cut", "root/painted"), c.cut);
    }
}

TEST (PageRules, FullStopsOfALabelOrButtonTextAreNotACut)
{
    Root root;
    root.setName ("root");
    root.setBounds (0, 0, 300, 80);
    juce::Label label ("label", "Choose a file...");
    label.setFont (juce::Font (13.0f));
    label.setBounds (10, 10, 200, 24);
    juce::TextButton button ("Load IR...");
    button.setName ("button");
    button.setTooltip ("Load an impulse response");
    button.setBounds (10, 40, 120, 24);
    root.addAndMakeVisible (label);
    root.addAndMakeVisible (button);
    const auto breaches = PageRules::check (root);
    EXPECT_FALSE (PageRules::breaks (breaches, "cut", "root/label"));
    EXPECT_FALSE (PageRules::breaks (breaches, "cut", "root/button"));
}

TEST (PageRules, PaintedTextRunningPastItsComponentIsCut)
{
    // The edge in the space after "WORDS THAT": no glyph is cut through, the rest is left out.
    const juce::Font font (13.0f);
    const int edge = (int) std::ceil (font.getStringWidthFloat ("WORDS THAT")) + 1;
    for (const bool fits : { true, false })
    {
        SCOPED_TRACE (fits ? "whole" : "running on");
        Root root;
        root.setName ("root");
        root.setBounds (0, 0, 300, 60);
        Painted painted (fits ? "WORDS THAT" : "WORDS THAT RUN ON", 0);
        painted.setName ("painted");
        painted.setBounds (10, 10, edge, 32);
        root.addAndMakeVisible (painted);
        EXPECT_EQ (PageRules::breaks (PageRules::check (root), "cut", "root/painted"), ! fits);
    }
}
