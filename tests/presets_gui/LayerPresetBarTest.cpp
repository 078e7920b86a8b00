// The SAMPLER tab's layer library bar: its list, previous and next, save and the current bundle,
// the list menu with "Delete current", a folder change, its layout, and the bar inside the editor
// handing bundles to the editor's layer library.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/SamplerLayerPresetBar.h"
#include <gtest/gtest.h>
#include "ui/sampler/SamplerPage.h"

namespace
{
struct LayerPresetBarTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        PluginSettings::getSettingsFile().deleteFile();
        folder = testsupport::testHome().getChildFile ("layerbar").getNonexistentChildFile ("lib", "", false);
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (PluginSettings::setLayerLibraryFolder (folder));
    }
    void TearDown() override { MenuSeam::intercepter ({}); }

    void bundles (std::initializer_list<const char*> names)
    {
        for (auto* n : names)
            folder.getChildFile (n).replaceWithText ("x");
    }
    static juce::StringArray listed (const SamplerLayerPresetBar& bar)
    {
        juce::StringArray names;
        for (const auto& f : bar.files)
            names.add (f.getFileName());
        return names;
    }
    /** The bar's list menu, answered with `choice` (0: dismissed); returns its items. */
    static std::vector<guitest::MenuItem> menu (SamplerLayerPresetBar& bar, int choice)
    {
        std::vector<guitest::MenuItem> items;
        MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> done)
        {
            items = guitest::items (m);
            done (choice);
        });
        bar.showPresetList();
        MenuSeam::intercepter ({});
        return items;
    }

    juce::File folder;
};

guitest::MenuItem byText (const std::vector<guitest::MenuItem>& items, const juce::String& text)
{
    for (const auto& i : items)
        if (i.text == text)
            return i;
    ADD_FAILURE() << "no item " << text;
    return {};
}
} // namespace

TEST_F (LayerPresetBarTest, ListsOnlyBundleFilesSortedIgnoringCase)
{
    folder.deleteRecursively();
    SamplerLayerPresetBar bar;
    EXPECT_TRUE (folder.isDirectory());   // created by the bar
    EXPECT_TRUE (bar.files.isEmpty());
    EXPECT_EQ (bar.nameButton.getButtonText(), SamplerLayerPresetBar::noLayerText());
    EXPECT_EQ (bar.nameButton.getProperties()["morlixSelector"].toString(), "LAYER");

    bundles ({ "b.ovak", "A.ovak", "notes.txt", "c.OVAK.bak" });
    folder.getChildFile ("c.ovak").createDirectory();
    bar.refresh();
    EXPECT_EQ (listed (bar).joinIntoString (","), "A.ovak,b.ovak");
}

TEST_F (LayerPresetBarTest, PreviousAndNextWrapAndHandTheFileToTheOwner)
{
    bundles ({ "one.ovak", "three.ovak", "two.ovak" });   // listed one, three, two
    SamplerLayerPresetBar bar;
    juce::StringArray loaded;
    bar.onLoad = [&] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); };

    bar.prevButton.triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (bar.currentIndex, 2);   // from none, previous loads the last
    EXPECT_EQ (bar.nameButton.getButtonText(), "two");
    bar.nextButton.triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (bar.currentIndex, 0);   // from the last, next loads the first
    bar.prevButton.triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (bar.currentIndex, 2);   // from the first, previous loads the last
    bar.prevButton.triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (bar.currentIndex, 1);
    EXPECT_EQ (loaded.joinIntoString (","), "two,one,two,three");
    EXPECT_EQ (bar.currentName, "three");

    SamplerLayerPresetBar fresh;
    fresh.onLoad = bar.onLoad;
    fresh.nextButton.triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (fresh.currentIndex, 0);   // from none, next loads the first

    bar.loadIndex (3);
    bar.loadIndex (-1);
    EXPECT_EQ (bar.currentIndex, 1);
    EXPECT_EQ (loaded.size(), 5);
}

TEST_F (LayerPresetBarTest, SaveOffersTheNameMakesAMatchingBundleCurrentAndTheMenuDeletesIt)
{
    bundles ({ "Keys.ovak" });
    SamplerLayerPresetBar bar;
    guitest::FakeDialogs dialogs;
    juce::StringArray saved;
    bar.onSave = [&] (const juce::String& n) { saved.add (n); };

    // Nothing current: "Delete current" is disabled and the prompt offers "New Layer".
    auto items = menu (bar, 0);
    ASSERT_FALSE (items.empty());
    EXPECT_EQ (items.front().text, "SAMPLER LAYERS");
    EXPECT_EQ (byText (items, "Keys").id, 1);
    EXPECT_FALSE (byText (items, "Keys").ticked);
    EXPECT_EQ (byText (items, "Delete current").id, 1000000);
    EXPECT_FALSE (byText (items, "Delete current").enabled);

    dialogs.name = "keys";   // differs from the listed bundle only in case
    bar.openSaveDialog();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().text, "New Layer");
    EXPECT_EQ (dialogs.lastAnchor, &bar.saveButton);
    EXPECT_EQ (saved.joinIntoString (","), "keys");
    EXPECT_EQ (bar.currentIndex, 0);
    EXPECT_EQ (bar.nameButton.getButtonText(), "keys");

    // A name no listed file matches (the owner wrote nothing): shown, offered again, not current.
    dialogs.name = "Ghost";
    bar.openSaveDialog();
    EXPECT_EQ (dialogs.asked.back().text, "keys");
    EXPECT_EQ (bar.currentIndex, -1);
    bar.openSaveDialog();
    EXPECT_EQ (dialogs.asked.back().text, "Ghost");

    bar.loadIndex (0);
    items = menu (bar, 1000000);
    EXPECT_TRUE (byText (items, "Keys").ticked);
    EXPECT_TRUE (byText (items, "Delete current").enabled);
    EXPECT_FALSE (folder.getChildFile ("Keys.ovak").exists());
    EXPECT_EQ (bar.currentIndex, -1);
    EXPECT_EQ (bar.currentName, "");
    EXPECT_EQ (bar.nameButton.getButtonText(), SamplerLayerPresetBar::noLayerText());
    EXPECT_TRUE (bar.files.isEmpty());

    // An empty folder: a message naming the folder on its second line, no menu.
    dialogs.asked.clear();
    bool menuShown = false;
    MenuSeam::intercepter ([&] (const juce::PopupMenu&, std::function<void (int)>) { menuShown = true; });
    bar.nameButton.triggerClick();
    guitest::runFor (20);
    EXPECT_FALSE (menuShown);
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].title, "No Layer Bundles");
    EXPECT_EQ (dialogs.asked[0].text, "No saved layer bundles in:\n" + folder.getFullPathName());
}

TEST_F (LayerPresetBarTest, LayoutOfTheFourButtons)
{
    SamplerLayerPresetBar bar;
    bar.setSize (300, 30);
    EXPECT_EQ (bar.saveButton.getBounds(), juce::Rectangle<int> (273, 4, 22, 22));
    EXPECT_EQ (bar.prevButton.getBounds(), juce::Rectangle<int> (2, 1, 28, 28));
    EXPECT_EQ (bar.nextButton.getBounds(), juce::Rectangle<int> (234, 1, 28, 28));
    EXPECT_EQ (bar.nameButton.getBounds(), juce::Rectangle<int> (38, 1, 188, 28));
    bar.setSize (20, 10);   // smaller than the buttons: nothing negative
    for (auto* c : bar.getChildren())
        EXPECT_GE (c->getWidth(), 0);
}

TEST_F (LayerPresetBarTest, InTheEditorAFolderChangeShowsNoLayerAndBundlesGoToTheEditedPair)
{
    guitest::EditorHarness h;
    auto& bar = h.editor->getSamplerPage().layerPresetBar;
    EXPECT_EQ (bar.folder, folder);

    // Save from the bar: the editor writes the bundle into the bar's folder.
    guitest::FakeDialogs dialogs;
    dialogs.name = "Strings";
    EditingSide editing (h.processor);
    editing.engineName[0] = "Warm";
    bar.openSaveDialog();
    EXPECT_EQ (h.editor->getStatusLine().getText(), "Layer saved: Strings");
    ASSERT_TRUE (folder.getChildFile ("Strings.ovak").existsAsFile());
    EXPECT_EQ (bar.currentIndex, 0);

    editing.editLayer = 3;
    bar.loadIndex (0);
    EXPECT_EQ (h.editor->getStatusLine().getText(), "Layer loaded: Strings");
    EXPECT_EQ (editing.engineName[3], "Warm");
    EXPECT_EQ (bar.nameButton.getButtonText(), "Strings");

    const auto other = folder.getSiblingFile (folder.getFileName() + "-other");
    ASSERT_TRUE (PluginSettings::setLayerLibraryFolder (other));
    h.editor->getPresetBarLinks().layerLibraryFolderChanged();
    EXPECT_EQ (bar.folder, other);
    EXPECT_TRUE (other.isDirectory());
    EXPECT_EQ (bar.currentIndex, -1);
    EXPECT_EQ (bar.currentName, "");
    EXPECT_EQ (bar.nameButton.getButtonText(), SamplerLayerPresetBar::noLayerText());
    EXPECT_TRUE (bar.files.isEmpty());
}
