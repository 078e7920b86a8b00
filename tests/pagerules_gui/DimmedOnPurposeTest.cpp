// Text a page draws faint by its own rule (a control dimmed while its model is off, a caption
// drawn at the page's opacity) is no contrast fault: the "dimmed" mark tells the rules. It covers
// a dimmed component with its children, and on a component at full opacity only the text its own
// paint draws; unmarked faint text, or a bright child of a marked page, is still held to them.
#include "PageRules.h"
#include "ui/bricks/Carte.h"
#include <gtest/gtest.h>

namespace
{
/** A page drawing its caption at `opacity` over black, with one label child. */
struct Page : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colours::white.withMultipliedAlpha (opacity));
        g.setFont (juce::Font (18.0f));
        g.drawText ("Page caption", 20, 10, 260, 30, juce::Justification::centredLeft, false);
    }
    float opacity = 1.0f;
};

} // namespace

TEST (PageRules, TextDimmedOnPurposeIsNoContrastFault)
{
    struct Case
    {
        const char* what;
        float pageAlpha, captionOpacity, controlAlpha;
        bool markPage, markControl, pageBreach, controlBreach;
    };
    const Case cases[] = {
        { "faint, unmarked", 1.0f, 0.2f, 0.2f, false, false, true, true },
        { "faint, marked by the page's rule", 1.0f, 0.2f, 0.2f, true, true, false, false },
        { "a page at full opacity: its mark covers its own paint only", 1.0f, 0.2f, 0.2f, true, false, false, true },
        { "a dimmed page, unmarked", 0.2f, 1.0f, 1.0f, false, false, true, true },
        { "a dimmed page, marked: its children too", 0.2f, 1.0f, 1.0f, true, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Component root;
        root.setName ("root");
        root.setBounds (0, 0, 300, 100);
        Page page;
        page.setName ("page");
        page.setBounds (root.getLocalBounds());
        page.opacity = c.captionOpacity;
        root.addAndMakeVisible (page);
        juce::Label control ("control", "Control text");
        control.setColour (juce::Label::textColourId, juce::Colours::white);
        control.setFont (juce::Font (18.0f));
        control.setBounds (20, 50, 260, 40);
        page.addAndMakeVisible (control);
        page.setAlpha (c.pageAlpha);
        control.setAlpha (c.controlAlpha);
        PhysiqueBriques::markDimmed (page, c.markPage);
        PhysiqueBriques::markDimmed (control, c.markControl);
        const auto breaches = PageRules::check (root);
        EXPECT_EQ (PageRules::breaks (breaches, "contrast", "root/page"), c.pageBreach);
        EXPECT_EQ (PageRules::breaks (breaches, "contrast", "root/page/control"), c.controlBreach);
    }
}
