// The single-purpose looks (filmstrip, thin, ghost), the icon buttons, the rail, the explorer's
// palette and the name prompt.
#include "WidgetTestSupport.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/style/IconButtons.h"
#include "ui/style/NameInputBox.h"
#include "ui/style/Palette.h"
#include "ui/style/Rail.h"
#include "ui/style/SingleLooks.h"
#include "ui/style/Styles.h"

namespace
{
/** A filmstrip whose frame k is filled with grey level k * 8. */
juce::Image strip (int frameRows, int extraRows)
{
    // The image starts cleared, and extraRows adds rows below the 31 frames that belong to no
    // frame, for strips whose height isn't a multiple of 31.
    juce::Image img (juce::Image::ARGB, 10, frameRows * 31 + extraRows, true);
    juce::Graphics g (img);
    for (int k = 0; k < 31; ++k)
    {
        // Frame 30 comes to 240, still under 255, so the frames have distinct greys and a pixel
        // read back tells which one was drawn.
        g.setColour (juce::Colour::greyLevel ((float) k * 8.0f / 255.0f));
        g.fillRect (0, k * frameRows, 10, frameRows);
    }
    g.setColour (juce::Colours::red);
    g.fillRect (0, frameRows * 31, 10, extraRows);
    return img;
}

// Judges by alpha alone, so colour left in fully transparent pixels doesn't count. An image
// without pixels also passes, so callers need one with a real size.
bool blank (const juce::Image& img)
{
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixelAt (x, y).getAlpha() != 0) return false;
    return true;
}
} // namespace

TEST (SingleLooks, FilmstripFramesAndSprites)
{
    struct Case { float p; int frame; };
    // The position scales to 0..30 and rounds to the nearest frame: 0.25 * 30 = 7.5 gives 8.
    // Positions outside 0..1 clamp to the end frames.
    for (const auto& c : { Case { 0.0f, 0 }, Case { 1.0f, 30 }, Case { 0.5f, 15 }, Case { 0.25f, 8 }, Case { 1.5f, 30 }, Case { -1.0f, 0 } })
        EXPECT_EQ (KnobSpriteLookAndFeel::frameFor (c.p), c.frame) << c.p;
    EXPECT_EQ (KnobSpriteLookAndFeel::frameHeight (3100), 100);
    // 3130 / 31 is about 100.97; it must round down, or each frame would start further into its
    // neighbour until the last one reached the spare rows.
    EXPECT_EQ (KnobSpriteLookAndFeel::frameHeight (3130), 100);

    // The embedded strip is 31 frames of 64 x 64.
    auto& shared = getSharedKnobSpriteLookAndFeel();
    ASSERT_TRUE (shared.sprite.isValid());
    EXPECT_EQ (shared.sprite.getWidth(), 64);
    EXPECT_EQ (shared.sprite.getHeight(), 64 * 31);
    EXPECT_EQ (&shared, &getSharedKnobSpriteLookAndFeel());

    // A 3130-row strip: frame 15 drawn stretched into a 40 x 20 area; the red rest never shows.
    KnobSpriteLookAndFeel laf;
    laf.sprite = strip (100, 30);
    juce::Slider s;
    for (float p : { 0.5f, 1.0f })
    {
        juce::Image out (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (out);
        laf.drawRotarySlider (g, 0, 0, 40, 20, p, 0.0f, 1.0f, s);
        const int frame = KnobSpriteLookAndFeel::frameFor (p);
        // The centre pixel identifies the frame: 0.5 picks frame 15, grey 120, and 1.0 picks frame
        // 30, grey 240.
        EXPECT_TRUE (guitest::near (out.getPixelAt (20, 10), juce::Colour::greyLevel ((float) frame * 8.0f / 255.0f), 3)) << p;
        // Position 1.0 uses the last frame, which borders the red rows. Its own grey has a red
        // channel of 240, so 255 on the bottom row could come only from the red.
        EXPECT_NE (out.getPixelAt (20, 19).getRed(), 255);
    }
    // An invalid sprite draws nothing.
    laf.sprite = juce::Image();
    juce::Image none (juce::Image::ARGB, 40, 40, true);
    {
        // The inner scope destroys the Graphics before the pixels are read.
        juce::Graphics g (none);
        laf.drawRotarySlider (g, 0, 0, 40, 40, 0.5f, 0.0f, 1.0f, s);
    }
    EXPECT_TRUE (blank (none));
}

TEST (SingleLooks, ThinThumbAndGhost)
{
    juce::Slider s;
    s.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe8e8e8));
    juce::Image img (juce::Image::ARGB, 60, 20, true);
    {
        juce::Graphics g (img);
        // The track runs from x = 10 to 50, and the slider position equals the minimum, 10.
        getSharedThinSliderLookAndFeel().drawLinearSlider (g, 10, 0, 40, 20, 10.0f, 10.0f, 50.0f, juce::Slider::LinearHorizontal, s);
    }
    // At its minimum the thumb is centred on the track's left end and reaches 5.5 px beyond it.
    EXPECT_TRUE (guitest::near (img.getPixelAt (10, 10), juce::Colour (0xffe8e8e8), 3));
    // The thumb's edge lies at 10 - 5.5 = 4.5, so pixel 5 is covered and pixel 3 stays clear.
    EXPECT_GT (img.getPixelAt (5, 10).getAlpha(), 100);
    EXPECT_EQ (img.getPixelAt (3, 10).getAlpha(), 0);
    // x = 40 is well past the thumb, which ends at 15.5, so the bare track shows here; four pixels
    // lower there is already nothing, which bounds its thickness.
    EXPECT_TRUE (guitest::near (img.getPixelAt (40, 10), juce::Colour (0xff3a3a3a), 3));
    EXPECT_EQ (img.getPixelAt (40, 14).getAlpha(), 0);

    LookFantome ghost;
    juce::Slider g1 (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    g1.setLookAndFeel (&ghost);
    g1.setSize (30, 100);
    g1.setValue (0.7);
    EXPECT_TRUE (blank (guitest::paint (g1)));
    // The slider doesn't own its look, so it lets go of it while both still exist.
    g1.setLookAndFeel (nullptr);
}

TEST (IconButtons, Geometry)
{
    // In a 24 px square the tops are 8.25, 11.25 and 14.25; the last bar ends at 15.75, which
    // centres the group on 12.
    const auto bars = IconGeometry::barres (24.0f, 24.0f);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ (bars[(size_t) k].getWidth(), 6.0f);
        EXPECT_FLOAT_EQ (bars[(size_t) k].getHeight(), 1.5f);
        EXPECT_FLOAT_EQ (bars[(size_t) k].getY(), 8.25f + 3.0f * (float) k);
    }
    EXPECT_FLOAT_EQ (IconGeometry::barres (18.0f, 30.0f)[0].getWidth(), 0.0f);
    // The square's side is the smaller dimension less 2 px at each end, 20 - 4 = 16, and it is
    // centred across the width: (40 - 16) / 2 = 12.
    EXPECT_EQ (IconGeometry::saveIconSquare (40.0f, 20.0f), juce::Rectangle<float> (12.0f, 2.0f, 16.0f, 16.0f));
    // Left and right chevrons mirror each other about the centre.
    const auto l = IconGeometry::chevron (20.0f, 20.0f, false), r = IconGeometry::chevron (20.0f, 20.0f, true);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ (l[i].x - 10.0f, -(r[i].x - 10.0f));
        EXPECT_FLOAT_EQ (l[i].y, r[i].y);
    }
    // The middle point lies 2.5 px right of the centre, so the mirrored chevron has it at 7.5.
    EXPECT_FLOAT_EQ (r[1].x, 12.5f);
}

TEST (IconButtons, HoverMakesTheIconOpaqueAndTheChevronBright)
{
    MenuIconButton menu;
    // White against black lets a more opaque icon read as a brighter pixel.
    menu.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    menu.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    menu.setSize (24, 24);
    // Calling paintButton directly passes the hover state as an argument, so no window or mouse is
    // needed.
    auto probe = [&] (bool hi)
    {
        juce::Image img (juce::Image::ARGB, 24, 24, true);
        juce::Graphics g (img);
        menu.paintButton (g, hi, false);
        return img.getPixelAt (12, 12);
    };
    EXPECT_GT (probe (true).getBrightness(), probe (false).getBrightness());

    SynthChevronButton next (true);
    next.setSize (20, 20);
    auto chevron = [&] (bool hi)
    {
        juce::Image img (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (img);
        next.paintButton (g, hi, false);
        // The right chevron's middle point is at x = 12.5, so column 12 crosses it.
        return img.getPixelAt (12, 10);
    };
    EXPECT_TRUE (guitest::near (chevron (true), SynthUI::TEXT_HI, 40)) << guitest::hex (chevron (true));
    EXPECT_TRUE (guitest::near (chevron (false), SynthUI::TEXT_MID, 40)) << guitest::hex (chevron (false));
    EXPECT_TRUE (next.pointsRight);
}

TEST (Rail, HoverColoursAndEllipsis)
{
    auto paint = [] (bool hovered, const juce::String& title)
    {
        juce::Image img (juce::Image::ARGB, 28, 300, true);
        juce::Graphics g (img);
        Rail::dessiner (g, { 0.0f, 0.0f, 28.0f, 300.0f }, title, hovered);
        return img;
    };
    // x = 3 is beside the title and shows the ground, which changes on hover; column 27 is the
    // rail's last and carries the border.
    EXPECT_TRUE (guitest::near (paint (false, "PRESETS").getPixelAt (3, 100), SynthUI::INSET));
    EXPECT_TRUE (guitest::near (paint (true, "PRESETS").getPixelAt (3, 100), SynthUI::TRACK));
    EXPECT_TRUE (guitest::near (paint (false, "PRESETS").getPixelAt (27, 100), SynthUI::BORDER));
    // The title reads bottom to top and ends 40 px below the top: nothing of it above y = 40.
    const auto img = paint (false, "PRESETS");
    // Stopping at row 37 leaves a little room before 40, and stopping at column 25 keeps the
    // border out of the comparison.
    for (int y = 25; y < 38; ++y)
        for (int x = 0; x < 26; ++x)
            EXPECT_TRUE (guitest::near (img.getPixelAt (x, y), SynthUI::INSET)) << x << "," << y;
    // A long title is cut: it never reaches below 40 + 200.
    const auto longTitle = paint (false, juce::String::repeatedString ("LONG TITLE ", 8));
    // Column 14 is the middle of the rail, where an uncut title would leave glyphs.
    for (int y = 242; y < 300; ++y)
        EXPECT_TRUE (guitest::near (longTitle.getPixelAt (14, y), SynthUI::INSET)) << y;
}

TEST (NavigateurPresets, PaletteFollowsTheStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        // The style is applied first because the SynthUI colours compared below change with it;
        // the palette must be built from the current ones.
        Styles::appliquer (style);
        const auto p = NavigateurPresets::paletteDuStyle();
        EXPECT_EQ (p[0], SynthUI::CARD);
        EXPECT_EQ (p[2], SynthUI::CARD.interpolatedWith (SynthUI::TRACK, 0.5f));
        EXPECT_EQ (p[5], SynthUI::HANDLE);
        EXPECT_EQ (p[9], SynthUI::ACCENT);
        // Slots 7 and 10 share a colour, as do 1 and 11, whichever style is active.
        EXPECT_EQ (p[7], p[10]);
        EXPECT_EQ (p[1], p[11]);
    }
    // The style is global, so style 0 is put back rather than leaving style 2 to later tests.
    Styles::appliquer (0);
    const NavigateurPresets::Palette defaults;
    EXPECT_EQ (defaults[9], juce::Colour (0xff5fe0ff));
}

TEST (NameInput, TrimsConfirmsAndCloses)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    NameInputBox lone ("  New Pack ");
    EXPECT_EQ (lone.getWidth(), 240);
    // Across the 240 px: 6 of margin, the editor to 184, a gap of 4, the button to 234, then 6 of
    // margin.
    EXPECT_EQ (lone.editor.getBounds(), juce::Rectangle<int> (6, 4, 178, 28));
    EXPECT_EQ (lone.okButton.getBounds(), juce::Rectangle<int> (188, 4, 46, 28));
    juce::StringArray got;
    lone.onConfirm = [&] (const juce::String& t) { got.add (t); };
    // This box sits in no call-out, so confirming must also work when there is nothing to close.
    lone.confirm();
    EXPECT_EQ (got, juce::StringArray ({ "New Pack" }));
    lone.editor.setText ("   ");
    lone.okButton.triggerClick();
    EXPECT_EQ (got.size(), 1) << "blanks confirm nothing";

    // In a call-out: Return confirms and closes; Escape changes nothing.
    juce::Component anchor;
    anchor.setSize (50, 20);
    guitest::TestWindow w (anchor, 50, 20);
    guitest::runFor (50);
    auto box = std::make_unique<NameInputBox> ("Layer");
    // The call-out takes ownership of the box, so this pointer is valid only until the call-out
    // closes; nothing uses it after Return.
    auto* raw = box.get();
    raw->onConfirm = [&] (const juce::String& t) { got.add (t); };
    juce::CallOutBox::launchAsynchronously (std::move (box), anchor.getScreenBounds(), nullptr);
    // The launch is asynchronous, and the steps below need the box on screen, so a timeout ends
    // the test here.
    ASSERT_TRUE (guitest::runUntil ([] { return widgettest::bulles().size() == 1; }));
    // The call-out's own window must hold the system focus: a key sent while the test window still
    // takes it (late under a loaded X server) goes to the call-out itself, whose Escape closes it.
    const auto focused = [raw] {
        return raw->editor.hasKeyboardFocus (false) && raw->getPeer() != nullptr && raw->getPeer()->isFocused();
    };
    ASSERT_TRUE (guitest::runUntil (focused));
    ComponentTree::pressKey (raw->editor, juce::KeyPress (juce::KeyPress::escapeKey));
    // Gives a wrongly triggered close time to take effect before the call-outs are counted.
    guitest::runFor (100);
    EXPECT_EQ (widgettest::bulles().size(), 1u);
    ASSERT_TRUE (guitest::runUntil (focused));
    ComponentTree::pressKey (raw->editor, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (guitest::runUntil ([] { return widgettest::bulles().empty(); }));
    // One text came from the lone box and one from Return; neither the blank text nor Escape added
    // another.
    EXPECT_EQ (got.size(), 2);
    EXPECT_EQ (got[1], "Layer");
}
