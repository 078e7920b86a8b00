// The ARP tab: every control writes its field, SYNC switches between the division list and the
// rate knob, syncFromData after a preset, the preset menu's sections and items, the save flow
// with its overwrite question, DICE and CLEAR, and the tab inside the editor frame.
#include "modulation_gui/WidgetTestSupport.h"
#include "sequencing/ArpData.h"
#include "support/EditorHarness.h"
#include "instrument/PerformanceSide.h"
#include "support/TestSupport.h"
#include "sequencing/ArpPresetFile.h"
#include "sequencing/ArpPresets.h"
#include "ui/arp/ArpeggiatorEditor.h"
#include "core/modulation/MacroManager.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/style/Palette.h"

namespace
{
// Every test starts with a fresh record, a page bound to it and no preset folder. The tests work
// the page's controls and read the record, or write the record and read the controls.
struct ArpTabTest : ::testing::Test
{
    void SetUp() override
    {
        // Skipping here leaves window null, and TearDown still runs after a skip; resetting a null
        // pointer there does nothing.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // The size matters to LayoutFollowsTheRows, whose expected bounds are worked out from 1176
        // x 600.
        window = std::make_unique<guitest::TestWindow> (page, 1176, 600);
        // Presets left by an interrupted run would add a USER section to the menu. The folder
        // itself goes too, which lets the menu test check that opening the menu creates it.
        ArpPresetFile::folder().deleteRecursively();
    }
    void TearDown() override
    {
        // The window shows page, so it goes first, while page is still alive.
        window = nullptr;
        ArpPresetFile::folder().deleteRecursively();
    }

    juce::Component& child (const juce::String& name)
    {
        auto found = ComponentTree::trouver (page, name);
        if (found.component == nullptr)
            ADD_FAILURE() << found.erreur;
        return *found.component;
    }

    // The order of these members counts: page is constructed with a reference to data, so data has
    // to come first, and it is then destroyed after page.
    ArpData data;
    ArpeggiatorEditor page { data };
    std::unique_ptr<guitest::TestWindow> window;
};

/** The lines of a menu, without the "menu:" prefix. */
juce::StringArray lines (const juce::PopupMenu& m)
{
    juce::StringArray out;
    // fromFirstOccurrenceOf gives an empty string when the text is not found, so a line without
    // the prefix would show up as an empty entry.
    for (auto l : MenuSeam::lignes (m))
        out.add (l.fromFirstOccurrenceOf ("menu: ", false, false));
    return out;
}
} // namespace

TEST_F (ArpTabTest, EveryControlWritesItsFieldAtOnce)
{
    // act works one control and written reads the record straight afterwards. The rows share one
    // record and run in order, so each starts from what the earlier ones left behind.
    struct Case
    {
        const char* name;
        std::function<void()> act;
        std::function<bool()> written;
    };
    // The name is looked up when the row runs, not when the table is built.
    auto clickOn = [this] (const char* name) { return [this, name] { guitest::click (child (name)); }; };
    // The knob's address is captured, so the lambda acts on the page's own slider. The synchronous
    // notification runs the listeners before setValue returns, which lets the row check the record
    // at once.
    auto knob = [] (ModulatableSlider& k, double v) { return [p = &k, v] { p->setValue (v, juce::sendNotificationSync); }; };
    auto list = [] (juce::ComboBox& c, int id) { return [p = &c, id] { p->setSelectedId (id, juce::sendNotificationSync); }; };
    // A combo box keeps id 0 for "nothing selected", so item ids are one above the stored index:
    // id 4 stores scale 3 and id 9 stores division 8. The syncButton row expects false because the
    // record starts synced.
    const Case cases[] = {
        { "enableButton", clickOn ("enableButton"), [this] { return data.enabled.get(); } },
        { "latchButton", clickOn ("latchButton"), [this] { return data.latch.get(); } },
        { "retrigButton", clickOn ("retrigButton"), [this] { return data.retrig.get(); } },
        { "directionButton2", clickOn ("directionButton2"), [this] { return data.direction.get() == 2; } },
        { "directionButton3", clickOn ("directionButton3"), [this] { return data.direction.get() == 3; } },
        { "patternButton5", clickOn ("patternButton5"), [this] { return data.pattern.get() == 5; } },
        { "octaveButton3", clickOn ("octaveButton3"), [this] { return data.octaves.get() == 3; } },
        { "syncButton", clickOn ("syncButton"), [this] { return ! data.synced.get(); } },
        { "seqButton", clickOn ("seqButton"), [this] { return data.notesSeqOn.get(); } },
        { "scaleList", list (page.scaleList, 4), [this] { return data.scaleIndex.get() == 3; } },
        { "divisionList", list (page.divisionList, 9), [this] { return data.syncDiv.get() == 8; } },
        { "rateKnob", knob (page.rateKnob, 7.5), [this] { return std::abs (data.rateHz.get() - 7.5f) < 1e-5f; } },
        { "gateKnob", knob (page.gateKnob, 0.5), [this] { return std::abs (data.gate.get() - 0.5f) < 1e-6f; } },
        { "swingKnob", knob (page.swingKnob, 0.25), [this] { return std::abs (data.swing.get() - 0.25f) < 1e-6f; } },
        { "accentKnob", knob (page.accentKnob, 0.8), [this] { return std::abs (data.accentAmt.get() - 0.8f) < 1e-6f; } },
        { "stepsBox", [this] { page.stepsBox.setValue (12.0, juce::sendNotificationSync); },
          [this] { return data.modSeqSteps.get() == 12; } },
    };
    for (const auto& c : cases)
    {
        c.act();
        EXPECT_TRUE (c.written()) << c.name;
    }
    // A radio button switched off by its group writes nothing: the last one pressed holds.
    EXPECT_EQ (data.direction.get(), 3);
    // The steps box moved only the length: the steps are untouched.
    EXPECT_TRUE (data.stepOn[20].get());
}

TEST_F (ArpTabTest, SyncChoosesBetweenTheDivisionListAndTheRateKnob)
{
    // The first half of the test relies on a new record being synced; the click on syncButton
    // below then turns it off.
    ASSERT_TRUE (data.synced.get());
    EXPECT_TRUE (page.divisionList.isEnabled());
    EXPECT_FALSE (page.rateKnob.isEnabled());
    // The list holds the divisions under their names, the stored one shown.
    ASSERT_EQ (page.divisionList.getNumItems(), (int) kSyncDivNames.size());
    for (int i = 0; i < page.divisionList.getNumItems(); ++i)
        EXPECT_EQ (page.divisionList.getItemText (i), kSyncDivNames[(size_t) i]) << i;
    ASSERT_EQ (page.scaleList.getNumItems(), (int) kArpScaleNames.size());
    for (int i = 0; i < page.scaleList.getNumItems(); ++i)
    {
        EXPECT_EQ (page.scaleList.getItemId (i), i + 1) << i;
        EXPECT_EQ (page.scaleList.getItemText (i), kArpScaleNames[(size_t) i]) << i;
    }
    EXPECT_EQ (page.divisionList.getText(), "1/8");
    guitest::click (child ("syncButton"));
    EXPECT_FALSE (page.divisionList.isEnabled());
    EXPECT_TRUE (page.rateKnob.isEnabled());

    // A preset applied from the menu turns sync back on; the controls follow the record.
    data.rateHz = 11.0f;
    data.direction = 7;   // outside 1..3: the forward button lights
    // Has to exist before the click. It catches the menu in place of the screen, counts it in
    // shown and keeps the callback, so calling done acts as the user's choice.
    widgettest::MenuCapture capture;
    guitest::click (child ("presetsButton"));
    ASSERT_EQ (capture.shown, 1);
    capture.done (100 + 8);   // "PingPong Dorian"
    EXPECT_TRUE (data.synced.get());
    EXPECT_TRUE (page.syncButton.getToggleState());
    EXPECT_TRUE (page.divisionList.isEnabled());
    EXPECT_FALSE (page.rateKnob.isEnabled());
    // Directions are stored from 1 and the buttons indexed from 0, so direction 3 is button 2.
    // Patterns are stored from 0 and match their button's index.
    EXPECT_TRUE (page.directionButtons[2].getToggleState()) << "PingPong Dorian plays ping-pong";
    EXPECT_TRUE (page.patternButtons[4].getToggleState());
    EXPECT_EQ (page.scaleList.getSelectedId(), 6);
    EXPECT_EQ (page.stepsBox.getValue(), 12.0);
    EXPECT_NEAR (page.gateKnob.getValue(), 0.65, 1e-6);
    EXPECT_NEAR (page.rateKnob.getValue(), 11.0, 1e-4) << "factory patterns leave the free rate alone";

    // The fallbacks differ. Octaves 0 and pattern 42 go to the nearest end of their rows, buttons
    // 0 and 6, but direction 9 goes to the first button, where clamping would have lit the third.
    data.direction = 9;
    data.octaves = 0;
    data.pattern = 42;
    data.synced = false;
    // The record was changed behind the page's back, so the controls keep their old state until
    // this call.
    page.syncFromData();
    EXPECT_TRUE (page.directionButtons[0].getToggleState());
    EXPECT_TRUE (page.octaveButtons[0].getToggleState());
    EXPECT_TRUE (page.patternButtons[6].getToggleState());
    EXPECT_FALSE (page.divisionList.isEnabled());
    EXPECT_TRUE (page.rateKnob.isEnabled());
    EXPECT_EQ (data.direction.get(), 9) << "syncFromData writes nothing back";
}

TEST_F (ArpTabTest, PresetMenuListsFactoryThenSortedUserFilesThenSave)
{
    widgettest::MenuCapture capture;
    guitest::click (child ("presetsButton"));
    ASSERT_EQ (capture.shown, 1);
    auto got = lines (capture.menu);
    juce::StringArray want { "0 FACTORY" };
    // Factory entries take ids from 100 in list order, user files from 1000, and 1 is the save
    // item. Headers carry id 0.
    for (int i = 0; i < ArpPresets::numFactory; ++i)
        want.add (juce::String (100 + i) + " " + ArpPresets::factory()[(size_t) i].name);
    want.add ("---");
    want.add ("1 Save preset...");
    EXPECT_EQ (got.joinIntoString ("\n"), want.joinIntoString ("\n")) << "no USER section without files";
    EXPECT_TRUE (ArpPresetFile::folder().isDirectory()) << "the folder is created";

    // User files: "*.xml" only, sorted by path ignoring case, named without extension.
    const auto folder = ArpPresetFile::folder();
    // A separate record, so that writing beta.xml leaves data alone and the later load has
    // something to change.
    ArpData other;
    other.pattern = 3;
    other.modSeqSteps = 5;
    ASSERT_TRUE (ArpPresetFile::save (other, folder.getChildFile ("beta.xml")).exists());
    ASSERT_TRUE (folder.getChildFile ("Alpha.xml").replaceWithText ("<ArpPreset pattern=\"1\"/>"));
    ASSERT_TRUE (folder.getChildFile ("notes.txt").replaceWithText ("x"));
    // Cut off in the middle of an attribute, yet still expected in the menu as 1002: files are
    // listed by name and fail only when they are loaded.
    ASSERT_TRUE (folder.getChildFile ("broken.xml").replaceWithText ("<ArpPreset pattern="));
    // deep.xml must not appear, as the listing stays in the preset folder itself and does not
    // enter subfolders.
    folder.getChildFile ("sub").createDirectory();
    ASSERT_TRUE (folder.getChildFile ("sub/deep.xml").replaceWithText ("<ArpPreset/>"));

    guitest::click (child ("presetsButton"));
    ASSERT_EQ (capture.shown, 2);
    got = lines (capture.menu);
    const int user = got.indexOf ("0 USER");
    // indexOf gives -1 when the header is absent, and the next check reads the line before it, so
    // anything below 1 has to stop the test.
    ASSERT_GT (user, 0) << got.joinIntoString ("\n");
    EXPECT_EQ (got[user - 1], "---");
    EXPECT_EQ (got[user + 1], "1000 Alpha");
    EXPECT_EQ (got[user + 2], "1001 beta");
    EXPECT_EQ (got[user + 3], "1002 broken");
    EXPECT_EQ (got[user + 4], "---");
    EXPECT_EQ (got[user + 5], "1 Save preset...");

    // Loading: the list taken when the menu opened; the controls follow.
    capture.done (1001);
    // 1001 is the second user file, beta, so the values are those saved from other above.
    EXPECT_EQ (data.pattern.get(), 3);
    EXPECT_EQ (data.modSeqSteps.get(), 5);
    EXPECT_TRUE (page.patternButtons[3].getToggleState());
    EXPECT_EQ (page.stepsBox.getValue(), 5.0);

    // An unusable file changes nothing; an unknown id does nothing.
    const int before = data.pattern.get();
    // The id is resolved against the list passed in. 1002 is index 2, the broken file; 1003 is
    // index 3, past the end of a one-file list; 99 lies below the first factory id.
    page.presetsMenuResult (1002, { folder.getChildFile ("Alpha.xml"), folder.getChildFile ("beta.xml"),
                                    folder.getChildFile ("broken.xml") });
    page.presetsMenuResult (1003, { folder.getChildFile ("Alpha.xml") });
    page.presetsMenuResult (99, {});
    EXPECT_EQ (data.pattern.get(), before);
}

TEST_F (ArpTabTest, SaveForcesXmlAndAsksBeforeReplacingTheForcedName)
{
    guitest::FakeDialogs dialogs;
    const auto folder = ArpPresetFile::folder();
    juce::File answer;
    juce::File offered;
    // Stands in for the file chooser and answers within the call, so a save is finished when
    // savePreset returns. answer is captured by reference: setting it before each save picks the
    // file the user "typed".
    page.askForFile = [&] (const juce::File& initial, std::function<void (const juce::File&)> done)
    {
        offered = initial;
        done (answer);
    };
    // A marker value: reading 2 back from Keep.xml at the end proves that this record was written.
    data.pattern = 2;

    // A new name: written as ".xml", no question.
    answer = folder.getChildFile ("Groove.txt");
    page.presetsMenuResult (1, {});
    EXPECT_EQ (offered, folder.getChildFile ("MyArp.xml"));
    EXPECT_TRUE (dialogs.asked.empty());
    EXPECT_TRUE (folder.getChildFile ("Groove.xml").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Groove.txt").exists());

    // The forced name exists (though the typed one does not): asked; "Cancel" keeps the old file.
    ASSERT_TRUE (folder.getChildFile ("Keep.xml").replaceWithText ("precious"));
    // Keep.mid does not exist, so a test on the typed name would see no conflict and overwrite
    // Keep.xml without asking.
    answer = folder.getChildFile ("Keep.mid");
    dialogs.answer = false;
    page.savePreset();
    // Stops the test before asked[0] is read from an empty list.
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].kind, "okCancel");
    EXPECT_TRUE (dialogs.asked[0].text.contains ("Keep.xml")) << dialogs.asked[0].text;
    EXPECT_EQ (folder.getChildFile ("Keep.xml").loadFileAsString(), "precious");

    // "OK" replaces it with the preset.
    dialogs.answer = true;
    page.savePreset();
    ASSERT_EQ (dialogs.asked.size(), 2u);
    ArpData read;
    ASSERT_TRUE (ArpPresetFile::load (folder.getChildFile ("Keep.xml"), read));
    EXPECT_EQ (read.pattern.get(), 2);

    // A typed name that exists but is not the forced one: no question, the other file untouched.
    ASSERT_TRUE (folder.getChildFile ("Other.txt").replaceWithText ("mine"));
    answer = folder.getChildFile ("Other.txt");
    page.savePreset();
    // The list of questions grows over the whole test, so still 2 means this save asked nothing.
    EXPECT_EQ (dialogs.asked.size(), 2u);
    EXPECT_EQ (folder.getChildFile ("Other.txt").loadFileAsString(), "mine");
    EXPECT_TRUE (folder.getChildFile ("Other.xml").existsAsFile());

    // Cancelled: nothing written, nothing asked.
    const auto count = folder.getNumberOfChildFiles (juce::File::findFiles);
    // An empty File is what the chooser hands back when it is cancelled.
    answer = juce::File();
    page.savePreset();
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), count);
    EXPECT_EQ (dialogs.asked.size(), 2u);
}

TEST_F (ArpTabTest, DiceAndClearRewriteTheStepsButKeepTheLength)
{
    data.modSeqSteps = 11;
    // A fixed seed makes each run draw the same steps, so the loose bounds below cannot fail by
    // chance.
    page.random.setSeed (1234);
    guitest::click (child ("diceButton"));
    EXPECT_EQ (data.modSeqSteps.get(), 11);
    int offCount = 0, accents = 0, ties = 0, nonZero = 0;
    // Goes over all steps, beyond the 11 in use, because DICE rewrites the hidden ones as well.
    for (int i = 0; i < ArpData::numSteps; ++i)
    {
        const int p = data.stepPitch[(size_t) i].get();
        EXPECT_NE (std::find (ArpeggiatorEditor::dicePitches.begin(), ArpeggiatorEditor::dicePitches.end(), p),
                   ArpeggiatorEditor::dicePitches.end()) << "step " << i << " pitch " << p;
        offCount += data.stepOn[(size_t) i].get() ? 0 : 1;
        accents += data.stepAccent[(size_t) i].get() ? 1 : 0;
        ties += data.stepGlide[(size_t) i].get() ? 1 : 0;
        nonZero += p != 0 ? 1 : 0;
    }
    // 32 steps at 20 %, 25 % and 15 %: all-or-nothing outcomes would mean the draws are broken.
    EXPECT_GT (offCount, 0);
    // At 20 % about 6 of the 32 steps should be off. 20 is far above that, yet would catch a draw
    // with its odds turned round, which would switch off about 26.
    EXPECT_LT (offCount, 20);
    EXPECT_GT (accents, 0);
    EXPECT_GT (ties, 0);
    EXPECT_GT (nonZero, 0);

    guitest::click (child ("clearButton"));
    EXPECT_EQ (data.modSeqSteps.get(), 11);
    for (int i = 0; i < ArpData::numSteps; ++i)
    {
        EXPECT_EQ (data.stepPitch[(size_t) i].get(), 0);
        EXPECT_TRUE (data.stepOn[(size_t) i].get());
        EXPECT_FALSE (data.stepAccent[(size_t) i].get());
        EXPECT_FALSE (data.stepGlide[(size_t) i].get());
    }
}

TEST_F (ArpTabTest, TheSwitchIsAMacroButton)
{
    juce::XmlElement none ("State");
    // MacroManager is shared by the whole process. Loading an empty state drops mappings left by
    // other tests, and doing so again at the end keeps this page's button from staying mapped.
    MacroManager::get().loadFromXml (none);
    widgettest::MenuCapture capture;
    ComponentTree::cliquer (page.enableButton, { -1, -1 }, juce::ModifierKeys::leftButtonModifier);
    guitest::runFor (20);
    EXPECT_EQ (capture.shown, 0) << "a left click never opens the menu";
    EXPECT_TRUE (data.enabled.get());
    // Back to off, so the next check can tell a right-click that toggles from one that does not.
    page.enableButton.setToggleState (false, juce::sendNotificationSync);

    ComponentTree::cliquer (page.enableButton, { -1, -1 }, juce::ModifierKeys::rightButtonModifier);
    guitest::runFor (20);
    EXPECT_FALSE (data.enabled.get()) << "a right-click does not toggle";
    ASSERT_EQ (capture.shown, 1);
    auto got = lines (capture.menu).joinIntoString ("\n");
    EXPECT_TRUE (got.contains ("Macro 4")) << got;
    EXPECT_FALSE (got.contains ("Invert")) << "only a mapped button can be inverted or removed";

    // Mapped to macro 2 at 0.5: the switch turns on; then also to macro 1: the menu ticks macro 1.
    capture.done (501);
    // Ids from 500 name the macros in order, so 501 is macro 2 and 500 macro 1. Mapping applies
    // the macro's current value immediately, with no need to move it.
    EXPECT_TRUE (data.enabled.get());
    page.enableButton.applyMenuResult (500);
    got = lines (page.enableButton.macroMenu()).joinIntoString ("\n");
    EXPECT_TRUE (got.contains ("500 Macro 1 [ticked]")) << got;
    EXPECT_TRUE (got.contains ("600 Invert")) << got;
    EXPECT_FALSE (got.contains ("600 Invert [ticked]")) << "a new mapping is not inverted: " << got;
    EXPECT_TRUE (got.contains ("Remove from Macro")) << got;

    // Invert applies at once; the macro then drives the switch the other way.
    page.enableButton.applyMenuResult (600);
    EXPECT_FALSE (data.enabled.get());
    // Macro index 0 is "Macro 1", the inverted one, so its lowest value is what turns the switch
    // on.
    MacroManager::get().setValue (0, 0.0);
    EXPECT_TRUE (data.enabled.get());

    page.enableButton.applyMenuResult (601);
    // -1 means that no macro holds the button any more, including macro 2 from the first choice.
    EXPECT_EQ (MacroManager::get().getMacroForButton (page.enableButton.macroHandle()), -1);
    MacroManager::get().loadFromXml (none);
}

TEST_F (ArpTabTest, AMappedSwitchSurvivesAPresetRoundTrip)
{
    juce::XmlElement none ("State");
    MacroManager::get().loadFromXml (none);
    // Registered before mapping and saving: the saved state names the button by a number,
    // button_0, and loading has to lead from that name back to this same button.
    registerAllMacroTargets (page);
    MacroManager::get().addButtonMapping (2, page.enableButton.macroHandle(), true);
    juce::XmlElement saved ("State");
    MacroManager::get().saveToXml (saved);
    EXPECT_TRUE (saved.toString().contains ("button_0")) << saved.toString();

    // Cleared between saving and loading. Otherwise the last check could pass on the old mapping
    // even if loading restored nothing.
    MacroManager::get().loadFromXml (none);
    EXPECT_EQ (MacroManager::get().getMacroForButton (page.enableButton.macroHandle()), -1);
    MacroManager::get().loadFromXml (saved);
    EXPECT_EQ (MacroManager::get().getMacroForButton (page.enableButton.macroHandle()), 2);
    MacroManager::get().loadFromXml (none);
}

TEST_F (ArpTabTest, LayoutFollowsTheRows)
{
    // Bounds reduced by 12; top row 34; the 150-wide steps block at its right end.
    EXPECT_EQ (page.enableButton.getBounds(), juce::Rectangle<int> (12, 14, 160, 30));
    EXPECT_EQ (page.latchButton.getBounds(), juce::Rectangle<int> (182, 14, 66, 30));
    // The steps block starts at 1176 - 12 - 150 = 1014. The label takes its first 44 pixels, and
    // the box the remaining 106 up to the margin.
    EXPECT_EQ (page.stepsLabel.getBounds(), juce::Rectangle<int> (1176 - 12 - 150, 12, 44, 34));
    EXPECT_EQ (page.stepsBox.getBounds(), juce::Rectangle<int> (1176 - 12 - 106, 16, 106, 26));
    EXPECT_EQ (page.patternLabel.getBounds(), juce::Rectangle<int> (12, 56, 1152, 14));
    // Integer division gives columns of 1152 / 7 = 164 pixels, and 3 pixels off each side leave a
    // button 158 wide.
    EXPECT_EQ (page.patternButtons[0].getBounds(), juce::Rectangle<int> (15, 70, 1152 / 7 - 6, 30));
    // Seven columns of 164 make 1148, 4 short of the row. The last button takes the rest, so it
    // still ends 3 pixels inside the margin, at 1161.
    EXPECT_EQ (page.patternButtons[6].getRight(), 12 + 1152 - 3);
    EXPECT_EQ (page.syncButton.getBounds(), juce::Rectangle<int> (12, 110, 66, 24));
    EXPECT_EQ (page.divisionList.getBounds(), juce::Rectangle<int> (12, 138, 90, 24));
    EXPECT_EQ (page.rateKnob.getBounds(), juce::Rectangle<int> (122, 110, 88, 78));
    // Four knobs of 88 pixels start at 122. Accent is the fourth, hence three widths to the right.
    EXPECT_EQ (page.accentLabel.getBounds(), juce::Rectangle<int> (122 + 3 * 88, 188, 88, 18));
    EXPECT_EQ (page.scaleList.getBounds(), juce::Rectangle<int> (122 + 4 * 88 + 14, 124, 150, 24));
    // Octave buttons sit in cells of 38 pixels with 2 off each side. This is the second cell: 488
    // + 38 + 2 = 528, 34 wide.
    EXPECT_EQ (page.octaveButtons[1].getBounds(), juce::Rectangle<int> (122 + 4 * 88 + 14 + 38 + 2, 168, 34, 26));
    EXPECT_EQ (page.seqButton.getBounds(), juce::Rectangle<int> (14, 217, 70, 24));
    EXPECT_EQ (page.grid.getBounds(), juce::Rectangle<int> (12, 250, 1152, 600 - 12 - 250));
}

TEST_F (ArpTabTest, KnobsCarryTheirModulationBindingsAndIdentifiers)
{
    EXPECT_EQ (page.rateKnob.paramId, "arp_rate");
    EXPECT_EQ (page.gateKnob.paramId, "arp_gate");
    EXPECT_TRUE (page.swingKnob.paramId.isEmpty());
    // These compare addresses, not values: each knob has to edit the record's own modulation
    // amounts and not a copy.
    EXPECT_EQ (page.rateKnob.target->amounts, &data.rateMod);
    EXPECT_EQ (page.gateKnob.target->amounts, &data.gateMod);
    EXPECT_EQ (page.swingKnob.target->amounts, &data.swingMod);
    EXPECT_EQ (page.accentKnob.target->amounts, &data.accentMod);
    // The record's units on the knob: the gate's depth in percent of a fraction-scaled knob.
    EXPECT_EQ (page.gateKnob.depthScale, 0.01f);
    EXPECT_EQ (page.swingKnob.depthScale, 1.0f);
    EXPECT_EQ (page.rateKnob.depthScale, 1.0f);
    // reach is the largest depth either way, in the target's unit. The gate's 100 % times its
    // depthScale of 0.01 is 1.0 on the knob, while the other three use their depths unscaled.
    const struct { ModulatableSlider* knob; const char* name; const char* unit; float reach; } targets[] = {
        { &page.rateKnob, "Arp Rate", "Hz", 20.0f }, { &page.gateKnob, "Arp Gate", "%", 100.0f },
        { &page.swingKnob, "Swing", "", 1.0f }, { &page.accentKnob, "Accent", "", 1.0f } };
    for (const auto& t : targets)
    {
        SCOPED_TRACE (t.name);
        EXPECT_STREQ (t.knob->target->name, t.name);
        EXPECT_STREQ (t.knob->target->unit, t.unit);
        EXPECT_FLOAT_EQ (t.knob->target->modMax, t.reach);
        EXPECT_FLOAT_EQ (t.knob->target->modMin, -t.reach);
    }
    EXPECT_NEAR (page.rateKnob.proportionOfLengthToValue (0.5), 4.0, 1e-6) << "4 Hz at mid travel";

    // The stored fractions show as percent with one decimal, typed percent reads back, and the
    // ranges are the record's.
    EXPECT_EQ (page.gateKnob.getTextFromValue (0.7), "70.0 %");
    // The rate with one decimal and its unit.
    EXPECT_EQ (page.rateKnob.getTextFromValue (4.0), "4.0 Hz");
    EXPECT_EQ (page.rateKnob.getTextFromValue (12.345), "12.3 Hz");
    EXPECT_EQ (page.swingKnob.getTextFromValue (0.255), "25.5 %");
    EXPECT_NEAR (page.accentKnob.getValueFromText ("40 %"), 0.4, 1e-9);
    EXPECT_DOUBLE_EQ (page.gateKnob.getMinimum(), (double) 0.01);
    EXPECT_DOUBLE_EQ (page.gateKnob.getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ (page.swingKnob.getMaximum(), 1.0);
}

TEST (ArpTabInFrame, TheArpTabIsThePageAndFollowsStateChanges)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("arp"));
    // The cast gives null both when nothing has that name and when it is another kind of
    // component, so one check covers both.
    auto* page = dynamic_cast<ArpeggiatorEditor*> (h.find ("arpPage"));
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->isShowing());
    EXPECT_TRUE (page->grid.isPolling());

    // A whole-state change reaches the tab through the editor's refresh.
    auto& arp = PerformanceSide (h.processor).arpData;
    // apply writes only the record. The page shows the pattern after refreshAllFromState, which
    // the two checks below depend on.
    ArpPresets::factory()[6].apply (arp);
    h.editor->refreshAllFromState (true);
    EXPECT_TRUE (page->patternButtons[6].getToggleState());
    EXPECT_EQ (page->stepsBox.getValue(), 8.0);

    // Hidden means idle.
    h.editor->switchTab (0);
    EXPECT_FALSE (page->isShowing());
    EXPECT_FALSE (page->grid.isPolling());

    // Opens the same page again, so the pointer found earlier still serves. The demo also loads a
    // factory pattern and switches the arpeggiator on.
    ASSERT_TRUE (h.editor->getPageOpener().open ("arp/demo"));
    EXPECT_TRUE (arp.enabled.get());
    EXPECT_EQ (arp.scaleIndex.get(), 9) << "factory pattern 3";
    EXPECT_TRUE (page->enableButton.getToggleState());
    EXPECT_TRUE (page->grid.isPolling());
}

TEST (ArpTabPages, TheArpPagesRenderTheTabAtTheEditorsSize)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto dir = testsupport::testHome().getChildFile ("arp-pages");
    dir.createDirectory();
    // Accent-coloured pixels in the grid's pitch area: none on the default record (every pitch 0
    // gives only the thin zero bars), many on the demo (the TB-303 line's +12 steps).
    // A bar of a step that plays: the accent at 0.9 over the grid's background.
    const auto bar = DS::BG0.overlaidWith (DS::ACCENT.withAlpha (0.9f));
    auto accentPixels = [bar] (const juce::Image& image)
    {
        int count = 0;
        // Looks at every second pixel both ways, 80 rows of 560, so the count is out of 44800 and
        // the limit of 1000 below is a little over 2 %.
        for (int y = 300; y < 460; y += 2)
            for (int x = 60; x < 1180; x += 2)
                count += guitest::near (image.getPixelAt (x, y), bar, 12) ? 1 : 0;
        return count;
    };
    int counts[2] = {};
    const char* const pages[2] = { "arp", "arp/demo" };
    for (int i = 0; i < 2; ++i)
    {
        const auto png = dir.getChildFile (juce::String (i) + ".png");
        // The application runs as a separate process for each page, so the demo's changes cannot
        // leak into the other picture.
        const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", pages[i], "--screenshot", png.getFullPathName() }, 60000);
        // Any failed run ends the test here with the program's output, so the final counts are
        // compared only when both pictures were made.
        ASSERT_EQ (r.exitCode, 0) << pages[i] << ": " << r.output;
        const auto image = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (image.isValid()) << pages[i];
        EXPECT_EQ (image.getWidth(), 1200);
        EXPECT_EQ (image.getHeight(), 880);
        counts[i] = accentPixels (image);
    }
    EXPECT_EQ (counts[0], 0);
    EXPECT_GT (counts[1], 1000);
}
