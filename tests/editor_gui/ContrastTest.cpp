// Every text colour the kit draws meets a contrast of 4.5:1 against what it is drawn on, in every
// style, unless the pair is one the style table fixes and the looks draw as it is: such a pair is
// printed with its measured ratio and its reason instead. Every ratio is printed, one line per
// pair and style.
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>
#include <iostream>

TEST (Contrast, RatioOfKnownPairs)
{
    EXPECT_NEAR (Contrast::ratio (juce::Colours::black, juce::Colours::white), 21.0, 1e-6);
    EXPECT_NEAR (Contrast::ratio (juce::Colours::white, juce::Colours::white), 1.0, 1e-6);
    EXPECT_NEAR (Contrast::ratio (juce::Colour (0xFF767676), juce::Colours::white), 4.54, 0.01);
    // Half-transparent black over white reads as a mid grey.
    EXPECT_NEAR (Contrast::ratio (juce::Colours::black.withAlpha (0.5f), juce::Colours::white), 4.06, 0.02);
}

TEST (Contrast, EveryKitPairInEveryStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        const auto name = Styles::tous()[(size_t) style].nom;
        for (const auto& p : Contrast::kitPairs())
        {
            const double r = Contrast::ratio (p.textColour, p.backgroundColour);
            const auto kept = Contrast::stylePairOf (p.textColour, p.backgroundColour);
            std::cout << name << "  " << p.text << " on " << p.background << "  " << juce::String (r, 2) << ":1"
                      << (r < 4.5 && kept ? "  kept: " + kept->reason : juce::String()) << std::endl;
            if (! kept)
                EXPECT_GE (r, 4.5) << name << ": " << p.text << " on " << p.background;
        }
    }
    Styles::appliquer (0);
}

// The style table's pairs under 4.5:1, as measured: the table stands, and these are its figures.
TEST (Contrast, StylePairsUnderTheFigureAreMeasuredAndNamed)
{
    int under = 0;
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        for (const auto& p : Contrast::stylePairs())
        {
            const double r = Contrast::ratio (p.textColour, p.backgroundColour);
            EXPECT_TRUE (p.reason.isNotEmpty());
            ASSERT_TRUE (Contrast::stylePairOf (p.textColour, p.backgroundColour).has_value()) << p.text << " on " << p.background;
            if (r < 4.5)
            {
                ++under;
                std::cout << Styles::tous()[(size_t) style].nom << "  " << p.text << " on " << p.background << "  "
                          << juce::String (r, 2) << ":1  " << p.reason << std::endl;
            }
        }
    }
    // Morlix's low text on the page reads 3.57:1, DAW's accent on the card 1.05:1.
    Styles::appliquer (0);
    EXPECT_NEAR (Contrast::ratio (SynthUI::TEXT_LO, SynthUI::PAGE), 3.57, 0.01);
    Styles::appliquer (2);
    EXPECT_NEAR (Contrast::ratio (SynthUI::ACCENT, SynthUI::CARD), 1.05, 0.01);
    Styles::appliquer (0);
    EXPECT_GT (under, 0);
}

// A text colour the style table leaves open is not excused: another colour, or the table's own
// colour dimmed; the table's colour over a tint of a page's ground is kept, named by its hex value.
TEST (Contrast, OnlyTheTablesOwnColoursAreKept)
{
    Styles::appliquer (0);
    const auto tab = Contrast::stylePairOf (DS::TEXT_LO, juce::Colour (0xFF1E1D1C));
    ASSERT_TRUE (tab.has_value());
    EXPECT_EQ (tab->text, "DS::TEXT_LO");
    EXPECT_EQ (tab->background, "DS::BG2");
    EXPECT_TRUE (tab->reason.contains ("unlit text button"));
    const auto tint = Contrast::stylePairOf (DS::TEXT_MID, juce::Colour (0xFF284D58));
    ASSERT_TRUE (tint.has_value());
    EXPECT_EQ (tint->background, "#284D58");
    EXPECT_FALSE (Contrast::stylePairOf (DS::TEXT_LO.withAlpha (0.5f), DS::TAB_OFF).has_value());
    EXPECT_FALSE (Contrast::stylePairOf (juce::Colour (0xFF565656), DS::TAB_OFF).has_value());
    EXPECT_FALSE (Contrast::stylePairOf (Contrast::readable (DS::TEXT_LO, DS::TAB_OFF), DS::TAB_OFF).has_value());
    Styles::appliquer (0);
}
