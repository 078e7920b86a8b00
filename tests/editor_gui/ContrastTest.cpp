// Every text colour the kit draws meets a contrast of 4.5:1 against what it is drawn on, in every
// style. The measured ratios are printed, one line per pair and style.
#include "ui/style/Contrast.h"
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
        for (const auto& p : Contrast::kitPairs())
        {
            const double r = Contrast::ratio (p.textColour, p.backgroundColour);
            std::cout << Styles::tous()[(size_t) style].nom << "  " << p.text << " on " << p.background << "  "
                      << juce::String (r, 2) << ":1" << std::endl;
            EXPECT_GE (r, 4.5) << Styles::tous()[(size_t) style].nom << ": " << p.text << " on " << p.background;
        }
    }
    Styles::appliquer (0);
}
