// The small painted components of the frame: top bar, tab buttons, backdrop, keyboard keys and
// the nearest-label search.
#include "support/GuiTestSupport.h"
#include "core/realtime/KeyboardQueue.h"
#include "ui/kit/FrameComponents.h"
#include "ui/editor/MorlixKeyboard.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

using guitest::hex;
using guitest::near;

TEST (FrameComponents, TopBarTabButtonAndBackdropPaintFromThePalette)
{
    // The style is applied before anything is painted, so the expected palette colours do not
    // depend on what an earlier test selected.
    Styles::appliquer (0);
    MorlixTopBar bar;
    bar.setSize (300, 30);   // shorter than the top row: only the top band, logo centred in it
    auto img = guitest::paint (bar);
    EXPECT_TRUE (near (img.getPixelAt (200, 20), SynthUI::INSET, 2)) << hex (img.getPixelAt (200, 20));
    EXPECT_TRUE (near (img.getPixelAt (200, 29), SynthUI::BORDER, 2)) << hex (img.getPixelAt (200, 29));
    EXPECT_TRUE (near (img.getPixelAt (20, 3), SynthUI::ACCENT, 2)) << "logo at y = (30 - 26) / 2";
    // The logo starts at y = 2, so row 3 lies in it and row 1 still above it.
    EXPECT_FALSE (near (img.getPixelAt (20, 1), SynthUI::ACCENT, 2));
    bar.setSize (300, 68);
    img = guitest::paint (bar);
    // At 68 high the bar has a second band in the page colour, between the line at y = 39 and the
    // one on its last row, 67.
    EXPECT_TRUE (near (img.getPixelAt (200, 50), SynthUI::PAGE, 2));
    EXPECT_TRUE (near (img.getPixelAt (200, 39), SynthUI::BORDER, 2));
    EXPECT_TRUE (near (img.getPixelAt (200, 67), SynthUI::BORDER, 2));

    IconTabButton tab ("MIXER");
    tab.setSize (64, 26);
    img = guitest::paint (tab);
    EXPECT_EQ (img.getPixelAt (3, 3).getAlpha(), 0) << "off and not hovered: only the text";
    tab.setToggleState (true, juce::dontSendNotification);
    img = guitest::paint (tab);
    // On the last row the accent covers the middle (x = 32 of 64) but stops short of the left end,
    // where the card fill shows.
    EXPECT_TRUE (near (img.getPixelAt (32, 25), SynthUI::ACCENT, 2)) << "the accent bar";
    EXPECT_TRUE (near (img.getPixelAt (3, 25), SynthUI::CARD, 2));

    SynthTabBackdrop backdrop;
    backdrop.setSize (200, 100);
    img = guitest::paint (backdrop);
    EXPECT_TRUE (near (img.getPixelAt (100, 47), SynthUI::BORDER, 2));
    // The same pixel is read before and after dividerX is set, so the divider alone accounts for
    // the change of colour.
    EXPECT_TRUE (near (img.getPixelAt (50, 10), SynthUI::INSET, 2)) << "no divider at -1";
    backdrop.dividerX = 50;
    img = guitest::paint (backdrop);
    EXPECT_TRUE (near (img.getPixelAt (50, 10), SynthUI::BORDER, 2)) << "divider from (47 / 2) - 15 = 8";
}

TEST (FrameComponents, BlackKeysHoverAndDownColours)
{
    juce::MidiKeyboardState state;
    HeldNotes held;
    MorlixKeyboard kb (state, held);
    // Draws one black key straight into a transparent 20 x 60 image, so the keyboard needs neither
    // a size nor a window, and the down and hover states are simply passed in.
    auto key = [&] (bool down, bool over)
    {
        juce::Image img (juce::Image::ARGB, 20, 60, true);
        juce::Graphics g (img);
        kb.drawBlackNote (61, g, { 0.0f, 0.0f, 20.0f, 60.0f }, down, over, juce::Colours::red);
        return img;
    };
    EXPECT_TRUE (near (key (false, false).getPixelAt (10, 20), juce::Colour (0xff1b1c2c), 2));
    EXPECT_TRUE (near (key (false, true).getPixelAt (10, 20), juce::Colour (0xff565662), 2));
    const auto down = key (true, false);
    EXPECT_TRUE (near (down.getPixelAt (10, 20), SynthUI::ACCENT, 2));
    // Highlight bar near the bottom: the body lightened with k = 0.8333333.
    const auto body = SynthUI::ACCENT;
    // Moves a channel a sixth of the way to white: 0 becomes 42 (255 - 212.5, cut to a whole
    // number) and 255 stays 255.
    auto light = [] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float) c) * 0.8333333f); };
    // The bar is slightly see-through (alpha 0xe6, 230 of 255), so the pixel is compared with the
    // bar laid over the body and not with the bar's own colour.
    const juce::Colour bar (light (body.getRed()), light (body.getGreen()), light (body.getBlue()), (juce::uint8) 0xe6);
    EXPECT_TRUE (near (down.getPixelAt (10, 56), body.overlaidWith (bar), 4))
        << hex (down.getPixelAt (10, 56));
}

TEST (FrameComponents, FindNearbyLabelSkipsBlanksAndKeepsTheFirstOfEquals)
{
    juce::Component parent, knob;
    juce::Label blank ("b", "   "), left ("l", "LEFT"), right ("r", "RIGHT"), far ("f", "FAR");
    // The order of adding matters: LEFT and RIGHT are equally far from the knob, and LEFT wins as
    // the earlier child.
    for (auto* c : std::initializer_list<juce::Component*> { &blank, &left, &right, &far, &knob })
        parent.addAndMakeVisible (c);
    knob.setBounds (100, 100, 20, 20);
    // The blank label lies exactly on the knob, so by distance alone it would be chosen.
    blank.setBounds (100, 100, 20, 20);
    left.setBounds (60, 100, 20, 20);
    // Centres are at x = 70 and 150 around the knob's 110, 40 on each side.
    right.setBounds (140, 100, 20, 20);
    far.setBounds (400, 400, 20, 20);
    EXPECT_EQ (findNearbyLabelText (knob), "LEFT");
    juce::Component alone;
    // A component without a parent has no siblings to search, and the result is an empty string.
    EXPECT_EQ (findNearbyLabelText (alone), "");
}
