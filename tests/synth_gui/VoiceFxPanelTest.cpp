// The SYNTH VOICE FX panel: re-reading writes nothing, the mode buttons, the knobs' texts and
// records, what the FILTER and DRIVE switches turn off and how the switches look, re-pointing,
// the narrow layout, and the panel inside the editor following the edited synth layer.
#include <gtest/gtest.h>
#include "instrument/SoundEngines.h"
#include "support/EditorHarness.h"
#include "engines/synth/MoogEngine.h"
#include "support/KeptPicture.h"
#include "engines/common/PerVoiceFxRows.h"
#include "ui/synth/PerVoiceFxEditor.h"
#include "ui/style/SynthUI.h"
#include "ui/style/SynthLAF.h"
#include "ui/style/Styles.h"
#include <array>
#include "ui/synth/SynthPage.h"

namespace
{
std::vector<float> values (const PerVoiceFxParams& p)
{
    return { (float) p.filterEnabled.load(), (float) p.filterType.load(), p.filterCutoffHz.load(), p.filterReso.load(),
             p.filterKeytrack.load(), p.volKeytrack.load(), (float) p.driveEnabled.load(), p.driveAmount.load() };
}

struct VoiceFxPanelTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        a.filterType = 2;
        a.filterCutoffHz = 1234.0f;
        a.filterKeytrack = -0.5f;
        a.driveEnabled = true;
        b.filterEnabled = true;
        b.volKeytrack = 0.25f;
        panel = std::make_unique<PerVoiceFxEditor> (a, "SYNTH VOICE FX");
        window = std::make_unique<guitest::TestWindow> (*panel, 900, 130);
        panel->setBounds (0, 0, 900, 130);
    }
    void TearDown() override
    {
        window = nullptr;
        panel = nullptr;
    }
    ModulatableSlider& knob (PerVoiceFxRows::Row r) { return panel->knobs[(size_t) r]; }

    PerVoiceFxParams a, b;
    std::unique_ptr<PerVoiceFxEditor> panel;
    std::unique_ptr<guitest::TestWindow> window;
};

TEST_F (VoiceFxPanelTest, BuildingAndReReadingWriteNothing)
{
    const auto before = values (a);
    panel->syncFromParams();
    EXPECT_EQ (values (a), before);
    EXPECT_TRUE (panel->bpButton.getToggleState());
    EXPECT_FALSE (panel->lpButton.getToggleState());
    EXPECT_TRUE (panel->driveButton.getToggleState());
    EXPECT_EQ (guitest::valueBoxText (knob (PerVoiceFxRows::filterKey)), "-50%");
    EXPECT_EQ (knob (PerVoiceFxRows::filterKey).paramId, "vfx_SYNTH VOICE FX_filtKey");
    EXPECT_EQ (knob (PerVoiceFxRows::gainKey).paramId, "vfx_SYNTH VOICE FX_gainKey");
    EXPECT_TRUE (knob (PerVoiceFxRows::cutoff).paramId.isEmpty());

    // A type outside 0..2 lights LP, the mode the voices play for it, and stores nothing.
    a.filterType = 7;
    panel->syncFromParams();
    EXPECT_TRUE (panel->lpButton.getToggleState());
    EXPECT_EQ (a.filterType.load(), 7);
}

TEST_F (VoiceFxPanelTest, ButtonsAndKnobsStoreIntoTheBoundRecord)
{
    ASSERT_TRUE (guitest::click (panel->filterButton));   // the modes take clicks while the filter is on
    EXPECT_TRUE (a.filterEnabled.load());
    ASSERT_TRUE (guitest::click (panel->hpButton));
    EXPECT_EQ (a.filterType.load(), 1);
    // Clicking the lit button again leaves the type as it is.
    ASSERT_TRUE (guitest::click (panel->hpButton));
    EXPECT_EQ (a.filterType.load(), 1);
    ASSERT_TRUE (guitest::click (panel->driveButton));
    EXPECT_FALSE (a.driveEnabled.load());

    knob (PerVoiceFxRows::filterKey).setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (a.filterKeytrack.load(), 0.25f);
    EXPECT_EQ (guitest::valueBoxText (knob (PerVoiceFxRows::filterKey)), "25%");
    knob (PerVoiceFxRows::filterKey).setValue (0.004, juce::sendNotificationSync);
    EXPECT_EQ (guitest::valueBoxText (knob (PerVoiceFxRows::filterKey)), "0%");
    EXPECT_DOUBLE_EQ (knob (PerVoiceFxRows::filterKey).getDoubleClickReturnValue(), 0.0);
    // Resonance and drive read as smart numbers, the key trackings in whole percent with no
    // blank, the cutoff as a smart number followed by "Hz" with no blank.
    const struct
    {
        PerVoiceFxRows::Row row;
        double value;
        const char* text;
    } texts[] = {
        { PerVoiceFxRows::reso, 0.3, "0.30" },     { PerVoiceFxRows::reso, 0.99, "0.99" },
        { PerVoiceFxRows::drive, 1.0, "1" },       { PerVoiceFxRows::drive, 0.005, "0.01" },
        { PerVoiceFxRows::gainKey, -1.0, "-100%" }, { PerVoiceFxRows::gainKey, 0.256, "26%" },
        { PerVoiceFxRows::cutoff, 20000.0, "20000Hz" }, { PerVoiceFxRows::cutoff, 1000.0, "1000Hz" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (knob (t.row).getTextFromValue (t.value), t.text) << PerVoiceFxRows::desc[(size_t) t.row].id;
    // The cutoff's middle of travel is 1000 Hz; its modulation edits the cutoff record.
    EXPECT_NEAR (knob (PerVoiceFxRows::cutoff).proportionOfLengthToValue (0.5), 1000.0, 0.5);
    ASSERT_NE (knob (PerVoiceFxRows::cutoff).target, nullptr);
    EXPECT_EQ (knob (PerVoiceFxRows::cutoff).target->amounts, &a.cutoffModAll);
    EXPECT_EQ (knob (PerVoiceFxRows::drive).target->amounts, &a.driveModAll);
}

TEST_F (VoiceFxPanelTest, WhatASwitchTurnsOffShowsOffAndTakesNoEdit)
{
    // The filter off (a's), the drive on: the filter's modes and knobs are off, gain key and drive on.
    using R = PerVoiceFxRows::Row;
    const auto expectShown = [this] (bool filterOn, bool driveOn, const char* when)
    {
        for (auto* b : { &panel->lpButton, &panel->hpButton, &panel->bpButton })
            EXPECT_EQ (b->isEnabled(), filterOn) << when << " " << b->getName();
        const struct { R row; bool on; } rows[] = { { PerVoiceFxRows::cutoff, filterOn }, { PerVoiceFxRows::reso, filterOn },
                                                    { PerVoiceFxRows::filterKey, filterOn }, { PerVoiceFxRows::gainKey, true },
                                                    { PerVoiceFxRows::drive, driveOn } };
        for (const auto& r : rows)
        {
            EXPECT_EQ (knob (r.row).isEnabled(), r.on) << when << " " << knob (r.row).getName();
            EXPECT_EQ (panel->captions[(size_t) r.row].isEnabled(), r.on) << when << " " << knob (r.row).getName();
        }
    };
    expectShown (false, true, "as opened");

    // A drag on the turned-off CUTOFF through the window changes nothing; the type buttons neither.
    const float cutoff = a.filterCutoffHz.load();
    auto& c = knob (PerVoiceFxRows::cutoff);
    const auto centre = c.getLocalBounds().getCentre();
    guitest::press (c, centre);
    guitest::release (c, centre.translated (0, -40));
    ASSERT_TRUE (guitest::click (panel->lpButton));
    EXPECT_FLOAT_EQ (a.filterCutoffHz.load(), cutoff);
    EXPECT_EQ (a.filterType.load(), 2);

    ASSERT_TRUE (guitest::click (panel->filterButton));
    ASSERT_TRUE (guitest::click (panel->driveButton));
    expectShown (true, false, "filter on, drive off");
    // A re-read follows the record, as another layer's would.
    panel->setParams (b);
    expectShown (true, false, "b: filter on, drive off");
    b.filterEnabled = false;
    b.driveEnabled = true;
    panel->syncFromParams();
    expectShown (false, true, "b re-read");
}

TEST_F (VoiceFxPanelTest, TheSwitchesLookLikeSwitchesInEveryStyle)
{
    // A switch's thumb moves across its track: the track's left end reads the thumb while off,
    // the right end while on, in each style.
    auto& f = panel->filterButton;
    ASSERT_TRUE (f.getProperties().contains ("switchLook"));
    EXPECT_TRUE (panel->driveButton.getProperties().contains ("switchLook"));
    const auto track = SynthLAF::switchTrack (f);
    const juce::Point<int> left ((int) track.getX() + (int) track.getHeight() / 2, (int) track.getCentreY()),
        right ((int) track.getRight() - (int) track.getHeight() / 2, (int) track.getCentreY());
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        panel->sendLookAndFeelChange();
        std::array<juce::Colour, 2> thumbLeft, thumbRight;
        for (const bool on : { false, true })
        {
            f.setToggleState (on, juce::dontSendNotification);
            const auto picture = f.createComponentSnapshot (f.getLocalBounds(), true, 1.0f);
            thumbLeft[on] = picture.getPixelAt (left.x, left.y);
            thumbRight[on] = picture.getPixelAt (right.x, right.y);
        }
        const auto differ = [] (juce::Colour x, juce::Colour y)
        {
            return std::abs (x.getRed() - y.getRed()) + std::abs (x.getGreen() - y.getGreen()) + std::abs (x.getBlue() - y.getBlue()) > 60;
        };
        EXPECT_TRUE (differ (thumbLeft[0], thumbLeft[1])) << "style " << style << ": the left end changes when turned on";
        EXPECT_TRUE (differ (thumbRight[0], thumbRight[1])) << "style " << style << ": the right end changes when turned on";
        EXPECT_TRUE (differ (thumbLeft[0], thumbRight[0])) << "style " << style << ": off, the thumb stands at one end";
    }
    Styles::appliquer (0);
    panel->sendLookAndFeelChange();
}

TEST_F (VoiceFxPanelTest, RePointingFollowsTheOtherRecordOnly)
{
    const auto beforeA = values (a), beforeB = values (b);
    panel->setParams (b);
    EXPECT_EQ (values (a), beforeA);
    EXPECT_EQ (values (b), beforeB);
    EXPECT_TRUE (panel->filterButton.getToggleState());
    EXPECT_EQ (knob (PerVoiceFxRows::gainKey).target->amounts, &b.volKeytrackMod);
    knob (PerVoiceFxRows::reso).setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (b.filterReso.load(), 0.5f);
    EXPECT_EQ (values (a), beforeA);
}

TEST_F (VoiceFxPanelTest, Layout)
{
    EXPECT_EQ (panel->filterButton.getBounds(), juce::Rectangle<int> (18, 43, 64, 22));
    EXPECT_EQ (panel->lpButton.getBounds(), juce::Rectangle<int> (89, 43, 36, 22));
    EXPECT_EQ (panel->driveButton.getBounds(), juce::Rectangle<int> (18, 83, 64, 22));
    // Knob columns after the 190 px of buttons and a gap of 12: (900 - 36 - 202) / 5 = 132.
    EXPECT_EQ (panel->knobs[0].getBounds(), juce::Rectangle<int> (222, 47, 128, 70));
    EXPECT_EQ (panel->captions[4].getBounds(), juce::Rectangle<int> (220 + 4 * 132, 31, 132, 16));
    panel->setSize (30, 130);
    for (auto& k : panel->knobs)
        EXPECT_EQ (k.getWidth(), 0);
}

TEST_F (VoiceFxPanelTest, KeptCardShowsEveryChange)
{
    // The card, its title and captions are kept as a picture: after each change (each kept from
    // the change before) the panel shows what drawing it afresh shows.
    const auto card = SynthUI::CARD, caption = SynthUI::TEXT_LO;
    const std::vector<guitest::Change> changes {
        { "as opened", [] {} },
        { "another style's card colour", [&] { SynthUI::CARD = juce::Colour (0xff30343a); } },
        { "another caption colour", [&] { SynthUI::TEXT_LO = juce::Colour (0xff9aa0b0); } },
        { "narrow: shorter captions", [&] { panel->setBounds (0, 0, 150, 130); } },
        { "wide", [&] { panel->setBounds (0, 0, 1200, 130); } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        panel->setBounds (0, 0, 900, 130);
        SynthUI::CARD = card;
        SynthUI::TEXT_LO = caption;
        guitest::expectKeptShowsEveryChange (*panel, scale, changes, [&] { panel->forgetPicture(); });
    }
    SynthUI::CARD = card;
    SynthUI::TEXT_LO = caption;
}

TEST (VoiceFxPanelInEditor, FollowsTheEditedSynthLayer)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness harness;
    auto& p = harness.processor;
    SoundEngines (p).synthLayers[2].voiceFx.filterType = 2;
    SoundEngines (p).synthLayers[2].voiceFx.filterEnabled = true;   // the modes take clicks while the filter is on
    harness.editor->switchTab (1);
    auto* panel = dynamic_cast<PerVoiceFxEditor*> (harness.find ("voiceFxPage"));
    ASSERT_NE (panel, nullptr);
    harness.editor->getSynthPage().layerBar.switchEditLayer (2);
    EXPECT_TRUE (panel->bpButton.getToggleState());
    ASSERT_TRUE (guitest::click (panel->lpButton));
    EXPECT_EQ (SoundEngines (p).synthLayers[2].voiceFx.filterType.load(), 0);
    EXPECT_EQ (SoundEngines (p).synthLayers[0].voiceFx.filterType.load(), 0);
    // A state re-read (refresh step 8) shows a value changed elsewhere.
    SoundEngines (p).synthLayers[2].voiceFx.filterType = 1;
    harness.editor->refreshAllFromState (true);
    EXPECT_TRUE (panel->hpButton.getToggleState());
}
} // namespace
