// The noise panel behind the SYNTH page's EDIT button: the enablement table, what each control
// stores, building without writing, and the call-out box closed when the page is re-pointed or
// destroyed (the panel uses the page's look-and-feel and writes the layer it was opened for).
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "ui/synth/NoiseEditPanel.h"
#include "ui/synth/SynthEditor.h"

namespace
{
// The engine and look-and-feel are declared before the panel that takes them by reference, so they
// are destroyed after it even without TearDown. The engine lasts for the whole test while the
// panel can be rebuilt over it.
struct NoisePanelTest : ::testing::Test
{
    void SetUp() override
    {
        // A skip here stops the test body, but GoogleTest still calls TearDown, which then only
        // resets pointers that are already null.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
    // Builds the panel from whatever the engine holds at that moment. A test therefore sets the
    // fields first and opens afterwards, and it can open again for another set of fields.
    void open()
    {
        panel = std::make_unique<NoiseEditPanel> (engine, laf);
        window = std::make_unique<guitest::TestWindow> (*panel, 220, 360);
        panel->setBounds (0, 0, 220, 360);
    }
    void TearDown() override
    {
        // The window goes first because it was built around a reference to the panel.
        window = nullptr;
        panel = nullptr;
    }

    MoogEngine engine;
    juce::LookAndFeel_V4 laf;
    std::unique_ptr<NoiseEditPanel> panel;
    std::unique_ptr<guitest::TestWindow> window;
};

TEST_F (NoisePanelTest, EnablementFollowsFileKeytrackAndFilter)
{
    struct Case { const char* file; bool keytrack, filter; bool tune, mono, cutoff; };
    // File, keytrack and filter are the inputs; the last three columns are the expected enabled
    // states. Tune depends on the file alone, cutoff on the filter alone, and mono is the opposite
    // of keytrack. The second row shows that a stored keytrack still disables MONO with no file,
    // although the keytrack button is itself disabled there.
    const Case cases[] = {
        { "", false, false, false, true, false },
        { "", true, true, false, false, true },
        { "air.wav", false, true, true, true, true },
        { "air.wav", true, false, true, false, false },
    };
    for (const auto& c : cases)
    {
        engine.params.noiseFile = c.file;
        engine.params.noiseKeytrack = c.keytrack;
        engine.params.noiseFilterEnabled = c.filter;
        open();
        const juce::String where = juce::String (c.file) + (c.keytrack ? " keytrack" : "") + (c.filter ? " filter" : "");
        // The casts give the braced list one element type, which the loop needs because knobs and
        // buttons are different classes.
        for (auto* tuneLike : { (juce::Component*) &panel->knobs[0], (juce::Component*) &panel->knobs[1],
                                (juce::Component*) &panel->keytrackButton, (juce::Component*) &panel->loopButton,
                                (juce::Component*) &panel->oneShotButton })
            EXPECT_EQ (tuneLike->isEnabled(), c.tune) << where << " " << tuneLike->getName();
        EXPECT_EQ (panel->monoButton.isEnabled(), c.mono) << where;
        for (auto* f : { (juce::Component*) &panel->filterTypeBox, (juce::Component*) &panel->knobs[2], (juce::Component*) &panel->knobs[3] })
            EXPECT_EQ (f->isEnabled(), c.cutoff) << where << " " << f->getName();
        for (auto* always : { (juce::Component*) &panel->directOutButton, (juce::Component*) &panel->colourBox,
                              (juce::Component*) &panel->filterButton })
            EXPECT_TRUE (always->isEnabled()) << where;
    }
}

TEST_F (NoisePanelTest, ControlsStoreTheirFieldsAndBuildingStoresNothing)
{
    // These fields are set before the panel exists, so a control that stored its own starting
    // value while being built would change them and fail the checks after open().
    engine.params.noiseFile = "air.wav";
    engine.params.noiseColor = 2;
    engine.params.noiseOneShot = true;
    engine.params.noiseFilterEnabled = true;
    engine.params.noiseTuneSemis = 5.0f;
    open();
    EXPECT_EQ (panel->colourBox.getText(), "Brown");
    EXPECT_TRUE (panel->oneShotButton.getToggleState());
    EXPECT_FALSE (panel->loopButton.getToggleState());
    EXPECT_FLOAT_EQ (engine.params.noiseTuneSemis.load(), 5.0f);
    EXPECT_EQ (engine.params.noiseColor.load(), 2);

    // LOOP and 1-SHOT are two faces of one flag: the first click stores false, the second stores
    // true again.
    ASSERT_TRUE (guitest::click (panel->loopButton));
    EXPECT_FALSE (engine.params.noiseOneShot.load());
    ASSERT_TRUE (guitest::click (panel->oneShotButton));
    EXPECT_TRUE (engine.params.noiseOneShot.load());

    // KEYTRACK on disables MONO; off enables it again.
    ASSERT_TRUE (guitest::click (panel->keytrackButton));
    EXPECT_TRUE (engine.params.noiseKeytrack.load());
    EXPECT_FALSE (panel->monoButton.isEnabled());
    ASSERT_TRUE (guitest::click (panel->keytrackButton));
    EXPECT_TRUE (panel->monoButton.isEnabled());

    // FILTER off disables its controls and leaves their fields alone.
    const float cutoff = engine.params.noiseFilterCutoffHz.load();
    // The filter was switched on before opening, so this click turns it off.
    ASSERT_TRUE (guitest::click (panel->filterButton));
    EXPECT_FALSE (engine.params.noiseFilterEnabled.load());
    EXPECT_FALSE (panel->knobs[2].isEnabled());
    EXPECT_FLOAT_EQ (engine.params.noiseFilterCutoffHz.load(), cutoff);

    // Item ids are the stored value plus one, since a ComboBox keeps id 0 for "nothing selected":
    // id 1 stores colour 0, and id 3 below stores filter type 2.
    panel->colourBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (engine.params.noiseColor.load(), 0);
    panel->filterTypeBox.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (engine.params.noiseFilterType.load(), 2);
    ASSERT_TRUE (guitest::click (panel->directOutButton));
    EXPECT_TRUE (engine.params.noiseDirectOut.load());

    // TUNE moves in whole semitones and returns to 0; CUTOFF's middle of travel is 1000 Hz.
    panel->knobs[0].setValue (3.4, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (engine.params.noiseTuneSemis.load(), 3.0f);
    EXPECT_DOUBLE_EQ (panel->knobs[0].getDoubleClickReturnValue(), 0.0);
    EXPECT_NEAR (panel->knobs[2].proportionOfLengthToValue (0.5), 1000.0, 0.5);
    // Addresses are compared, not amounts: a knob bound to a neighbour's record would still show
    // the right value but modulate the wrong field.
    EXPECT_EQ (panel->knobs[0].target->amounts, &engine.params.noiseTuneMod);
    EXPECT_EQ (panel->knobs[3].target->amounts, &engine.params.noiseFilterResoMod);
}

TEST_F (NoisePanelTest, LayoutAt220By360)
{
    open();
    EXPECT_EQ (panel->titleLabel.getBounds(), juce::Rectangle<int> (8, 8, 204, 20));
    EXPECT_EQ (panel->directOutButton.getBounds(), juce::Rectangle<int> (8, 34, 204, 20));
    // The two buttons share the 204 pixels between the margins: 8 + 100 + a gap of 4 = 112, and
    // 112 + 100 = 212 = 220 - 8.
    EXPECT_EQ (panel->loopButton.getBounds(), juce::Rectangle<int> (8, 114, 100, 20));
    EXPECT_EQ (panel->oneShotButton.getBounds(), juce::Rectangle<int> (112, 114, 100, 20));
    EXPECT_EQ (panel->knobs[0].getBounds(), juce::Rectangle<int> (14, 142, 90, 54));
    EXPECT_EQ (panel->captions[3].getBounds(), juce::Rectangle<int> (110, 326, 102, 14));   // rows end at 340
}

TEST (NoisePanelOnPage, ClosedWhenThePageIsRePointedOrDestroyed)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    MoogEngine a, b;
    auto page = std::make_unique<SynthEditor> (a);
    guitest::TestWindow window (*page, 1200, 700);
    page->setBounds (0, 0, 1200, 700);
    ASSERT_TRUE (guitest::click (page->noiseEditButton));
    ASSERT_TRUE (guitest::runUntil ([&] { return page->noisePanel() != nullptr; }));
    page->setEngine (b);
    // Checked with no message loop in between: the page must let go of the panel within setEngine
    // itself, as the panel still writes to layer a.
    EXPECT_EQ (page->noisePanel(), nullptr);
    guitest::runFor (100);

    page->showNoisePanel();
    ASSERT_NE (page->noisePanel(), nullptr);
    // A SafePointer turns null when its component is deleted, so the panel can still be watched
    // after the page that gave it has gone.
    juce::Component::SafePointer<juce::Component> panel (page->noisePanel());
    page = nullptr;
    // The box goes once its modal state ends; until then it is hidden and writes nothing.
    EXPECT_TRUE (guitest::runUntil ([&] { return panel == nullptr; }));
}
} // namespace
