// The macro panel on a real processor and the process's macro manager, in a real window at the
// editor's design size: the layout, the knobs' names and values, the membrane, the keyboard, the
// pill buttons and the membrane pane.
#include "support/GuiTestSupport.h"
#include "core/modulation/MacroManager.h"
#include "instrument/LiveReadings.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "ui/routing/MacroIconArt.h"
#include "ui/routing/MacroPanel.h"
#include "ui/routing/PreferencesContent.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <optional>

namespace
{
// The macro manager is one object for the whole process and outlives each test. Loading an element
// without content puts back the names "MACRO 1" to "MACRO 4" and the value 0.5 that the tests
// start from.
void resetMacros()
{
    juce::XmlElement none ("State");
    MacroManager::get().loadFromXml (none);
}

// Gives each test a fresh processor and a panel shown in a window, with the shared macro manager
// reset before and after. Timers and the message loop are real, so tests that need an exact number
// of frames stop the membrane's timer and call frame() themselves.
struct MacroPanelFixture : ::testing::Test
{
    std::optional<OwnedProcessor> owned;
    std::unique_ptr<MacroPanel> panel;
    std::unique_ptr<guitest::TestWindow> window;

    void SetUp() override
    {
        // Skipping here leaves the three members empty and the test body is not run. TearDown
        // still runs, which is harmless because resetting an empty pointer or optional does
        // nothing.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Done before the panel is built, so that its labels and sliders start from the default
        // names and values.
        resetMacros();
        owned.emplace (ProcessorMode::privateRender);
        // processor() dereferences the optional, so owned has to be filled first.
        panel = std::make_unique<MacroPanel> (processor(), PerformanceSide (processor()).keyboardState);
        window = std::make_unique<guitest::TestWindow> (*panel, 1200, 880);
        // Lets the message loop handle the window's appearance before a test looks at the panel.
        guitest::runFor (30);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of construction: the window shows the panel, and the
        // panel works on the processor, so each goes before what it uses.
        window.reset();
        panel.reset();
        owned.reset();
        resetMacros();
    }

    // Two dereferences: the first opens the optional, the second goes from the OwnedProcessor to
    // the processor itself.
    OndavellProcessor& processor() { return **owned; }
    MacroKnob& knob (int i) { return *panel->knobs[(size_t) i]; }
};

using R = juce::Rectangle<int>;

/** A toggle the macro manager can click, counting the clicks. */
struct FakeToggle
{
    bool state = false;
    int clicks = 0;
    // The lambdas put into this handle capture `this`, so they act on this very object. A copy of
    // the struct would share the handle and still change the original's state and count.
    MacroButtonHandle handle = std::make_shared<MacroButtonTarget>();
    FakeToggle()
    {
        handle->getToggleState = [this] { return state; };
        // Tells the manager that a click flips the state, which triggerClick below does at once.
        // The two must agree.
        handle->clickTogglesState = [] { return true; };
        handle->triggerClick = [this] { ++clicks; state = ! state; };
    }
};
} // namespace

TEST_F (MacroPanelFixture, LayoutAtTheDesignSize)
{
    // Each number below holds for this size alone, so the test stops here if the window gave the
    // panel another one.
    ASSERT_EQ (panel->getBounds(), R (0, 0, 1200, 880));
    EXPECT_EQ (panel->menuButton.getBounds(), R (1176, 20, 22, 22));
    // The five items fill the strip without gaps, inside a margin of 4 pixels at each end: 4 + 24
    // + 24 + 276 + 24 + 24 + 4 = 380.
    EXPECT_EQ (panel->stripBounds, R (397, 18, 380, 26));
    EXPECT_EQ (panel->previousButton.getBounds(), R (401, 18, 24, 26));
    EXPECT_EQ (panel->favouriteButton.getBounds(), R (425, 18, 24, 26));
    EXPECT_EQ (panel->presetNameLabel.getBounds(), R (449, 18, 276, 26));
    EXPECT_EQ (panel->browseButton.getBounds(), R (725, 18, 24, 26));
    EXPECT_EQ (panel->nextButton.getBounds(), R (749, 18, 24, 26));
    // Centred in the panel: 339 pixels are left on either side of 522.
    EXPECT_EQ (panel->keyboard.getBounds(), R (339, 772, 522, 54));
    EXPECT_EQ (panel->expertButton.getBounds(), R (1130, 752, 68, 18));
    // The two labels share the card's height inside margins of 4 pixels: of the 61 left from 69,
    // the name takes 30 and the tag 31.
    EXPECT_EQ (panel->cardBounds, R (62, 765, 196, 69));
    EXPECT_EQ (panel->cardNameLabel.getBounds(), R (133, 769, 121, 30));
    EXPECT_EQ (panel->cardTagLabel.getBounds(), R (133, 799, 121, 31));
    // The columns stand 541 pixels apart and the rows 321. The grid is thus 541 + 261 = 802 wide,
    // and centring it in 1200 gives the left edge, (1200 - 802) / 2 = 199.
    const R knobs[] = { { 199, 93, 261, 290 }, { 740, 93, 261, 290 }, { 199, 414, 261, 290 }, { 740, 414, 261, 290 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (knob (i).getBounds(), knobs[i]) << i;
    // These three are in the knob's own coordinates, so they hold for a knob wherever the grid
    // places it.
    EXPECT_EQ (knob (0).slider.getBounds(), R (6, 254, 249, 8));
    EXPECT_EQ (knob (0).nameLabel.getBounds(), R (0, 272, 261, 18));
    EXPECT_EQ (knob (0).artArea, R (4, 4, 253, 236));

    // Smaller than the grid needs: the grid sits at x 0 and y 48.
    panel->setSize (700, 600);
    // Centring 802 pixels in 700 would give x = -51, so the position is held at 0 and the
    // right-hand column runs past the edge.
    EXPECT_EQ (knob (0).getPosition(), juce::Point<int> (0, 48));
    // The spacing does not shrink with the panel: 0 + 541 and 48 + 321.
    EXPECT_EQ (knob (3).getPosition(), juce::Point<int> (541, 369));
}

TEST_F (MacroPanelFixture, NamesFollowTheManagerOnTheTimerNotInPaint)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (knob (i).nameLabel.getText(), "MACRO " + juce::String (i + 1));

    // Erasing a name brings back the default, in the label and the manager.
    knob (0).nameLabel.setText ("  ", juce::sendNotificationSync);
    EXPECT_EQ (knob (0).nameLabel.getText(), "MACRO 1");
    EXPECT_EQ (MacroManager::get().getName (0), "MACRO 1");
    knob (1).nameLabel.setText ("Wobble", juce::sendNotificationSync);
    EXPECT_EQ (MacroManager::get().getName (1), "Wobble");

    // A name given elsewhere: painting alone leaves the label; the frame timer brings it.
    MacroManager::get().setName (2, "Space");
    // With the timer stopped, the snapshot's painting is the only thing that could change the
    // label before the check, and frame() then stands for one tick.
    panel->membrane.stopTimer();
    (void) panel->createComponentSnapshot (panel->getLocalBounds());
    EXPECT_EQ (knob (2).nameLabel.getText(), "MACRO 3") << "paint sets no label";
    panel->frame();
    EXPECT_EQ (knob (2).nameLabel.getText(), "Space");

    // Not while the label is being edited.
    MacroManager::get().setName (3, "Drive");
    // An open editor must keep its label: replacing the text on a tick would disturb what the user
    // is typing.
    knob (3).nameLabel.showEditor();
    panel->frame();
    EXPECT_EQ (knob (3).nameLabel.getText(), "MACRO 4");
    // The argument discards what the editor holds, so closing it does not send a name to the
    // manager over "Drive".
    knob (3).nameLabel.hideEditor (true);

    // After a preset load the owner refreshes names and values at once.
    MacroManager::get().setName (0, "Cutoff");
    MacroManager::get().setValue (0, 0.8);
    // The timer is still stopped and frame() is not called, so both the name and the value must
    // come from this call.
    panel->refreshFromMacroManager();
    EXPECT_EQ (knob (0).nameLabel.getText(), "Cutoff");
    EXPECT_DOUBLE_EQ (knob (0).slider.getValue(), 0.8);
}

TEST_F (MacroPanelFixture, KnobMoveStoresTheValueAndClicksMappedToggles)
{
    FakeToggle plain, inverted;
    // Adding a mapping already brings the toggle into line with the macro's value, 0.5. The plain
    // one is clicked on, while the inverted one should be off and is.
    MacroManager::get().addButtonMapping (1, plain.handle, false);
    MacroManager::get().addButtonMapping (1, inverted.handle, true);
    // Counted from here, so that the clicks made while mapping do not enter the checks below.
    const int plainBefore = plain.clicks, invertedBefore = inverted.clicks;
    EXPECT_TRUE (plain.state) << "0.5 counts as on";
    EXPECT_FALSE (inverted.state);

    // Goes below the half, so both wanted states flip: the plain toggle must go off and the
    // inverted one on, with one click each.
    knob (1).slider.setValue (0.2, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (MacroManager::get().getValue (1), 0.2);
    // The manager offers the value twice, as a double and as a float through audioValue. Both must
    // be up to date once the slider's synchronous notification returns.
    EXPECT_FLOAT_EQ (MacroManager::get().audioValue (1), 0.2f);
    EXPECT_FALSE (plain.state);
    EXPECT_TRUE (inverted.state);
    EXPECT_EQ (plain.clicks, plainBefore + 1);
    EXPECT_EQ (inverted.clicks, invertedBefore + 1);

    // 0.2 and 0.3 lie on the same side of 0.5, so the wanted state is unchanged. Clicking on each
    // move would flip the toggle back and forth while the knob is turned.
    knob (1).slider.setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (plain.clicks, plainBefore + 1) << "a toggle already right is not clicked";
}

TEST_F (MacroPanelFixture, ButtonsCallTheirCallbacks)
{
    juce::StringArray calls;
    panel->onExpert = [&] { calls.add ("expert"); };
    panel->onBrowsePresets = [&] { calls.add ("browse"); };
    panel->onToggleFavourite = [&] { calls.add ("heart"); };
    panel->onStepPreset = [&] (int d) { calls.add ("step " + juce::String (d)); };
    panel->expertButton.triggerClick();
    panel->browseButton.triggerClick();
    panel->favouriteButton.triggerClick();
    panel->previousButton.triggerClick();
    panel->nextButton.triggerClick();
    // triggerClick only posts the click, so the callbacks run once the message loop does. The
    // order of the posted clicks gives the order of the joined text.
    guitest::runFor (30);
    EXPECT_EQ (calls.joinIntoString (","), "expert,browse,heart,step -1,step 1");
    // The callback above merely notes the call, so the heart's state has to change without the
    // owner's help.
    EXPECT_TRUE (panel->favouriteButton.getToggleState());
}

TEST_F (MacroPanelFixture, MembraneRunsOnlyWhileShowing)
{
    EXPECT_TRUE (panel->membrane.isTimerRunning());
    panel->setVisible (false);
    EXPECT_FALSE (panel->membrane.isTimerRunning());
    panel->setVisible (true);
    EXPECT_TRUE (panel->membrane.isTimerRunning());
    // Hiding the window leaves the panel's own visible flag set, although the panel no longer
    // shows. The check must therefore ask whether the panel is showing, and it is triggered by
    // hand on the next line.
    window->setVisible (false);
    panel->parentHierarchyChanged();
    EXPECT_FALSE (panel->membrane.isTimerRunning());
}

TEST (Membrane, PokesFromNotesAndLevel)
{
    OwnedProcessor owned { ProcessorMode::privateRender };
    LiveReadings readings (*owned);
    // Cells are stored row after row, so (31, 37) is found at 37 * gridWidth + 31.
    auto cellOf = [] (int c, int r) { return (size_t) (r * LivingMembrane::gridWidth + c); };

    struct Case { float bend, timbre, velocity, pressure; int column, row; float strength; };
    // The expected cells fit a truncated scale. No bend is half-way, 0.5 * 63 = 31.5, hence column
    // 31. Timbre runs from the bottom up, so 0 gives row 37, 1 gives row 0, and 0.5 gives 18.5,
    // hence row 18.
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f, 0.0f, 31, 37, 0.7f },   // a struck note pokes with half its velocity
        { 0.0f, 0.0f, 1.0f, 1.0f, 31, 37, 1.4f },   // full pressure takes over
        { -1.0f, 1.0f, 0.5f, 0.0f, 0, 0, 0.35f },   // bend moves it left, timbre up
        { 1.0f, 0.5f, 0.0f, 0.5f, 63, 18, 0.7f },
    };
    for (const auto& c : cases)
    {
        // A new membrane for each case, since waves left by the previous one could hold the
        // highest cell.
        LivingMembrane m (owned.get());
        auto& st = readings.mpeChannels[1];
        st.note = 60;
        st.pitchbend = c.bend;
        st.cc74 = c.timbre;
        st.velocity = c.velocity;
        st.pressure = c.pressure;
        m.timerCallback();
        // After one step the poked cell is the highest and holds the bump less what spread.
        const auto peak = std::max_element (m.displacement.begin(), m.displacement.end());
        EXPECT_EQ ((size_t) (peak - m.displacement.begin()), cellOf (c.column, c.row)) << c.bend << " " << c.timbre;
        // A note of -1 frees the channel. All the cases use the same one, and the level check at
        // the end must run without a held note poking the membrane.
        st.note = -1;
    }

    // Directly: the bump's height at its centre is the strength.
    LivingMembrane m (nullptr);
    m.pokeAt (0.5f, 1.0f, 0.7f);
    EXPECT_FLOAT_EQ (m.displacement[cellOf (31, 37)], 0.7f);
    // The height falls with the square of the distance over a radius of 3 cells: one cell away
    // leaves (1 - 1/3) squared, so 0.7 * 4/9 is about 0.311.
    EXPECT_FLOAT_EQ (m.displacement[cellOf (31, 36)], 0.7f * (2.0f / 3.0f) * (2.0f / 3.0f));
    EXPECT_FLOAT_EQ (m.displacement[cellOf (34, 37)], 0.0f) << "three cells away is the edge of the bump";

    // A steady master peak: the smoothed level approaches it.
    LivingMembrane level (owned.get());
    readings.masterPeakL = 0.5f;
    // The level moves a part of the way at each step, so the check needs many steps and a
    // tolerance instead of an exact value.
    for (int i = 0; i < 200; ++i)
        level.timerCallback();
    EXPECT_NEAR (level.smoothedLevel, 0.5f, 1.0e-3f);
    readings.masterPeakL = 0.0f;
}

TEST (Membrane, SilenceSettlesInTheBaseColourAndPalettes)
{
    // No processor and no poke: the surface stays flat, so the sampled pixels must be exactly the
    // base colour, without any glow mixed in.
    LivingMembrane m (nullptr);
    m.timerCallback();
    for (int y = 0; y < LivingMembrane::gridHeight; y += 7)
        for (int x = 0; x < LivingMembrane::gridWidth; x += 9)
            EXPECT_EQ (m.image.getPixelAt (x, y), LivingMembrane::defaultBase);

    juce::Image white (juce::Image::ARGB, 16, 16, false);
    white.clear (white.getBounds(), juce::Colours::white);
    m.setPaletteFromImage (white);
    const auto hsv = juce::Colour::fromHSV (1.0f, 1.0f, 1.0f, 1.0f);
    // Computed with the same rounding as a colour channel instead of a literal: full red is 255,
    // and 255 / 1.55 = 164.5 is rounded to 165.
    EXPECT_EQ (m.baseColour.getRed(), juce::Colour ((juce::uint8) juce::roundToInt (hsv.getRed() / 1.55f), 0, 0).getRed());
    EXPECT_NE (m.glowColour, LivingMembrane::defaultGlow);
    // An image without pixels has no colour to offer, so a fixed pair is expected, with nothing
    // left of the white image's palette.
    m.setPaletteFromImage ({});
    EXPECT_EQ (m.baseColour, juce::Colour (0xff0a1f2b));
    EXPECT_EQ (m.glowColour, juce::Colour (0xff5fe0ff));
}

TEST_F (MacroPanelFixture, KeyboardReadsTheLaterChannel)
{
    auto& ch = LiveReadings (processor()).mpeChannels;
    // The two channels on note 60 differ so that other ways of merging them fail: the larger bend
    // would be 0.2 and the sum -0.3, while the later channel gives -0.5.
    ch[2].note = 60; ch[2].pitchbend = 0.2f; ch[2].pressure = 0.1f;
    ch[5].note = 60; ch[5].pitchbend = -0.5f; ch[5].pressure = 0.9f;
    ch[6].note = 20; ch[6].pitchbend = 1.0f;
    panel->keyboard.readKeyStates();
    EXPECT_FLOAT_EQ (panel->keyboard.keyBend[60], -0.5f);
    EXPECT_FLOAT_EQ (panel->keyboard.keyPressure[60], 0.9f);
    EXPECT_FLOAT_EQ (panel->keyboard.keyBend[20], 1.0f) << "kept, though no key of the range shows it";
    for (auto& c : ch)
        c.note = -1;
    // With all channels free, the second reading must clear what the first one stored. A key would
    // otherwise stay bent after its note has ended.
    panel->keyboard.readKeyStates();
    EXPECT_FLOAT_EQ (panel->keyboard.keyBend[60], 0.0f);
}

TEST (MacroPanelWidgets, MembranePaneAndHamburger)
{
    PreferencesContent pane (0.01f);
    EXPECT_EQ (pane.getWidth(), 200);
    EXPECT_EQ (pane.valueLabel.getText(), "1%");
    // A value the slider cannot send, so the check below also proves that the callback was called.
    float got = -1.0f;
    pane.onChange = [&] (float v) { got = v; };
    // The slider works in percent and the callback in fractions, as does the constructor: 0.01
    // above reads as "1%".
    pane.slider.setValue (37.0, juce::sendNotificationSync);
    EXPECT_EQ (pane.valueLabel.getText(), "37%");
    EXPECT_FLOAT_EQ (got, 0.37f);
    // Below the membrane's slider, the way to the window's settings.
    bool settings = false;
    pane.onSettings = [&] { settings = true; };
    pane.settingsButton.triggerClick();
    // The click is posted, so it arrives only when the message loop runs.
    guitest::runFor (50);
    EXPECT_TRUE (settings);
    EXPECT_LE (pane.settingsButton.getBottom(), pane.getHeight());

    // Both results fit 13 % of the given size with a floor of 1.5: 11.2 would give 1.456 and is
    // raised to 1.5, while 40 gives 5.2.
    EXPECT_FLOAT_EQ (PillHamburgerButton::barThickness (28.0f * 0.4f), 1.5f);
    EXPECT_FLOAT_EQ (PillHamburgerButton::barThickness (40.0f), 5.2f);
    EXPECT_FLOAT_EQ (MacroIconArt::hash (0.0f), 0.0f);
}

namespace
{
/** The panel painted after `frames` membrane frames under a fixed illustration clock, with one
    note held and the master at half level. */
juce::Image paintedPanel (MacroPanel& panel, LiveReadings readings, double seconds, int frames)
{
    // Frames may come only from the loop below; a running timer would add more of them and make
    // the pixels depend on the machine's speed.
    panel.membrane.stopTimer();
    for (auto& k : panel.knobs)
        k->clock = [seconds] { return seconds; };
    // readings is passed by value, but its members refer to the processor's own state, so what is
    // written here reaches the panel.
    auto& ch = readings.mpeChannels[1];
    ch.note = 60;
    ch.velocity = 0.9f;
    ch.pressure = 0.7f;
    ch.cc74 = 0.3f;
    ch.pitchbend = 0.2f;
    readings.masterPeakL = 0.5f;
    readings.masterPeakR = 0.5f;
    // With frames at 0 the membrane stays as the last call left it, so two calls differ only by
    // the clock.
    for (int i = 0; i < frames; ++i)
        panel.frame();
    juce::Image img (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    juce::Graphics g (img);
    g.fillAll (DS::BG0);   // the editor's background, under the panel
    // Paints the panel with its children into the picture, without going through the window or the
    // screen.
    panel.paintEntireComponent (g, true);
    return img;
}

/** Mean colour of each cell of a 4 x 3 grid over the picture. */
std::vector<juce::Colour> gridMeans (const juce::Image& img)
{
    std::vector<juce::Colour> out;
    // Goes through the rows from the top and each row from the left. The golden list below relies
    // on this order.
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 4; ++gx)
        {
            double r = 0, g = 0, b = 0;
            int n = 0;
            // Multiplying before dividing makes neighbouring cells meet without gap or overlap: a
            // height of 880 is cut at 0, 293, 586 and 880. Every second pixel in both directions
            // is enough for a mean.
            for (int y = gy * img.getHeight() / 3; y < (gy + 1) * img.getHeight() / 3; y += 2)
                for (int x = gx * img.getWidth() / 4; x < (gx + 1) * img.getWidth() / 4; x += 2, ++n)
                {
                    const auto c = img.getPixelAt (x, y);
                    r += c.getRed();
                    g += c.getGreen();
                    b += c.getBlue();
                }
            // Divides by the number of pixels read, so the picture must be large enough for each
            // cell to hold at least one.
            out.push_back (juce::Colour ((juce::uint8) juce::roundToInt (r / n), (juce::uint8) juce::roundToInt (g / n),
                                         (juce::uint8) juce::roundToInt (b / n)));
        }
    return out;
}
} // namespace

TEST_F (MacroPanelFixture, GoldenPictureUnderAnInjectedClock)
{
    const auto first = paintedPanel (*panel, processor(), 2.5, 0);
    // The same clock and no frame in between: the very same pixels.
    const auto again = paintedPanel (*panel, processor(), 2.5, 0);
    // Counts the differing pixels instead of asserting on each one, so a failure gives one number
    // and not a flood of messages.
    int differing = 0;
    for (int y = 0; y < first.getHeight(); ++y)
        for (int x = 0; x < first.getWidth(); ++x)
            differing += first.getPixelAt (x, y) != again.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    // Twenty frames of a held note (the membrane barely shows at its default opacity): the picture
    // keeps its golden layout.
    const auto rippled = paintedPanel (*panel, processor(), 2.5, 20);
    const auto means = gridMeans (rippled);
    // Over the editor's background (the panel blends its membrane over that colour itself).
    const juce::uint32 golden[] = { 0xff181818, 0xff1a1a1a, 0xff1a1a1a, 0xff181818, 0xff191919, 0xff1a1a1a,
                                    0xff1a1a1a, 0xff191919, 0xff1a1a1a, 0xff2a2a2a, 0xff292929, 0xff181818 };
    ASSERT_EQ (means.size(), std::size (golden));
    for (size_t i = 0; i < means.size(); ++i)
    {
        const juce::Colour want (golden[i]);
        // Four steps per channel absorb small differences in how text and edges are drawn, while a
        // part that moves to another cell or vanishes shifts the mean further.
        EXPECT_NEAR (means[i].getRed(), want.getRed(), 4) << "cell " << i;
        EXPECT_NEAR (means[i].getGreen(), want.getGreen(), 4) << "cell " << i;
        EXPECT_NEAR (means[i].getBlue(), want.getBlue(), 4) << "cell " << i;
    }
    // Another moment of the illustrations' clock draws other illustrations.
    const auto later = paintedPanel (*panel, processor(), 7.25, 0);
    // Painted again after the twenty frames instead of reusing the first picture. Both pictures
    // now share the same membrane, so only the clock can make them differ.
    const auto back = paintedPanel (*panel, processor(), 2.5, 0);
    int moved = 0;
    for (auto* k : { panel->knobs[0].get(), panel->knobs[3].get() })
    {
        const auto area = k->getBoundsInParent();
        for (int y = area.getY(); y < area.getBottom(); y += 2)
            for (int x = area.getX(); x < area.getRight(); x += 2)
                moved += later.getPixelAt (x, y) != back.getPixelAt (x, y) ? 1 : 0;
    }
    EXPECT_GT (moved, 0);
}

// BACK shows only while the owner has a front panel to go back to, and calls it; the
// preferences call-out opens inside the window, whose right edge the menu button stands at.
TEST_F (MacroPanelFixture, BackLeadsToTheFrontPanelAndTheCallOutStaysInTheWindow)
{
    EXPECT_FALSE (panel->backButton.isVisible()) << "no front panel to go back to";
    int backs = 0;
    bool front = true;
    panel->onBack = [&] { ++backs; };
    // The answer comes from a variable that the test flips. The button follows it when
    // updateBackButton is called, which is why each change is followed by that call.
    panel->canGoBack = [&] { return front; };
    panel->updateBackButton();
    ASSERT_TRUE (panel->backButton.isVisible());
    EXPECT_EQ (panel->backButton.getButtonText(), "BACK");
    EXPECT_TRUE (panel->backButton.getTooltip().isNotEmpty());
    panel->backButton.triggerClick();
    ASSERT_TRUE (guitest::waitFor ("BACK's click", [&] { return backs == 1; }));
    front = false;
    panel->updateBackButton();
    EXPECT_FALSE (panel->backButton.isVisible());

    panel->showPreferences();
    juce::CallOutBox* box = nullptr;
    ASSERT_TRUE (guitest::waitFor ("the preferences call-out", [&]
    {
        // The call-out is looked for among the children of the top-level component: one opened as
        // a desktop window of its own would not be found here, and the wait would fail.
        for (auto* c : panel->getTopLevelComponent()->getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (c))
                box = b;
        return box != nullptr && box->isShowing();
    }));
    // Both rectangles are taken in screen coordinates, as the bounds of a child and of its window
    // are not otherwise comparable.
    const auto window = panel->getTopLevelComponent()->getScreenBounds();
    EXPECT_TRUE (window.contains (box->getScreenBounds())) << box->getScreenBounds().toString() << " in " << window.toString();
    box->dismiss();
    // dismiss() only posts the request, so the loop has to run for the box to close before the
    // panel is destroyed.
    guitest::runFor (50);
}
