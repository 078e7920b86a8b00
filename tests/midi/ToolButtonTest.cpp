// The MIDI tool button's geometry and faces, and the MIDI look-and-feel's buttons, painted into
// images and probed.
#include "ui/midi/MidiToolButton.h"
#include "ui/midi/SeqLookAndFeel.h"
#include "ui/midi/PianoRollComponent.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>

namespace
{
// The image starts fully transparent, so an alpha read back is what the component painted itself.
// Passing true ignores the component's own alpha level, so any fading seen comes from its paint
// code. The component needs a size beforehand.
juce::Image paintInto (juce::Component& c)
{
    juce::Image img (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (img);
    c.paintEntireComponent (g, true);
    return img;
}

// Each of the four channels may differ by up to tol: with 3, a red of 100 matches 103 but not 104.
// Alpha is compared too, so a faded colour does not pass for the full one.
bool close (juce::Colour a, juce::Colour b, int tol = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tol && std::abs (a.getGreen() - b.getGreen()) <= tol
        && std::abs (a.getBlue() - b.getBlue()) <= tol && std::abs (a.getAlpha() - b.getAlpha()) <= tol;
}
} // namespace

TEST (MidiToolButton, IconAndCaptionGeometry)
{
    EXPECT_EQ (MidiToolButton::iconSquare (36, 36, false), juce::Rectangle<float> (8, 8, 20, 20)) << "side 20 centred at (18, 18)";
    // With a caption the side shrinks to 16: x is (56 - 16) / 2 = 20, and the square ends at y 22,
    // just where the caption area begins.
    EXPECT_EQ (MidiToolButton::iconSquare (56, 40, true), juce::Rectangle<float> (20, 6, 16, 16));
    EXPECT_EQ (MidiToolButton::captionArea (56, 40), juce::Rectangle<int> (2, 22, 52, 12));
}

TEST (MidiToolButton, FacesAndIconsInEveryState)
{
    MidiToolButton rec ("recordButton", MidiToolButton::record);
    rec.redWhenOn = true;
    rec.setSize (36, 36);
    // Two probes are used throughout: (18, 18) is the icon's centre, and (4, 18) lies left of the
    // icon square, which starts at x 8, so it shows the face alone.
    auto off = paintInto (rec);
    EXPECT_TRUE (close (off.getPixelAt (18, 18), juce::Colour (0xffe5484d))) << "a red dot on the inset face";
    EXPECT_TRUE (close (off.getPixelAt (4, 18), SynthUI::INSET));
    rec.setToggleState (true, juce::dontSendNotification);
    auto on = paintInto (rec);
    EXPECT_TRUE (close (on.getPixelAt (18, 18), SynthUI::INSET)) << "an inset dot on a red face";
    EXPECT_TRUE (close (on.getPixelAt (4, 18), juce::Colour (0xffe5484d)));

    // The button's own enabled flag is never touched. A JUCE component also counts as disabled
    // when its parent is, and the face has to follow that. The button is still switched on, so
    // both probes would be opaque without the fade.
    juce::Component parent;
    parent.setSize (60, 60);
    parent.addAndMakeVisible (rec);
    parent.setEnabled (false);
    auto disabled = paintInto (rec);
    // 255 * 0.4 is 102.
    EXPECT_NEAR (disabled.getPixelAt (4, 18).getAlpha(), juce::roundToInt (255 * 0.4), 2) << "a disabled parent fades the face";
    // Two layers at 0.4 each let 0.6 * 0.6 = 0.36 through, so the alpha is 0.64 * 255, about 163.
    EXPECT_NEAR (disabled.getPixelAt (18, 18).getAlpha(), juce::roundToInt (255 * (1 - 0.6 * 0.6)), 2)
        << "the icon at 0.4 over the face at 0.4";

    // Every kind draws something inside its square; a kind outside 0..19 draws only the caption.
    for (int kind = -1; kind <= 20; ++kind)
    {
        // The caption is given for every kind, so the square must be asked for with its caption
        // flag set to match the painted layout.
        MidiToolButton b ("b", kind, "LOOP");
        b.setSize (56, 40);
        const auto img = paintInto (b);
        const auto sq = MidiToolButton::iconSquare (56, 40, true).toNearestInt();
        // Counts pixels that clearly differ from the face; the wider tolerance of 12 ignores faint
        // shading. The loop's bottom bound is exclusive, so the caption starting at y 22 is not
        // counted and an unknown kind gives exactly 0.
        int inked = 0;
        for (int y = sq.getY(); y < sq.getBottom(); ++y)
            for (int x = sq.getX(); x < sq.getRight(); ++x)
                if (! close (img.getPixelAt (x, y), SynthUI::INSET, 12))
                    ++inked;
        SCOPED_TRACE (kind);
        if (kind >= 0 && kind <= 19)
            EXPECT_GT (inked, 8);
        else
            EXPECT_EQ (inked, 0);
    }
}

TEST (SeqLookAndFeel, ButtonsBrightenFadeAndSizeTheirFont)
{
    Seq::LookAndFeel laf;
    juce::TextButton b ("Loop");
    b.setLookAndFeel (&laf);
    b.setSize (80, 26);
    // Calls the drawing method directly, so hover and press can be set without a mouse. The toggle
    // and enabled states are still read from the button, which is why the same call gives other
    // colours after they change.
    auto fill = [&] (bool highlighted, bool down)
    {
        juce::Image img (juce::Image::ARGB, 80, 26, true);
        juce::Graphics g (img);
        laf.drawButtonBackground (g, b, b.findColour (juce::TextButton::buttonColourId), highlighted, down);
        return img.getPixelAt (6, 13);
    };
    EXPECT_TRUE (close (fill (false, false), SynthUI::CARD));
    // The expected colour comes from the class's own helper, so this checks which factor each
    // state uses, not the helper's arithmetic.
    EXPECT_TRUE (close (fill (true, false), Seq::LookAndFeel::towardsWhite (SynthUI::CARD, 1.0 / 1.07)));
    EXPECT_TRUE (close (fill (false, true), Seq::LookAndFeel::towardsWhite (SynthUI::CARD, 1.0 / 1.15)));
    b.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (close (fill (false, false), SynthUI::ACCENT));
    b.setEnabled (false);
    // The button is still switched on, so it is the accent that fades, not the card colour.
    EXPECT_NEAR (fill (false, false).getAlpha(), juce::roundToInt (SynthUI::ACCENT.getAlpha() * 0.4), 2);
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (b, 20).getHeight(), 10.0f);
    // At height 20 the font is half the button's height; at 30 it is 13, not 15, so the font does
    // not simply scale with the button.
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (b, 30).getHeight(), 13.0f);
    // A component must not keep a look-and-feel beyond its life. Here laf is also declared before
    // the button and so destroyed after it.
    b.setLookAndFeel (nullptr);
}

TEST (PianoRollComponent, TakeMarkerColours)
{
    struct Case { const char* label; juce::uint32 argb; };
    // The digit picks the colour: the case of the letter and a trailing letter make no difference
    // to these labels.
    for (const auto& c : { Case { "T1", 0xff00cfff }, Case { "t2", 0xff44cc66 }, Case { "T3A", 0xffffcc00 },
                           Case { "T5b", 0xffff5566 } })
        EXPECT_EQ (PianoRollComponent::markerColour (c.label), juce::Colour (c.argb)) << c.label;
    const juce::String other ("T6");
    // Widening to 64 bits before abs matters, as the smallest 32-bit hash has no positive
    // counterpart in 32 bits. The mask then gives an index from 0 to 7 into the eight colours
    // below.
    const auto expected = (size_t) (std::abs ((juce::int64) other.hashCode()) & 7);
    const juce::uint32 palette[] = { 0xff00cfff, 0xff44cc66, 0xffffcc00, 0xffcc66ff, 0xffff5566, 0xffff9944, 0xff66ffcc, 0xff8899ff };
    EXPECT_EQ (PianoRollComponent::markerColour (other), juce::Colour (palette[expected]));
    EXPECT_EQ (PianoRollComponent::markerColour ("T1C"), PianoRollComponent::markerColour (juce::String ("t1c")));
}
