// The smart value formatter, the card painter and the hand-over of a tree to a look-and-feel.
#include "support/GuiTestSupport.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthLAF.h"
#include "ui/style/SynthUI.h"
#include <gtest/gtest.h>

using guitest::hex;
using guitest::near;

// Checks number texts, the pixels of a painted card, and what a component tree keeps or loses when
// it is handed to a look-and-feel. The tests are independent and build their own components and
// images. The formatter examples come first; the slider and tree tests then rely on the same
// formatting, reached through SynthLAF.
TEST (SmartFormat, Examples)
{
    // Below 1 in magnitude there are two decimals, below 100 one decimal unless the value is
    // whole, and from 100 none. The form is chosen before rounding, so 99.999 gives "100.0" and
    // not "100". Halves go to the even neighbour: 150.5 gives "150", 151.5 gives "152".
    const std::pair<double, const char*> cases[] = {
        { 0.0, "0.00" }, { 0.987, "0.99" }, { -0.5, "-0.50" }, { 1.0, "1" }, { 1.5, "1.5" }, { 99.94, "99.9" },
        { 99.999, "100.0" }, { -99.5, "-99.5" }, { 100.4, "100" }, { 150.5, "150" }, { 151.5, "152" }, { -12.0, "-12" },
        { -250.0, "-250" }, { -0.05, "-0.05" },
    };
    for (auto [v, text] : cases)
        EXPECT_EQ (DS::smartText (v), juce::String (text)) << v;
}

TEST (SmartFormat, SliderTextBoxInstallsItOnlyOnContinuousSlidersWithoutTheirOwn)
{
    SynthLAF laf;
    juce::Slider continuous, stepped, own;
    // The 0.01 interval makes this slider stepped, so it keeps its own two decimals: 5 reads
    // "5.00" where the continuous one reads "5".
    stepped.setRange (0.0, 10.0, 0.01);
    continuous.setRange (0.0, 10.0);
    own.setRange (0.0, 10.0);
    // Set before the look-and-feel arrives, so the test shows that an existing function is not
    // replaced.
    own.textFromValueFunction = [] (double) { return juce::String ("mine"); };
    for (auto* s : { &continuous, &stepped, &own })
    {
        // Changing the look-and-feel makes a JUCE slider rebuild its text box, which is the moment
        // the formatter can be installed.
        s->setLookAndFeel (&laf);
        s->setValue (5.0);
    }
    EXPECT_EQ (continuous.getTextFromValue (5.0), "5");
    EXPECT_EQ (continuous.getTextFromValue (0.5), "0.50");
    EXPECT_EQ (stepped.getTextFromValue (5.0), "5.00");
    EXPECT_EQ (own.getTextFromValue (5.0), "mine");
    for (auto* s : { &continuous, &stepped, &own })
        s->setLookAndFeel (nullptr);
}

TEST (Card, GripTitleBandAndAccentDotAtTheirPlaces)
{
    Styles::appliquer (0);
    juce::Image img (juce::Image::ARGB, 400, 300, true);
    {
        // The Graphics ends with this block, so drawing is finished before pixels are read.
        juce::Graphics g (img);
        SynthUI::drawCard (g, { 0, 0, 400, 300 }, "", 28, "");
    }
    // Grip bars (12.5, 11.5, 8, 2) and (12.5, 15.5, 8, 2); the gap between them is band colour.
    EXPECT_TRUE (near (img.getPixelAt (16, 12), SynthUI::HANDLE, 3)) << hex (img.getPixelAt (16, 12));
    EXPECT_TRUE (near (img.getPixelAt (16, 16), SynthUI::HANDLE, 3));
    // Pixel row 14 covers y 14 to 15, wholly between the bars, which end at 13.5 and start again
    // at 15.5. Rows 12 and 16 lie wholly inside a bar, so no half-covered edge is sampled and a
    // tolerance of 3 is enough.
    EXPECT_TRUE (near (img.getPixelAt (16, 14), SynthUI::INSET, 3)) << hex (img.getPixelAt (16, 14));
    // Accent dot centred at (387.5, 14.5), band above the separator, card below it.
    EXPECT_TRUE (near (img.getPixelAt (387, 14), SynthUI::ACCENT, 3)) << hex (img.getPixelAt (387, 14));
    EXPECT_TRUE (near (img.getPixelAt (200, 10), SynthUI::INSET, 3));
    EXPECT_TRUE (near (img.getPixelAt (200, 150), SynthUI::CARD, 3));
    EXPECT_TRUE (near (img.getPixelAt (200, 299), SynthUI::BORDER, 60)) << "outline " << hex (img.getPixelAt (200, 299));

    // The title is drawn from x = 28 and no further than 220 pixels; the subtitle ends 26 pixels
    // inside the right edge.
    auto inkColumns = [] (const juce::Image& i, int y0, int y1)
    {
        // Half-open range of columns with text-coloured pixels in rows y0 to y1 - 1; it stays (0,
        // 0) when nothing matches.
        juce::Range<int> ink;
        bool any = false;
        for (int x = 0; x < i.getWidth(); ++x)
            for (int y = y0; y < y1; ++y)
                if (near (i.getPixelAt (x, y), SynthUI::TEXT_HI, 60) || near (i.getPixelAt (x, y), SynthUI::TEXT_LO, 20))
                {
                    // The first column is taken alone, since a union with the initial (0, 0) would
                    // pull the start to 0.
                    ink = any ? ink.getUnionWith (juce::Range<int> (x, x + 1)) : juce::Range<int> (x, x + 1);
                    any = true;
                }
        return ink;
    };
    juce::Image titled (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (titled);
        SynthUI::drawCard (g, { 0, 0, 400, 300 }, "TITLE", 28, "");
    }
    const auto title = inkColumns (titled, 4, 24);
    // Also fails if no title was drawn, because an empty range starts at 0.
    EXPECT_GE (title.getStart(), 28);
    EXPECT_LT (title.getEnd(), 28 + 220);
    juce::Image sub (juce::Image::ARGB, 400, 300, true);
    {
        juce::Graphics g (sub);
        SynthUI::drawCard (g, { 0, 0, 400, 300 }, "", 28, "subtitle");
    }
    const auto subtitle = inkColumns (sub, 4, 24);
    EXPECT_LE (subtitle.getEnd(), 400 - 26 + 1);
    // With the line above, the exclusive end must lie in 371 to 375. The lower bound also catches
    // a missing subtitle.
    EXPECT_GE (subtitle.getEnd(), 400 - 26 - 3);
}

TEST (AdoptMorlix, RemovesOwnColoursButKeepsTogglesAndEditableLabels)
{
    Styles::appliquer (0);
    SynthLAF laf;
    juce::Component root, inner;
    juce::TextButton solo ("SOLO"), load ("LOAD"), s (" s ");
    juce::Label editable ("e", "edit"), caption ("c", "caption");
    juce::Slider knob;
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5);
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::red);
    editable.setEditable (true);
    for (auto* c : std::initializer_list<juce::Component*> { &solo, &load, &editable, &caption })
        root.addAndMakeVisible (c);
    // The button s and the knob sit one level deeper, so the checks on them show that the
    // hand-over reaches nested children.
    root.addAndMakeVisible (inner);
    inner.addAndMakeVisible (s);
    inner.addAndMakeVisible (knob);
    for (auto* b : { &solo, &load, &s })
    {
        // All three buttons get both colours, so any difference afterwards comes from their text.
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colours::red);
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::blue);
    }
    editable.setColour (juce::Label::textColourId, juce::Colours::yellow);
    caption.setColour (juce::Label::textColourId, juce::Colours::yellow);

    SynthUI::adoptMorlix (root, laf);

    EXPECT_TRUE (solo.isColourSpecified (juce::TextButton::buttonOnColourId));
    EXPECT_TRUE (s.isColourSpecified (juce::TextButton::buttonOnColourId)) << "\" s \" counts as S";
    EXPECT_FALSE (load.isColourSpecified (juce::TextButton::buttonOnColourId));
    for (auto* b : { &solo, &load, &s })
        EXPECT_FALSE (b->isColourSpecified (juce::TextButton::buttonColourId));
    EXPECT_EQ (editable.findColour (juce::Label::textColourId), juce::Colours::yellow);
    // The caption differs from the other label only in not being editable, and its yellow gives
    // way to TEXT_MID.
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), SynthUI::TEXT_MID);
    EXPECT_FALSE (knob.isColourSpecified (juce::Slider::thumbColourId));
    EXPECT_EQ (&root.getLookAndFeel(), &laf);
    EXPECT_EQ (&knob.getLookAndFeel(), &laf);
    // The knob has no interval, so the two decimals come from the formatter and not from a step
    // size.
    EXPECT_EQ (knob.getTextFromValue (0.5), "0.50");
    root.setLookAndFeel (nullptr);
}
