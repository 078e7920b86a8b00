// Text in a pair of colours the style table fixes (the frame's low text on its unlit tab colour,
// the first style's BG2 as well,
// 2.29:1 in the first style) is kept as the table gives it: no contrast breach, and the pair is
// handed back with its measured ratio and reason. Text in another grey, or the table's colour
// dimmed by half, is still a breach.
#include "PageRules.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
struct Ground : juce::Component
{
    explicit Ground (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::Colour colour;
};
} // namespace

TEST (PageRules, TextInTheStyleTablesOwnColoursIsKeptAndNamed)
{
    Styles::appliquer (0);
    struct Case
    {
        const char* what;
        juce::Colour text, ground;
        bool breach;
        const char* pair = "";
        const char* ratio = "";
    };
    const Case cases[] = {
        { "the frame's low text on the unlit tab colour", DS::TEXT_LO, DS::TAB_OFF, false, "DS::TEXT_LO on DS::BG2", "2.29:1" },
        { "the engine editors' low text on the card", SynthUI::TEXT_LO, SynthUI::CARD, false, "SynthUI::TEXT_LO on SynthUI::CARD", "3.30:1" },
        { "a grey of the page's own", juce::Colour (0xFF565656), DS::TAB_OFF, true },
        { "the low text dimmed by half", DS::TEXT_LO.withAlpha (0.5f), DS::TAB_OFF, true },
        { "a grey made from the low text", DS::TEXT_LO.brighter (0.05f), DS::TAB_OFF, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Ground root (c.ground);
        root.setName ("root");
        root.setBounds (0, 0, 300, 80);
        juce::Label text ("text", "Low words on the tab");
        text.setColour (juce::Label::textColourId, c.text);
        text.setFont (juce::Font (18.0f));
        text.setJustificationType (juce::Justification::centred);
        text.setBounds (20, 20, 260, 40);
        root.addAndMakeVisible (text);
        std::vector<PageRules::Breach> kept;
        EXPECT_EQ (PageRules::breaks (PageRules::check (root, &kept), "contrast", "root/text"), c.breach);
        ASSERT_EQ (kept.size(), c.breach ? 0u : 1u);
        if (! c.breach)
        {
            EXPECT_EQ (kept[0].rule, c.pair);
            EXPECT_EQ (kept[0].path, "root/text");
            EXPECT_TRUE (kept[0].detail.startsWith (c.ratio)) << kept[0].detail;
        }
    }
}
