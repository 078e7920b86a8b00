// Text only counts where it is on screen: a low-contrast text breaks the contrast rule while it
// shows, and not once a sibling painted above it covers it; half covered, or under a see-through
// sibling, it still does, and under a small sibling that paints nothing it stays the text's own.
#include "PageRules.h"
#include <gtest/gtest.h>

namespace
{
/** A sibling painted above the text: a plain fill of one colour, not marked opaque (so the
    framework still paints the text under it, as it does under a call-out). */
struct Cover : juce::Component
{
    explicit Cover (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::Colour colour;
};

struct Root : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

} // namespace

TEST (PageRules, TextCoveredByASiblingIsNotOnScreen)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> cover;   // the sibling painted above the text (none when empty)
        juce::Colour colour;
        bool breach;
    };
    const Case cases[] = {
        { "visible", {}, juce::Colour (0xff202020), true },
        { "fully covered by an opaque sibling", { 0, 0, 300, 80 }, juce::Colour (0xff202020), false },
        { "half covered", { 0, 0, 150, 80 }, juce::Colour (0xff202020), true },
        { "under a see-through sibling", { 0, 0, 300, 80 }, juce::Colour (0xff202020).withAlpha (0.3f), true },
        { "under a small sibling that paints nothing", { 10, 36, 280, 8 }, juce::Colours::transparentBlack, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Root root;
        root.setName ("root");
        root.setBounds (0, 0, 300, 80);
        juce::Label text ("text", "Dim words on black");
        text.setColour (juce::Label::textColourId, juce::Colour (0xff5a5a5a));
        text.setFont (juce::Font (18.0f));
        text.setJustificationType (juce::Justification::centred);
        text.setBounds (20, 20, 260, 40);
        root.addAndMakeVisible (text);
        Cover cover (c.colour);
        cover.setName ("cover");
        cover.setBounds (c.cover);
        if (! c.cover.isEmpty())
            root.addAndMakeVisible (cover);
        EXPECT_EQ (PageRules::breaks (PageRules::check (root), "contrast", "root/text"), c.breach);
    }
}
