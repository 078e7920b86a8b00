// Text inside a viewport's content that the viewport's edge cuts is scrolled, not cut: at every
// scroll position, also where a line of it lies almost wholly out of sight above the edge, a
// label inside the content breaks no rule. Text a component of the content draws outside its
// own bounds is still cut.
#include "PageRules.h"
#include <gtest/gtest.h>

namespace
{
struct Root : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** A component of the content that draws its words from `offset` px above its own top. */
struct Spills : juce::Component
{
    explicit Spills (int offset) : offset (offset) {}
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (16.0f));
        g.drawText ("Words that spill", 0, -offset, getWidth(), 24, juce::Justification::centredLeft, false);
    }
    int offset;
};

bool has (const std::vector<PageRules::Breach>& breaches, const juce::String& rule)
{
    return std::any_of (breaches.begin(), breaches.end(), [&] (const auto& b) { return b.rule == rule; });
}

/** A root with a viewport 300 x 100 at (0, 20) over a content 300 x 400 that holds `inside`. */
struct Scrolled
{
    explicit Scrolled (juce::Component& inside)
    {
        root.setName ("root");
        root.setBounds (0, 0, 300, 140);
        view.setScrollBarsShown (false, false);
        view.setBounds (0, 20, 300, 100);
        content.setSize (300, 400);
        content.addAndMakeVisible (inside);
        view.setViewedComponent (&content, false);
        root.addAndMakeVisible (view);
    }
    Root root;
    juce::Viewport view;
    juce::Component content;
};
} // namespace

TEST (PageRules, TextScrolledUnderAViewportsEdgeIsNotCut)
{
    juce::Label text ("text", "Words in a scrolled content");
    text.setColour (juce::Label::textColourId, juce::Colours::white);
    text.setFont (juce::Font (18.0f));
    text.setBounds (10, 40, 280, 30);
    Scrolled s (text);
    // From the label wholly in view, through its line crossing the viewport's top edge at every
    // pixel, to the label out of view.
    for (int y = 0; y <= 80; ++y)
    {
        SCOPED_TRACE ("scrolled " + juce::String (y) + " px");
        s.view.setViewPosition (0, y);
        const auto breaches = PageRules::check (s.root);
        EXPECT_FALSE (has (breaches, "cut"));
        EXPECT_FALSE (has (breaches, "small"));
    }
}

TEST (PageRules, TextDrawnOutsideItsComponentInAViewportIsCut)
{
    Spills spills (12);
    spills.setName ("spills");
    spills.setBounds (10, 40, 280, 24);
    Scrolled s (spills);
    s.view.setViewPosition (0, 0);
    EXPECT_TRUE (has (PageRules::check (s.root), "cut"));
}
