// What the styles re-colour reads in every style: the layer colours on the layer buttons and the
// preset selector's chip, the MPE box's source names, and
// the widget sheet's knob values printed by the formatter. Ratios are measured, one table row
// per style.
#include "support/GuiTestSupport.h"
#include "ui/inspect/WidgetSheet.h"
#include "ui/modulation/MpeControlBox.h"
#include "ui/style/Contrast.h"
#include "ui/style/LayerColours.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/ValueFormatter.h"
#include <gtest/gtest.h>
#include <regex>

namespace
{
struct StyleFollow : ::testing::Test
{
    void TearDown() override { Styles::appliquer (0); }
};

juce::String styleName (int style) { return Styles::tous()[(size_t) style].nom; }
} // namespace

TEST_F (StyleFollow, LayerColoursReadOnTheirButtonsInEveryStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        for (int k = 0; k < 4; ++k)
        {
            const auto c = layerColour (k);
            EXPECT_EQ (c, juce::Colour (kLayerColours[(size_t) style][(size_t) k]));
            // A lit layer button: the inset tinted by the layer's colour; the selector's chip: the inset.
            EXPECT_GE (Contrast::ratio (c, SynthUI::INSET.interpolatedWith (c, 0.2f)), 4.5) << styleName (style) << " L" << k + 1 << " " << guitest::hex (c);
            EXPECT_GE (Contrast::ratio (c, SynthUI::INSET), 4.5) << styleName (style) << " L" << k + 1;
        }
    }
    EXPECT_EQ (layerColour (-3), layerColour (0));
    EXPECT_EQ (layerColour (9), layerColour (3));
}

TEST_F (StyleFollow, MpeBoxSourceNamesKeepTheirRowColoursAfterEveryStyleChange)
{
    // Each row's name in its colour at alpha 0xd9 and its amount in that colour brightened by
    // 0.15, whatever the style; the zero buttons read on their fill.
    const juce::uint32 rowColours[MpeControlBox::numRows] = { 0xffe74c3c, 0xff2ecc71, 0xff4cc9f0, 0xff4ade80, 0xffe8a840, 0xffc084fc };
    const auto brightened = [] (juce::Colour c)
    {
        const auto up = [] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) / 1.15f); };
        return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
    };
    ModAmounts amounts;
    ModulationTarget target { "Cutoff", "Hz", -1.0f, 1.0f, &amounts, {} };
    MpeControlBox box (target, nullptr);
    for (int style : { 2, 1, 0, 2 })
    {
        Styles::appliquer (style);
        box.sendLookAndFeelChange();
        for (int r = 0; r < MpeControlBox::numRows; ++r)
        {
            const juce::Colour row (rowColours[r]);
            EXPECT_EQ (box.sourceLabels[(size_t) r].findColour (juce::Label::textColourId), row.withAlpha ((juce::uint8) 0xd9))
                << styleName (style) << " " << box.sourceLabels[(size_t) r].getText();
            EXPECT_EQ (box.amountSliders[(size_t) r].findColour (juce::Slider::textBoxTextColourId), brightened (row))
                << styleName (style) << " amount of " << box.sourceLabels[(size_t) r].getText();
            auto& zero = box.zeroButtons[(size_t) r];
            EXPECT_GE (Contrast::ratio (zero.findColour (juce::TextButton::textColourOffId),
                                        zero.findColour (juce::TextButton::buttonColourId)), 4.5)
                << styleName (style) << " zero button";
        }
    }
}

TEST_F (StyleFollow, ReadableTakesAColourAwayFromItsBackground)
{
    struct Case { juce::uint32 colour, background; };
    const Case cases[] = { { 0xffffcc44, 0xffdfdfdf }, { 0xff4ade80, 0xffa4a4a4 }, { 0xff202040, 0xff101010 },
                           { 0xff777777, 0xff777777 } };
    for (const auto& c : cases)
    {
        const auto out = Contrast::readable (juce::Colour (c.colour), juce::Colour (c.background));
        EXPECT_GE (Contrast::ratio (out, juce::Colour (c.background)), 4.5) << guitest::hex (juce::Colour (c.colour));
    }
    // On a dark background a saturated colour turns paler before it would turn white: keeps its hue.
    const auto red = Contrast::readable (juce::Colour (0xd9e74c3c), juce::Colour (0xff1f1f1f));
    EXPECT_GT (red.getSaturation(), 0.1f) << guitest::hex (red);
    EXPECT_NEAR (red.getHue(), juce::Colour (0xd9e74c3c).getHue(), 0.01f);
    EXPECT_GE (Contrast::ratio (red, juce::Colour (0xff1f1f1f)), 4.5);
    // A colour that already reads is kept as it is.
    EXPECT_EQ (Contrast::readable (juce::Colours::black, juce::Colours::white), juce::Colours::black);
}

TEST_F (StyleFollow, WidgetSheetKnobsPrintThroughTheFormatter)
{
    WidgetSheet sheet;
    int knobs = 0;
    for (auto* column : sheet.getChildren())
        for (auto* child : column->getChildren())
            if (auto* knob = dynamic_cast<juce::Slider*> (child); knob != nullptr && child->getName().startsWith ("knob"))
            {
                ++knobs;
                const auto shown = guitest::valueBoxText (*knob);
                EXPECT_EQ (shown, ValueFormatter::text (knob->getValue(), "%")) << child->getName();
                EXPECT_FALSE (std::regex_search (shown.toStdString(), std::regex ("[0-9]\\.[0-9]{4,}"))) << shown;
            }
    EXPECT_EQ (knobs, 8) << "four knobs in each look's column";
}
