// The impulse-response controls of a Conv Reverb row: the preset list from the folder setting
// (one scan shared by every row), choosing a preset and the "Load IR..." dialog.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/effects/IrPresetList.h"
#include <gtest/gtest.h>

namespace
{
// Each test gets its own small folder tree and a setting that points to it, then builds rows on it
// and checks what their menu, label and slot show. Rows built in a test body read the folder
// setting as they are constructed, so a test that needs another folder changes the setting first.
// The slot belongs to the fixture and therefore outlives those rows.
struct IrTree : ::testing::Test
{
    void SetUp() override
    {
        // The number gives every test a new path. Scans are shared between rows, so a reused path
        // could be answered with the list from an earlier test.
        static int counter = 0;
        root = testsupport::testHome().getChildFile ("IR tree " + juce::String (++counter));
        // The tree holds the awkward cases: two folders with the same name under different
        // parents, a file whose whole name is an extension, a text file that must not be listed, a
        // nested folder and a file directly in the root. Six of the seven files count as presets.
        for (auto* path : { "A/Rooms/Dry.wav", "A/Rooms/.wav", "B/Rooms/Wet.aif", "B/notes.txt",
                            "C/Halls/Long.wave", "C/Halls/sub/Tiny.wav", "Z.wav" })
        {
            const auto f = root.getChildFile (path);
            ASSERT_TRUE (f.getParentDirectory().createDirectory());
            ASSERT_TRUE (f.replaceWithText ("not audio: the list never opens its files"));
        }
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // half-made tree.
        ASSERT_TRUE (PluginSettings::setIrPresetsFolder (root));
    }
    void TearDown() override
    {
        // The setting outlives the fixture, so it is removed here; otherwise later tests would
        // still point at a deleted folder.
        PluginSettings::modifier ([] (juce::XmlElement& r) { r.removeAttribute ("irPresetsFolder"); });
        root.deleteRecursively();
    }

    /** (text, id) of every entry of the row's preset menu; headers have id 0. */
    static std::vector<std::pair<juce::String, int>> entries (FxSlotRowEditor& row)
    {
        std::vector<std::pair<juce::String, int>> out;
        for (auto& i : guitest::items (*row.irControls.irPresetCombo.getRootMenu()))
            out.push_back ({ i.text, i.id });
        return out;
    }

    juce::File root;
    FxSlotParams slot;
};
} // namespace

TEST_F (IrTree, HeadersOrderAndANameOnlyExtension)
{
    slot.type.store (7);
    FxSlotRowEditor row (0, slot);
    // Headers use no number, so ids count files only: Wet is 3 and Long is 4 although the "Halls"
    // header stands between them. Files directly in the root come last, under the root folder's
    // own name.
    const std::vector<std::pair<juce::String, int>> expected = {
        { "Rooms", 0 }, { "Dry", 2 }, { "Wet", 3 },    // two "Rooms" folders in a row share one header
        { "Halls", 0 }, { "Long", 4 }, { "sub", 0 }, { "Tiny", 5 },
        { root.getFileName(), 0 }, { "Z", 6 },
    };
    EXPECT_EQ (entries (row), expected);
    // The files are looked up by menu id, not by a position from zero: key 1 is ".wav" and key 5
    // is Tiny. The nameless file keeps its id, which is why the first visible item starts at 2.
    ASSERT_EQ (row.irControls.irPresetFiles.size(), 6u);
    EXPECT_EQ (row.irControls.irPresetFiles[1], root.getChildFile ("A/Rooms/.wav")) << "\".wav\" takes id 1 without an item";
    EXPECT_EQ (row.irControls.irPresetFiles[5], root.getChildFile ("C/Halls/sub/Tiny.wav"));
    EXPECT_EQ (row.irControls.irPresetCombo.getTextWhenNothingSelected(), "Choose IR preset...");
}

TEST_F (IrTree, ScannedOnceForManyRowsAndAgainWhenTheFolderChanges)
{
    const int before = IrPresetList::scanCount();
    std::vector<std::unique_ptr<FxSlotParams>> slots;
    std::vector<std::unique_ptr<FxSlotRowEditor>> rows;
    for (int i = 0; i < 16; ++i)
    {
        slots.push_back (std::make_unique<FxSlotParams>());
        // Sixteen rows reuse the slot indexes 0 to 7, each with its own parameters. The slots
        // vector is declared before the rows, so the rows are destroyed first.
        rows.push_back (std::make_unique<FxSlotRowEditor> (i % 8, *slots.back()));
    }
    EXPECT_EQ (IrPresetList::scanCount(), before + 1);
    for (auto& r : rows)
        EXPECT_EQ (r->irControls.irPresetFiles.size(), 6u);

    // A new file, and the folder's time moves: the next row scans again and sees it.
    ASSERT_TRUE (root.getChildFile ("Added.wav").replaceWithText ("x"));
    // Adding a file within the same clock tick could leave the folder's time unchanged, so it is
    // pushed five seconds ahead to make the difference certain.
    ASSERT_TRUE (root.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    FxSlotRowEditor later (0, slot);
    EXPECT_EQ (IrPresetList::scanCount(), before + 2);
    EXPECT_EQ (later.irControls.irPresetFiles.size(), 7u);
    FxSlotRowEditor again (1, slot);
    // Nothing changed since the previous row, so this one reuses its scan.
    EXPECT_EQ (IrPresetList::scanCount(), before + 2);

    // Another folder in the setting: scanned on the next row.
    const auto other = root.getChildFile ("C");
    ASSERT_TRUE (PluginSettings::setIrPresetsFolder (other));
    FxSlotRowEditor moved (2, slot);
    EXPECT_EQ (IrPresetList::scanCount(), before + 3);
    // Only Long.wave and sub/Tiny.wav lie below C.
    EXPECT_EQ (moved.irControls.irPresetFiles.size(), 2u);
}

TEST_F (IrTree, MissingFolderGivesAnEmptyList)
{
    // The setter accepts a folder that does not exist; it is the row that turns it into an empty
    // list.
    ASSERT_TRUE (PluginSettings::setIrPresetsFolder (root.getChildFile ("nowhere")));
    FxSlotRowEditor row (0, slot);
    EXPECT_EQ (row.irControls.irPresetCombo.getNumItems(), 0);
    EXPECT_TRUE (row.irControls.irPresetFiles.empty());
    EXPECT_EQ (row.irControls.irPresetCombo.getTextWhenNoChoicesAvailable(), "No IR presets found");

    // A file where the folder should be is no folder either.
    ASSERT_TRUE (PluginSettings::setIrPresetsFolder (root.getChildFile ("Z.wav")));
    FxSlotRowEditor row2 (0, slot);
    EXPECT_EQ (row2.irControls.irPresetCombo.getNumItems(), 0);
}

TEST_F (IrTree, DefaultFolderIsInTheDocuments)
{
    // SetUp stored a folder, so the attribute has to go before the getter falls back to its
    // default.
    PluginSettings::modifier ([] (juce::XmlElement& r) { r.removeAttribute ("irPresetsFolder"); });
    EXPECT_EQ (PluginSettings::getIrPresetsFolder(),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                   .getChildFile ("Tactivane").getChildFile ("Impulse Responses"));
    FxSlotRowEditor row (0, slot);
    EXPECT_EQ (row.irControls.irPresetCombo.getNumItems(), 0) << "absent in a fresh HOME";
}

TEST_F (IrTree, ChoosingAPresetStoresItAndTellsTheChain)
{
    slot.type.store (7);
    FxSlotRowEditor row (4, slot);
    std::vector<std::pair<int, juce::File>> chosen;
    row.irControls.onIrChosen = [&] (int i, const juce::File& f) { chosen.push_back ({ i, f }); };

    // Id 4 is Long.wave in the order checked by the first test. The synchronous notification means
    // the slot, label and callback can be checked at once.
    row.irControls.irPresetCombo.setSelectedId (4, juce::sendNotificationSync);
    const auto expected = root.getChildFile ("C/Halls/Long.wave");
    EXPECT_EQ (slot.irFile, expected.getFullPathName());
    EXPECT_EQ (row.irControls.irNameLabel.getText(), "Long");
    ASSERT_EQ (chosen.size(), 1u);
    EXPECT_EQ (chosen[0].first, 4);
    EXPECT_EQ (chosen[0].second, expected);

    // A preset load shows the loaded file's name; the preset combo keeps what it showed.
    slot.irFile = root.getChildFile ("Z.wav").getFullPathName();
    // Z has id 6 in the menu, yet the selection stays at 4: syncing updates the label from the
    // slot's path and does not search the list for it.
    row.syncFromParams();
    EXPECT_EQ (row.irControls.irNameLabel.getText(), "Z");
    EXPECT_EQ (row.irControls.irPresetCombo.getSelectedId(), 4);
}

TEST_F (IrTree, LoadDialogKeepsOnlyAnExistingFile)
{
    guitest::FakeDialogs dialogs;
    slot.type.store (7);
    // A path that is not empty lets the checks tell "left alone" from "cleared".
    slot.irFile = "/before.wav";
    FxSlotRowEditor row (6, slot);
    int calls = 0;
    row.irControls.onIrChosen = [&] (int i, const juce::File&) { EXPECT_EQ (i, 6); ++calls; };

    struct Case { const char* what; bool answer; juce::File file; };
    // The cancelled case names a file that exists, so only the answer can cause the refusal. The
    // other three are accepted by the user and must be refused because of the path itself.
    const Case refused[] = {
        { "cancelled", false, root.getChildFile ("Z.wav") },
        { "a folder", true, root.getChildFile ("A") },
        { "a missing file", true, root.getChildFile ("gone.wav") },
        { "no file", true, juce::File() },
    };
    for (const auto& c : refused)
    {
        dialogs.answer = c.answer;
        dialogs.file = c.file;
        row.irControls.loadIrButton.onClick();
        EXPECT_EQ (slot.irFile, "/before.wav") << c.what;
        // The chooser must be gone after every refusal too. The fake dialog answers within the
        // click, so no message loop has to run before this check.
        EXPECT_TRUE (row.irControls.irChooser == nullptr) << c.what;
    }
    EXPECT_EQ (calls, 0);

    dialogs.answer = true;
    dialogs.file = root.getChildFile ("B/Rooms/Wet.aif");
    row.irControls.loadIrButton.onClick();
    EXPECT_EQ (slot.irFile, dialogs.file.getFullPathName());
    EXPECT_EQ (row.irControls.irNameLabel.getText(), "Wet");
    // The four refusals left the count at 0, so this single call comes from the accepted file.
    EXPECT_EQ (calls, 1);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().kind, "chooseFile");
    EXPECT_EQ (dialogs.asked.back().title, "Select Impulse Response");
    EXPECT_EQ (dialogs.asked.back().text, "*.wav;*.wave;*.aiff;*.aif");
}
