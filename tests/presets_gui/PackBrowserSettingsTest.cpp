// The pack browser on a temporary Packs.xml and the folder settings panel, with a fake answerer.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "library/PackStore.h"
#include "ui/presetbar/ExportSettingsBox.h"
#include "ui/presetbar/PackBrowserOverlay.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
// The tests run the pack browser, the folder settings box and the preset bar against real files
// and settings in a test home, with FakeDialogs answering the prompts. The browser's rows are ALL
// PRESETS at 0, then the packs, then the presets without a pack; moves and renames go through it
// and are checked in PackStore. Button clicks in JUCE are posted as messages, so each triggerClick
// is followed by a short run of the message loop. Settings and style are shared by the process, so
// tests that change them put them back at the end.
struct PackBrowserTest : ::testing::Test
{
    void SetUp() override
    {
        folder = testsupport::testHome().getChildFile ("pack-browser");
        folder.deleteRecursively();
        folder.createDirectory();
        // The first pair spells out its type so that the plain braces after it can convert to it.
        for (auto [name, pack] : { std::pair<const char*, const char*> { "Kick", "Drums" }, { "Snare", "Drums" },
                                   { "Pad", "" }, { "Lead", "" }, { "Bass", "Low" } })
        {
            folder.getChildFile (juce::String (name) + ".xml").replaceWithText ("<Preset/>");
            // Pad and Lead get no entry at all, which is what puts them in the row without a pack.
            if (*pack != 0)
                PackStore::setPack (folder, name, pack);
        }
        browser = std::make_unique<PackBrowserOverlay> (folder);
        browser->setSize (900, 700);
        browser->reload();
        // The row without a pack comes after the packs: with Drums and Low it is 2 + 1 = 3.
        browser->selectPackRow (browser->getPacks().size() + 1);
    }
    // A pack that is not listed gives -1 + 1 = 0, the ALL PRESETS row, so tests check that a pack
    // exists before they rely on its row.
    int row (const juce::String& pack) { return browser->getPacks().indexOf (pack) + 1; }
    // Worked out at each call, because the row moves when a pack is added or removed.
    int noPack() { return browser->getPacks().size() + 1; }

    // Declared before the browser, so it is destroyed after it and can answer for the browser's
    // whole life.
    guitest::FakeDialogs dialogs;
    juce::File folder;
    std::unique_ptr<PackBrowserOverlay> browser;
};
} // namespace

TEST_F (PackBrowserTest, OpensOnNoPackAndMovesPresetsBetweenRows)
{
    // Sorted by name: the fixture wrote Pad before Lead.
    EXPECT_EQ (browser->shownPresets(), juce::StringArray ({ "Lead", "Pad" }));
    EXPECT_EQ (browser->rowText (noPack()).second, 2);
    EXPECT_EQ (browser->rowText (0), std::make_pair (juce::String ("ALL PRESETS"), 5)) << "Packs.xml is not a preset";
    EXPECT_FALSE (browser->renameButton.isEnabled());
    EXPECT_FALSE (browser->deleteButton.isEnabled());

    browser->movePresetToRow ("Pad", row ("Drums"));
    // The selected row stays on the presets without a pack, so the moved preset leaves the list
    // shown.
    EXPECT_EQ (browser->shownPresets(), juce::StringArray ({ "Lead" }));
    EXPECT_EQ (browser->rowText (row ("Drums")).second, 3);
    browser->movePresetToRow ("Kick", 0);
    EXPECT_EQ (PackStore::packOf (folder, "Kick"), "Drums") << "ALL PRESETS takes nothing";

    browser->movePresetToRow ("Bass", noPack());
    EXPECT_TRUE (browser->shownPresets().contains ("Bass"));
    EXPECT_EQ (PackStore::packOf (folder, "Bass"), "");

    // A declared empty pack stays, with 0.
    dialogs.name = "  Empty  ";
    // The prompt is answered with spaces around the name, and the pack is stored without them.
    browser->newPackButton.triggerClick();
    guitest::runFor (50);
    ASSERT_TRUE (browser->getPacks().contains ("Empty"));
    EXPECT_EQ (browser->rowText (row ("Empty")).second, 0);
}

TEST_F (PackBrowserTest, RenameMergesAndDeleteKeepsThePresets)
{
    PackStore::setPack (folder, "Pad", "Pads");
    // The pack was changed behind the browser's back, so it must read the file again before the
    // new row can be found.
    browser->reload();
    browser->selectPackRow (row ("Pads"));
    EXPECT_TRUE (browser->renameButton.isEnabled());
    // Drums already exists, so the rename merges: Pad joins Kick and Snare, and the Pads row goes.
    browser->renameSelectedPack ("Drums");
    EXPECT_FALSE (browser->getPacks().contains ("Pads"));
    EXPECT_EQ (PackStore::packOf (folder, "Pad"), "Drums");

    browser->selectPackRow (row ("Drums"));
    dialogs.answer = false;
    browser->deleteButton.triggerClick();
    guitest::runFor (50);
    EXPECT_TRUE (browser->getPacks().contains ("Drums")) << "the question was answered Cancel";
    EXPECT_EQ (dialogs.asked.back().kind, "confirm");
    dialogs.answer = true;
    browser->deleteButton.triggerClick();
    guitest::runFor (50);
    EXPECT_FALSE (browser->getPacks().contains ("Drums"));
    // With its row gone, the selection falls back to ALL PRESETS.
    EXPECT_EQ (browser->getSelectedRow(), 0);
    EXPECT_TRUE (folder.getChildFile ("Kick.xml").existsAsFile());
    EXPECT_EQ (PackStore::packOf (folder, "Kick"), "");
}

TEST_F (PackBrowserTest, ClosesOnEscapeAndOutsideClicksOnly)
{
    int closes = 0;
    browser->onClose = [&] { ++closes; };
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Escape with Shift held is a different key press: it is not consumed, and the count stays at
    // 1.
    EXPECT_FALSE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (closes, 1);
    browser->setSize (300, 200);
    // The card keeps 30 free at the left and right and 24 above and below: 300 - 60 = 240 and 200
    // - 48 = 152.
    EXPECT_EQ (browser->getCard(), juce::Rectangle<int> (30, 24, 240, 152));
}

TEST (ExportSettingsBox, VersionLineAndFolderRows)
{
    guitest::FakeDialogs dialogs;
    // The date has the form of the compiler's __DATE__, which pads a one-digit day with a space.
    // "Mar  5 2026" must become 05/03/2026, and the seconds of the time are dropped.
    EXPECT_EQ (ExportSettingsBox::versionLine ("0.175.1", "Mar  5 2026", "12:11:41"),
               juce::String (juce::CharPointer_UTF8 ("EXPORT SETTINGS   \xc2\xb7   v0.175.1  (built on 05/03/2026 12:11)")));
    EXPECT_EQ (ExportSettingsBox::versionLine ("1.0", "Nov 27 2026", "09:00:00"),
               juce::String (juce::CharPointer_UTF8 ("EXPORT SETTINGS   \xc2\xb7   v1.0  (built on 27/11/2026 09:00)")));

    // An empty file clears the setting, so the rows start from a known state whatever ran before.
    PluginSettings::setExportFolder ({});
    PluginSettings::setSynthPresetsFolder ({});
    ExportSettingsBox box;
    int synth = 0, main = 0;
    box.onSynthPresetsFolderChanged = [&] { ++synth; };
    box.onMainPresetsFolderChanged = [&] { ++main; };
    EXPECT_EQ (box.getRow (0).path.getText(), ExportSettingsBox::notSetText);

    const auto chosen = testsupport::testHome().getChildFile ("chosen-exports");
    chosen.createDirectory();
    dialogs.file = chosen;
    box.getRow (0).choose.triggerClick();
    guitest::runFor (30);
    EXPECT_EQ (box.getRow (0).path.getText(), chosen.getFullPathName());
    EXPECT_EQ (PluginSettings::getExportFolder(), chosen);
    box.getRow (0).reset.triggerClick();
    guitest::runFor (30);
    EXPECT_EQ (box.getRow (0).path.getText(), ExportSettingsBox::notSetText);

    box.getRow (2).reset.triggerClick();
    guitest::runFor (30);
    EXPECT_EQ (synth, 1) << "reset calls back even when nothing changed";
    // Unlike the export row, this one has a default folder, and shows its path when nothing is
    // set.
    EXPECT_EQ (box.getRow (2).path.getText(), Produits::sousDossier ("MoogPresets").getFullPathName());

    // A cancelled second choice keeps the first.
    const auto layers = testsupport::testHome().getChildFile ("layers");
    layers.createDirectory();
    dialogs.file = layers;
    box.getRow (1).choose.triggerClick();
    guitest::runFor (30);
    dialogs.answer = false;
    box.getRow (1).choose.triggerClick();
    guitest::runFor (30);
    EXPECT_EQ (PluginSettings::getLayerLibraryFolder().getFullPathName(), layers.getFullPathName());

    box.setBounds (box.getBounds());
    // JUCE does not call resized when the bounds stay the same, so the layout is run by hand.
    box.resized();
    EXPECT_EQ (box.getRow (3).choose.getHeight(), 26) << "the last row's buttons keep their height";
    EXPECT_EQ (box.separatorY (0), 114);
    PluginSettings::setLayerLibraryFolder ({});
}

TEST (ExportSettingsBox, KeptGroundFollowsSizeAndStyle)
{
    // The panel's own paint, kept as a picture: after each change it equals a new panel's first
    // paint, at the window's scales and off the device's pixel grid; unchanged, it is copied.
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto own = [] (ExportSettingsBox& b, float scale)
    {
        juce::Image image (juce::Image::ARGB, (int) ((float) b.getWidth() * scale) + 3, (int) ((float) b.getHeight() * scale) + 3, true);
        juce::Graphics g (image);
        // The shift comes after the scaling, so it is 0.4 and 0.7 of a device pixel at any scale.
        // The 3 spare pixels of the image leave room for it and for the rounded-down size.
        g.addTransform (juce::AffineTransform::scale (scale).translated (0.4f, 0.7f));
        b.paint (g);
        return image;
    };
    ExportSettingsBox kept;
    // The changes add up: the style is changed on the box that is already taller. A new style
    // reaches the box through sendLookAndFeelChange.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "taller", [&] { kept.setSize (ExportSettingsBox::width, ExportSettingsBox::height + 60); } },
        { "the style", [&] { Styles::appliquer (1); kept.sendLookAndFeelChange(); } },
    };
    for (const auto& [what, apply] : changes)
        for (float scale : { 1.0f, 0.8f, 2.0f })
        {
            // Paints once before the change, so that a picture of the old state exists and would
            // show if it were wrongly reused.
            own (kept, scale);
            apply();
            const auto shown = own (kept, scale);
            ExportSettingsBox fresh;
            // The new box takes the current size and style and has no earlier picture, so its
            // paint is the reference.
            fresh.setSize (kept.getWidth(), kept.getHeight());
            EXPECT_EQ (guitest::differingPixels (shown, own (fresh, scale)), 0) << what << " at scale " << scale;
        }
    // 1.6 has not been used before, so the first paint has to make a picture; the second has the
    // same size, style and scale and must copy it.
    own (kept, 1.6f);
    own (kept, 1.6f);
    EXPECT_FALSE (kept.pictureWasRemade());
    Styles::appliquer (0);
}

TEST (ExportSettingsBox, ANewMainFolderEmptiesTheBarAndListsTheFolder)
{
    guitest::FakeDialogs dialogs;
    const auto fresh = testsupport::testHome().getChildFile ("new-main-presets");
    // The folder is removed first, so finding it below proves that the change of folder creates
    // it.
    fresh.deleteRecursively();
    PresetBar bar;
    bar.setCurrentName ("Something");
    PluginSettings::setMainPresetsFolder (fresh);
    // Storing the setting does not tell this bar; the call makes it take up the new folder and
    // drop the old preset's name.
    bar.mainPresetsFolderChanged();
    EXPECT_TRUE (fresh.isDirectory());
    EXPECT_EQ (bar.getPresetsDir(), fresh);
    EXPECT_EQ (bar.getCurrentName(), "");
    PluginSettings::setMainPresetsFolder ({});
}
