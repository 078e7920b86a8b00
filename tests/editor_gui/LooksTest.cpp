// Pixel probes of the knob painter, the button looks, the menus, the fonts and the linear sliders.
#include "support/GuiTestSupport.h"
#include "ui/kit/FrameComponents.h"
#include "ui/style/SmoothStretch.h"
#include "ui/style/AlertBoxLook.h"
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthLAF.h"
#include <gtest/gtest.h>
#include <iostream>

using guitest::hex;
using guitest::near;

namespace
{
constexpr float a0 = -2.35619449f, a1 = 2.35619449f;   // the usual 270-degree knob

juce::Image knob (int size, float pos, bool enabled)
{
    juce::Image img (juce::Image::ARGB, size + 2, size + 2, true);
    juce::Graphics g (img);
    PotardMorlix::dessiner (g, 0, 0, size, size, pos, a0, a1, enabled);
    return img;
}

bool blank (const juce::Image& img)
{
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

juce::Image paintButton (juce::LookAndFeel& laf, juce::TextButton& b, int w, int h)
{
    b.setLookAndFeel (&laf);
    b.setSize (w, h);
    auto img = guitest::paint (b);
    b.setLookAndFeel (nullptr);
    return img;
}

struct LooksTest : ::testing::Test
{
    void SetUp() override { Styles::appliquer (0); }
    void TearDown() override { Styles::appliquer (0); }
};
/** The knob drawn by dessiner (kept pictures) and by drawUncached (stroke by stroke) into two
    images filled with `ground`, through `place` (the device transform). */
std::pair<juce::Image, juce::Image> knobBothWays (const juce::AffineTransform& place, int size, float pos, bool enabled,
                                                  juce::Colour ground)
{
    std::pair<juce::Image, juce::Image> out { juce::Image (juce::Image::ARGB, 160, 160, true),
                                              juce::Image (juce::Image::ARGB, 160, 160, true) };
    for (int k = 0; k < 2; ++k)
    {
        juce::Graphics g (k == 0 ? out.first : out.second);
        g.fillAll (ground);
        g.addTransform (place);
        (k == 0 ? PotardMorlix::dessiner : PotardMorlix::drawUncached) (g, 3, 5, size, size + 4, pos, a0, a1, enabled);
    }
    return out;
}

struct Difference
{
    double mean = 0.0;   // over every channel of every pixel, in levels
    int worst = 0;
};

/** The differences of a and b over `area` (clipped to the images). */
Difference compare (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    Difference d;
    double sum = 0.0;
    area = area.getIntersection (a.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Premultiplied, as stored: a nearly transparent pixel's own colour means little.
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            for (int c : { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                           std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) })
            {
                sum += c;
                d.worst = juce::jmax (d.worst, c);
            }
        }
    d.mean = sum / (4.0 * juce::jmax (1, area.getWidth() * area.getHeight()));
    return d;
}
} // namespace

TEST_F (LooksTest, KnobPainterSizesArcsAndDisabledAlpha)
{
    EXPECT_TRUE (blank (knob (9, 0.5f, true))) << "a 9-pixel knob draws nothing";
    EXPECT_FALSE (blank (knob (10, 0.5f, true))) << "a 10-pixel knob draws";

    // The start of the value arc (radius 30.3 at angle a0 on a 68-pixel knob) lies at (12.6, 55.4):
    // the value arc's round cap shows there from 0.002, the track below 0.001.
    const auto noArc = knob (68, 0.0005f, true).getPixelAt (12, 55);
    const auto arc = knob (68, 0.002f, true).getPixelAt (12, 55);
    EXPECT_TRUE (near (noArc, PotardMorlix::Couleur::piste, 40)) << hex (noArc);
    EXPECT_TRUE (near (arc, PotardMorlix::Couleur::vif, 40)) << hex (arc);

    // Track at the top (radius 30.3, so the glow's 5.4-pixel stroke stays inside the knob) and the
    // shadow ring (radius 26 to 28) at 0.35 of their alpha when disabled; nothing on the edge row.
    const auto on = knob (68, 0.0f, true), off = knob (68, 0.0f, false);
    EXPECT_NEAR (on.getPixelAt (34, 3).getAlpha(), 255, 3);
    EXPECT_NEAR (off.getPixelAt (34, 3).getAlpha(), 89, 4);
    EXPECT_EQ (knob (68, 1.0f, true).getPixelAt (34, 0).getAlpha(), 0);
    EXPECT_NEAR (on.getPixelAt (61, 34).getAlpha(), 64, 8);
    EXPECT_NEAR (off.getPixelAt (61, 34).getAlpha(), 22, 5);
}

TEST_F (LooksTest, KnobKeptPicturesMatchTheStrokes)
{
    // The editor's 0.8 scale and its doubled form, on origins that fall between device pixels;
    // each style in turn over the same geometry, so a picture kept from the style before would show,
    // and each value in turn at the same place, so would one kept from the value before. The kept
    // pictures differ from the strokes by antialiasing only: under 1 level on average over the
    // knob, 25 at worst (an edge pixel of the pointer at 45 degrees).
    const juce::AffineTransform places[] = { {}, juce::AffineTransform::scale (0.8f).translated (0.37f, 12.6f),
                                             juce::AffineTransform::scale (1.6f).translated (3.3f, 0.85f),
                                             juce::AffineTransform::scale (2.0f).translated (-7.0f, 1.5f) };
    double worstMean = 0.0;
    int worstPixel = 0;
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        for (const auto& place : places)
            for (int size : { 12, 30, 46, 68 })
                for (float pos : { 0.0f, 0.0005f, 0.3f, 1.0f })
                    for (bool enabled : { true, false })
                        for (auto ground : { SynthUI::CARD, DS::BG1, juce::Colours::transparentBlack })
                        {
                            const auto [kept, stroked] = knobBothWays (place, size, pos, enabled, ground);
                            // The mean over the knob's own square, in device pixels.
                            const auto box = juce::Rectangle<float> (3.0f, 7.0f, (float) size, (float) size)
                                                 .transformedBy (place).getSmallestIntegerContainer();
                            const auto d = compare (kept, stroked, box);
                            worstMean = juce::jmax (worstMean, d.mean);
                            worstPixel = juce::jmax (worstPixel, d.worst);
                            EXPECT_LT (d.mean, 1.0) << "style " << style << " size " << size << " pos " << pos
                                                     << " scale " << place.mat00 << " enabled " << enabled;
                            EXPECT_LE (d.worst, 28) << "style " << style << " size " << size << " pos " << pos
                                                    << " scale " << place.mat00 << " enabled " << enabled;
                        }
    }
    std::cout << "knob pictures against strokes: worst mean " << worstMean << " levels, worst pixel " << worstPixel
              << " levels" << std::endl;

    // A turned context cannot take device-pixel copies: it draws stroke by stroke, the same pixels.
    const auto turned = juce::AffineTransform::rotation (0.3f).translated (40.0f, 0.0f);
    const auto [kept, stroked] = knobBothWays (turned, 46, 0.6f, true, SynthUI::CARD);
    EXPECT_EQ (compare (kept, stroked, kept.getBounds()).worst, 0);
}

TEST_F (LooksTest, SynthLafButtonLooks)
{
    SynthLAF laf;
    juce::TextButton plain ("GO");
    plain.setToggleState (true, juce::dontSendNotification);
    auto img = paintButton (laf, plain, 80, 24);
    // On with an opaque fill: no outline, so the top row is only the half-covered fill.
    EXPECT_TRUE (near (img.getPixelAt (40, 0), SynthUI::ACCENT.withAlpha ((juce::uint8) 0x80), 3)) << hex (img.getPixelAt (40, 0));
    plain.setToggleState (false, juce::dontSendNotification);
    img = paintButton (laf, plain, 80, 24);
    EXPECT_TRUE (near (img.getPixelAt (40, 0), SynthUI::BORDER, 3)) << hex (img.getPixelAt (40, 0));
    EXPECT_TRUE (near (img.getPixelAt (4, 12), SynthUI::INSET, 3));

    juce::Component parent;
    parent.addAndMakeVisible (plain);
    parent.setEnabled (false);
    img = paintButton (laf, plain, 80, 24);
    EXPECT_NEAR (img.getPixelAt (4, 12).getAlpha(), 102, 3) << "disabled: 0.4 of the fill's alpha";
    parent.removeChildComponent (&plain);

    // Model selectors: small look below 28 pixels (outline alpha 0xB2), text layout large from 27.
    // The top row holds the half-covered fill under the outline: 0xB2 over it gives 217, an
    // opaque 1.2-pixel outline covers it whole.
    struct Case { int h; int outlineAlpha; juce::Point<int> inHead, outsideHead; };
    const Case cases[] = { { 26, 217, { 10, 15 }, { 16, 15 } },
                           { 27, 217, { 15, 16 }, { 10, 15 } },
                           { 28, 255, { 15, 17 }, { 10, 16 } } };
    for (const auto& c : cases)
    {
        juce::TextButton sel ("Piano");
        sel.getProperties().set ("morlixSelector", "ENGINE");
        img = paintButton (laf, sel, 200, c.h);
        EXPECT_NEAR (img.getPixelAt (100, 0).getAlpha(), c.outlineAlpha, 3) << "height " << c.h;
        EXPECT_TRUE (near (img.getPixelAt (c.inHead.x, c.inHead.y), SynthUI::ACCENT, 30))
            << "height " << c.h << " " << hex (img.getPixelAt (c.inHead.x, c.inHead.y));
        EXPECT_FALSE (near (img.getPixelAt (c.outsideHead.x, c.outsideHead.y), SynthUI::ACCENT, 30)) << "height " << c.h;
    }

    // Layer badge: its on colour outlines it; the band is a plain fill with its title.
    juce::TextButton badge ("L1");
    badge.getProperties().set ("pastilleCouche", true);
    badge.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4cc9f0));
    badge.setToggleState (true, juce::dontSendNotification);
    img = paintButton (laf, badge, 100, 28);
    EXPECT_TRUE (near (img.getPixelAt (50, 0), juce::Colour (0xff4cc9f0), 3)) << hex (img.getPixelAt (50, 0));
}

TEST_F (LooksTest, PopupMenuItemSizes)
{
    SynthLAF laf;
    juce::LookAndFeel_V4 base;
    int w = 0, h = 0, bw = 0, bh = 0;
    laf.getIdealPopupMenuItemSize ("Hi", false, -1, w, h);
    base.getIdealPopupMenuItemSize ("Hi", false, -1, bw, bh);
    // The base width depends on the font; only the +24 and the 28-pixel floor are ours.
    EXPECT_EQ (h, juce::jmax (28, bh));
    EXPECT_GE (w, 24);
    laf.getIdealPopupMenuItemSize ({}, true, -1, w, h);
    base.getIdealPopupMenuItemSize ({}, true, -1, bw, bh);
    EXPECT_EQ (w, bw);
    EXPECT_EQ (h, bh);
    EXPECT_EQ (laf.getPopupMenuFont().getHeight(), 16.0f);
}

TEST_F (LooksTest, MainLookAccentBarFontsAndBipolarFills)
{
    OndavellLookAndFeel laf;
    juce::TextButton b ("TAB");
    b.setToggleState (true, juce::dontSendNotification);
    auto img = paintButton (laf, b, 100, 30);
    EXPECT_FALSE (near (img.getPixelAt (50, 28), DS::ACCENT, 10)) << "radio group 0: no bar";
    b.setRadioGroupId (1);
    img = paintButton (laf, b, 100, 30);
    EXPECT_TRUE (near (img.getPixelAt (50, 28), DS::ACCENT, 3)) << hex (img.getPixelAt (50, 28));
    EXPECT_FALSE (near (img.getPixelAt (3, 28), DS::ACCENT, 10)) << "the bar stops 4 pixels short of the ends";

    EXPECT_FLOAT_EQ (laf.getTextButtonFont (b, 10).getHeight(), 7.2f);
    EXPECT_TRUE (laf.getTextButtonFont (b, 10).isBold());
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (b, 21).getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (b, 40).getHeight(), 15.0f);

    // Horizontal fills: from the zero point of a bipolar range, else from the left edge.
    struct Case { double lo, hi, value; int filled, unfilled; };
    const Case cases[] = { { -1, 1, 0.5, 125, 75 }, { -1, 1, -0.5, 75, 125 }, { 0, 1, 0.3, 30, 90 },
                           { -2, -1, -1.7, 30, 90 }, { -0.0000005, 0.0000005, 0.0, 50, 150 } };
    for (const auto& c : cases)
    {
        juce::Slider s;
        s.setRange (c.lo, c.hi);
        s.setValue (c.value, juce::dontSendNotification);
        const float pos = (float) ((c.value - c.lo) / (c.hi - c.lo) * 200.0);
        juce::Image img2 (juce::Image::ARGB, 200, 20, true);
        {
            juce::Graphics g (img2);
            laf.drawLinearSlider (g, 0, 0, 200, 20, pos, 0, 0, juce::Slider::LinearHorizontal, s);
        }
        EXPECT_TRUE (near (img2.getPixelAt (c.filled, 10), juce::Colour (0xff303030).overlaidWith (DS::ACCENT.withAlpha (0.9f)), 4))
                << c.lo << ".." << c.hi << " at " << c.value << " " << hex (img2.getPixelAt (c.filled, 10));
        EXPECT_TRUE (near (img2.getPixelAt (c.unfilled, 10), juce::Colour (0xff303030), 4))
            << c.lo << ".." << c.hi << " at " << c.value << " " << hex (img2.getPixelAt (c.unfilled, 10));
    }
}

TEST_F (LooksTest, ColoursFollowAStyleSwitch)
{
    OndavellLookAndFeel main;
    SynthLAF synth;
    IconTabButton tab ("SYNTH");
    tab.setToggleState (true, juce::dontSendNotification);
    tab.setSize (80, 26);
    EXPECT_TRUE (near (guitest::paint (tab).getPixelAt (40, 4), juce::Colour (0xFF18182C), 2));

    Styles::choisir (2);
    EXPECT_EQ (main.findColour (juce::TextButton::buttonColourId).getARGB(), 0xFFA0A0A0u);
    EXPECT_EQ (main.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xFFBCBCBCu);
    EXPECT_EQ (synth.findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xFFDFDFDFu);
    EXPECT_TRUE (near (guitest::paint (tab).getPixelAt (40, 4), juce::Colour (0xFFBCBCBC), 2))
        << hex (guitest::paint (tab).getPixelAt (40, 4));
}

TEST_F (LooksTest, AlertIconSitsBesideTheHeading)
{
    // The warning triangle keeps to its own column left of the text, level with the heading, and
    // the heading's letters show beside it, in every style.
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        // As in the application, the look is the default one when the alert is made.
        SynthLAF laf;
        juce::Desktop::getInstance().setDefaultLookAndFeel (&laf);
        juce::AlertWindow alert ("RESET", "Reset every setting of this layer?", juce::MessageBoxIconType::WarningIcon);
        alert.addButton ("OK", 1);
        const auto img = guitest::paint (alert);
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);

        const auto icon = AlertBoxLook::iconBounds (81, 30);
        int iconPixels = 0, strayPixels = 0, headingPixels = 0;
        const auto text = laf.findColour (juce::AlertWindow::textColourId);
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
            {
                const auto c = img.getPixelAt (x, y);
                if (near (c, AlertBoxLook::warningColour(), 6))
                    ++(icon.expanded (1.0f).contains ((float) x, (float) y) ? iconPixels : strayPixels);
                else if (x >= 81 && y >= 30 && y < 48 && near (c, text, 40))
                    ++headingPixels;
            }
        EXPECT_GT (iconPixels, 0) << "style " << style;
        EXPECT_EQ (strayPixels, 0) << "style " << style;
        EXPECT_LT (icon.getRight(), 81.0f);
        EXPECT_GT (headingPixels, 0) << "style " << style;
    }
}

TEST_F (LooksTest, TextsShrinkToTheirBoxDownToNinePixels)
{
    const juce::Font bold (12.0f, juce::Font::bold);
    struct Case { juce::Font font; const char* text; float width; float expected; };
    for (const auto& c : { Case { bold, "DELETE", 200.0f, 12.0f },                  // fits: unchanged
                           Case { bold, "DELETE", 40.0f, -1.0f },                   // shrinks to fit
                           Case { bold, "DELETE", 5.0f, 9.0f },                     // never below 9 px
                           Case { juce::Font (8.0f), "DELETE", 5.0f, 8.0f } })     // a smaller font stays
    {
        const auto f = lookutil::fitted (c.font, c.text, c.width);
        if (c.expected > 0.0f)
            EXPECT_FLOAT_EQ (f.getHeight(), c.expected) << c.text << " in " << c.width;
        else
        {
            EXPECT_LE (f.getStringWidthFloat (c.text), c.width + 0.5f);
            EXPECT_GE (f.getHeight(), 9.0f);
        }
    }

    // A narrow combo box shows its widest item whole, in both looks.
    SynthLAF synth;
    OndavellLookAndFeel main;
    for (juce::LookAndFeel* laf : { (juce::LookAndFeel*) &synth, (juce::LookAndFeel*) &main })
    {
        juce::ComboBox box;
        box.addItem ("Fwd", 1);
        box.addItem ("P-P", 3);
        box.setSelectedId (1, juce::dontSendNotification);
        box.setLookAndFeel (laf);
        box.setSize (54, 20);
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        const auto room = label->getBorderSize().subtractedFrom (label->getLocalBounds());
        for (const char* item : { "Fwd", "P-P" })
            EXPECT_LE (label->getFont().getStringWidthFloat (item), (float) room.getWidth()) << item;
        EXPECT_GE (label->getFont().getHeight(), 9.0f);
        box.setLookAndFeel (nullptr);
    }
}

TEST_F (LooksTest, CallOutPictureMatchesTheDirectDrawing)
{
    // The call-out's shadow, fill and outline kept as one picture at the device's pixels, against
    // the same three drawn straight into the target, over an opaque page: the window's scales, the
    // editor's 0.8 scale on an origin between device pixels, and a colour scheme changed between two
    // paints of one box (a picture kept from the scheme before would show). The blend of the one
    // picture rounds differently from three blends: under 1 level on average, 3 at worst on whole
    // device pixels. Between device pixels the picture lands on the nearest whole one (as the
    // shadow alone did before), so the outline's edge moves by up to half a pixel there.
    OndavellLookAndFeel look;
    juce::Component parent, content;
    parent.setSize (400, 300);
    content.setSize (160, 90);
    juce::CallOutBox box (content, { 150, 10, 40, 20 }, &parent);
    juce::Path outline;
    outline.addBubble (box.getLocalBounds().toFloat().reduced (12.0f), box.getLocalBounds().toFloat(), { 60.0f, 0.0f },
                       9.0f, 20.0f);
    auto drawn = [&] (const juce::AffineTransform& place, bool kept, juce::Image& picture)
    {
        juce::Image target (juce::Image::ARGB, 420, 320, true);
        juce::Graphics g (target);
        g.fillAll (juce::Colour (0xff30343c));
        g.addTransform (place);
        g.reduceClipRegion (box.getLocalBounds());   // as the box's own paint is clipped
        if (kept)
        {
            look.drawCallOutBoxBackground (box, g, outline, picture);
            return target;
        }
        const auto& scheme = look.getCurrentColourScheme();
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 8, { 0, 2 }).drawForPath (g, outline);
        g.setColour (scheme.getUIColour (juce::LookAndFeel_V4::ColourScheme::UIColour::widgetBackground).withAlpha (0.8f));
        g.fillPath (outline);
        g.setColour (scheme.getUIColour (juce::LookAndFeel_V4::ColourScheme::UIColour::outline).withAlpha (0.8f));
        g.strokePath (outline, juce::PathStrokeType (2.0f));
        return target;
    };
    const struct { juce::AffineTransform place; bool lightScheme, wholePixels; } cases[] = {
        { {}, false, true },
        { {}, true, true },
        { juce::AffineTransform::scale (0.8f).translated (0.4f, 12.6f), false, false },
        { juce::AffineTransform::scale (1.6f).translated (3.0f, 1.0f), false, true },
        { juce::AffineTransform::scale (2.0f), false, true },
    };
    juce::Image picture;   // the box's own image, kept from one paint to the next as the box keeps it
    Difference worst;
    for (const auto& c : cases)
    {
        look.setColourScheme (c.lightScheme ? juce::LookAndFeel_V4::getLightColourScheme()
                                            : juce::LookAndFeel_V4::getDarkColourScheme());
        juce::Image none;
        const auto kept = drawn (c.place, true, picture);
        const auto d = compare (kept, drawn (c.place, false, none), { 0, 0, 420, 320 });
        // Only the part of the box the shadow reaches is blended: the same pixels as the whole picture.
        juce::Image whole (juce::Image::ARGB, 420, 320, true);
        {
            juce::Graphics g (whole);
            g.fillAll (juce::Colour (0xff30343c));
            g.addTransform (c.place);
            g.reduceClipRegion (box.getLocalBounds());
            SmoothStretch::copyAtDevicePixels (g, picture, box.getLocalBounds(), g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f);
        }
        EXPECT_EQ (guitest::differingPixels (kept, whole), 0) << "scale " << c.place.mat00;
        EXPECT_LT (d.mean, 1.0) << "scale " << c.place.mat00 << " light " << c.lightScheme;
        EXPECT_LE (d.worst, c.wholePixels ? 3 : 80) << "scale " << c.place.mat00 << " light " << c.lightScheme;
        worst.mean = juce::jmax (worst.mean, d.mean);
        worst.worst = juce::jmax (worst.worst, d.worst);
    }
    std::cout << "call-out picture against direct drawing: worst mean " << worst.mean << " levels, worst pixel "
              << worst.worst << " levels (between device pixels)" << std::endl;
}
