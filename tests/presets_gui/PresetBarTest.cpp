// The preset bar on a temporary presets folder with fake callbacks: listing and stepping within
// packs, the current name, COMPARE, quick save during COMPARE against a slow switch, the menus
// (with more than a hundred packs), the save and edit dialogs and the export names.
#include "support/GuiTestSupport.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/DocumentSide.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "instrument/EcouteHote.h"
#include "library/DemoTakes.h"
#include "library/PackStore.h"
#include "ui/editor/FrameWindows.h"
#include "ui/generators/PlimTrapFenetre.h"
#include "ui/kit/MenuSeam.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/savedialog/PresetSaveBox.h"
#include <gtest/gtest.h>

namespace
{
/** Every item of a menu, submenus included, in order. */
std::vector<guitest::MenuItem> allItems (const juce::PopupMenu& menu)
{
    std::vector<guitest::MenuItem> out;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        // Separators are dropped but headings stay, so a test can compare the whole menu as one
        // line, as the preset list test does.
        const auto& i = it.getItem();
        if (! i.isSeparator)
            out.push_back ({ i.text, i.itemID, i.isTicked, i.isEnabled, (bool) i.action });
    }
    return out;
}

// The folder holds real files while the callbacks are fakes: a load just records the name. That
// keeps the bar's own rules apart from the processor and the service.
struct PresetBarTest : ::testing::Test
{
    void SetUp() override
    {
        folder = testsupport::testHome().getChildFile ("bar-presets");
        folder.deleteRecursively();
        folder.createDirectory();
        // The frame makes the save dialog; the bar is built here without one.
        FrameWindows::installOnce();
        // Built without an editor, so the callbacks a test does not set stay empty.
        bar = std::make_unique<PresetBar>();
        bar->setPresetsDir (folder);
        bar->onLoadFile = [this] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); };
    }
    void TearDown() override
    {
        // The interceptor captures this fixture, so it is removed before the fixture goes away.
        // The bar is then destroyed while the folder and the lists its callbacks use still exist.
        MenuSeam::intercepter ({});
        bar = nullptr;
    }

    juce::File preset (const juce::String& name, const juce::String& pack = {})
    {
        auto f = folder.getChildFile (name + ".xml");
        // The v attribute repeats the name. The compare tests read it back to tell the saved
        // version from the live one, whose v is "edited".
        f.replaceWithText ("<Preset name=\"" + name + "\" v=\"" + name + "\"/>");
        if (pack.isNotEmpty())
            PackStore::setPack (folder, name, pack);
        return f;
    }
    juce::StringArray listed() const
    {
        juce::StringArray n;
        for (const auto& f : bar->getPresets())
            n.add (f.getFileName());
        return n;
    }
    /** The menu the next show would open, its handler kept. */
    void catchMenus()
    {
        // The menu is copied and its handler kept, and nothing is opened on screen. A test then
        // answers by calling the handler with an item's id.
        MenuSeam::intercepter ([this] (const juce::PopupMenu& m, std::function<void (int)> done)
        {
            lastMenu = m;
            lastDone = std::move (done);
        });
    }
    /** Chooses the item of that text (submenus included) in the last menu. */
    bool choose (const juce::String& text)
    {
        // Walks a list built from a copy of the items, so a handler that shows another menu and
        // replaces lastMenu does not disturb the walk. The text has to match exactly, and the
        // first match decides.
        for (const auto& item : allItems (lastMenu))
            if (item.text == text)
            {
                // A disabled item cannot be chosen by a user, so it counts as not chosen and the
                // handler is not called.
                if (! item.enabled)
                    return false;
                lastDone (item.id);
                return true;
            }
        return false;
    }
    const guitest::MenuItem* item (const juce::String& text)
    {
        // The result lives in one static object: the pointer is valid after the call, but the next
        // successful call overwrites what it points to.
        static guitest::MenuItem found;
        for (const auto& i : allItems (lastMenu))
            if (i.text == text)
                return &(found = i);
        return nullptr;
    }

    guitest::FakeDialogs dialogs;
    juce::File folder;
    std::unique_ptr<PresetBar> bar;
    juce::StringArray loaded;
    juce::PopupMenu lastMenu;
    std::function<void (int)> lastDone;
};
} // namespace

TEST_F (PresetBarTest, ListsXmlFilesSortedIgnoringCaseWithoutPacksFileOrHiddenFiles)
{
    preset ("b");
    preset ("A");
    // A lower-case "packs.xml" is an ordinary preset, and the one left out is "Packs.xml". Both
    // can exist together because file names here distinguish case.
    folder.getChildFile ("packs.xml").replaceWithText ("<Preset/>");
    folder.getChildFile ("Packs.xml").replaceWithText ("<Packs/>");
    folder.getChildFile (".hidden.xml").replaceWithText ("<Preset/>");
    // A directory with a preset's extension, which must not be listed as a preset.
    folder.getChildFile ("folder.xml").createDirectory();
    folder.getChildFile ("notes.txt").replaceWithText ("x");
    bar->refresh();
    EXPECT_EQ (listed(), juce::StringArray ({ "A.xml", "b.xml", "packs.xml" }));
    EXPECT_EQ (bar->getProperties()["count"].toString(), "3");
}

TEST_F (PresetBarTest, StepsWithinThePackWrapping)
{
    // Drums: A C E, drums (another pack): B, no pack: D F.
    for (auto [name, pack] : { std::pair<const char*, const char*> { "A", "Drums" }, { "B", "drums" }, { "C", "Drums" },
                               { "D", "" }, { "E", "Drums" }, { "F", "" } })
        preset (name, pack);
    // Pack names distinguish case, so "drums" is a pack of its own with B as its one member.
    bar->refresh();
    struct Step { const char* from; int n; const char* to; };
    // Stepping wraps within the pack of the current preset. Drums is A, C, E: from C, index 1, two
    // steps give 3, which wraps to 0 and so to A. B is alone, so each step comes back to B.
    for (const auto& s : { Step { "A", 1, "C" }, Step { "E", 1, "A" }, Step { "A", -1, "E" }, Step { "C", 2, "A" },
                           Step { "D", 1, "F" }, Step { "F", 1, "D" }, Step { "B", 1, "B" }, Step { "B", -3, "B" } })
    {
        bar->setCurrentName (s.from);
        bar->navigateBy (s.n);
        EXPECT_EQ (bar->getCurrentName(), juce::String (s.to)) << s.from << " " << s.n;
        // A step must also load the preset it lands on, even when that is the one it started from.
        EXPECT_EQ (loaded[loaded.size() - 1], juce::String (s.to));
    }
    // Without a current preset there is no pack to stay in, so the whole list counts: back gives
    // the last entry and forward the first.
    bar->setCurrentName ({});
    bar->navigateBy (-1);
    EXPECT_EQ (bar->getCurrentName(), "F") << "no current preset: the last of the whole list";
    bar->setCurrentName ({});
    bar->navigateBy (1);
    EXPECT_EQ (bar->getCurrentName(), "A");
    EXPECT_EQ (bar->getProperties()["pack"].toString(), "Drums");
}

TEST_F (PresetBarTest, CurrentNameAndOutOfListFile)
{
    preset ("Warm");
    bar->refresh();
    PluginPresetMeta meta;
    meta.stars = 4;
    // Written after the refresh, so the four stars below show that the metadata is read when the
    // name is set.
    meta.save (folder.getChildFile ("Warm.xml"));

    // The name is matched without regard to case: "WARM" finds Warm.xml.
    bar->setCurrentName ("WARM");
    EXPECT_EQ (bar->getCurrentIndex(), 0);
    EXPECT_EQ (bar->getCurrentMeta().stars, 4);

    // Clearing the name also has to clear the metadata, or the stars of the last preset would
    // stay.
    bar->setCurrentName ({});
    EXPECT_EQ (bar->nameButton.getButtonText(), PresetBar::noPresetText());
    EXPECT_EQ (bar->getCurrentIndex(), -1);
    EXPECT_EQ (bar->getCurrentMeta().stars, 0);

    const auto outside = testsupport::testHome().getChildFile ("elsewhere").getChildFile ("Far.xml");
    outside.getParentDirectory().createDirectory();
    outside.replaceWithText ("<Preset/>");
    // A file from outside the folder becomes the current file but has no index, since it is not in
    // the list.
    bar->chargerHorsListe (outside);
    EXPECT_EQ (bar->currentFile(), outside);
    EXPECT_EQ (bar->getCurrentIndex(), -1);
    // The comparison with the outside file's name ignores case too, so "far" keeps Far.xml.
    bar->setCurrentName ("far");
    EXPECT_EQ (bar->getOutsideFile(), outside) << "its own name keeps it";
    bar->setCurrentName ("Other");
    EXPECT_EQ (bar->getOutsideFile(), juce::File()) << "another name clears it";

    // The count is taken before the three refused loads; by now the outside file has been recorded
    // as loaded.
    const int before = loaded.size();
    bar->chargerHorsListe (folder.getChildFile ("missing.xml"));
    bar->chargerHorsListe (folder);
    bar->loadIndex (7);
    EXPECT_EQ (loaded.size(), before) << "nothing loads for a missing file, a folder or an index out of range";
}

TEST_F (PresetBarTest, CompareEngagesReleasesAndForgets)
{
    preset ("Saved");
    bar->refresh();
    bar->setCurrentName ("Saved");
    // Stands for the instrument's state. A snapshot copies it into v, and applying a snapshot
    // writes v back, so the value tells which version is being heard.
    juce::String live = "edited";
    bar->getCompareSnapshot = [&] { auto x = std::make_unique<juce::XmlElement> ("Preset"); x->setAttribute ("v", live); return x; };
    bar->applySnapshot = [&] (const juce::XmlElement& x, std::function<void()> done)
    {
        // This fake switches at once and calls the completion in the same turn, so the checks can
        // follow without waiting.
        live = x.getStringAttribute ("v");
        if (done) done();
    };

    bar->toggleCompare();
    EXPECT_TRUE (bar->isComparing());
    // The preset file was written with v equal to its name, so hearing the saved version puts
    // "Saved" here.
    EXPECT_EQ (live, "Saved");
    EXPECT_TRUE (bar->compareButton.getToggleState());
    EXPECT_TRUE (bar->compareButton.getTooltip().startsWith ("You hear the SAVED version"));

    bar->toggleCompare();
    EXPECT_FALSE (bar->isComparing());
    EXPECT_EQ (live, "edited") << "release brings the edit back";

    bar->toggleCompare();
    // Leaves COMPARE without applying the kept edit, in contrast to a second toggle, which brings
    // it back.
    bar->oublierComparaison();
    EXPECT_FALSE (bar->isComparing());
    EXPECT_EQ (live, "Saved") << "forgetting keeps the saved version";

    live = "edited";
    bar->toggleCompare();
    // The step first releases COMPARE and restores the edit, so an undo cannot start from the
    // saved version being listened to.
    bar->stepHistory (-1);
    EXPECT_FALSE (bar->isComparing()) << "undo while comparing ends COMPARE";
    EXPECT_EQ (live, "edited");

    bar->setCurrentName ({});
    bar->toggleCompare();
    EXPECT_FALSE (bar->isComparing()) << "nothing to compare without a file";
}

// Saving during COMPARE must write the edit and not the saved version being heard. The edit has to
// be switched back first, and that takes time, so the save must wait for the switch's completion.
TEST_F (PresetBarTest, QuickSaveDuringCompareWritesTheEditOnceTheSlowSwitchCompletes)
{
    preset ("Keys");
    bar->refresh();
    bar->setCurrentName ("Keys");
    juce::String live = "edited";
    juce::StringArray saved;
    bar->getCompareSnapshot = [&] { auto x = std::make_unique<juce::XmlElement> ("Preset"); x->setAttribute ("v", live); return x; };
    // The switch lands after 500 ms, then its completion runs.
    bar->applySnapshot = [&] (const juce::XmlElement& x, std::function<void()> done)
    {
        const auto v = x.getStringAttribute ("v");
        // The value is copied into the delayed call because the XML element belongs to the caller
        // and may be gone after 500 ms.
        juce::Timer::callAfterDelay (500, [&live, v, done]
        {
            live = v;
            if (done) done();
        });
    };
    // Records the live value at the moment of saving, so a save made too early would read
    // "Keys=Keys".
    bar->onSave = [&] (const juce::String& name, bool, const juce::String&, const juce::String&, const juce::String&)
    { saved.add (name + "=" + live); };

    bar->toggleCompare();
    ASSERT_TRUE (guitest::waitFor ("the live preset named Keys", [&] { return live == "Keys"; }));
    // COMPARE ends at once for the bar, but the edit comes back with a switch of 500 ms. After 200
    // ms nothing may have been saved yet.
    bar->getFileActions().quickSave();
    EXPECT_FALSE (bar->isComparing());
    guitest::runFor (200);
    EXPECT_TRUE (saved.isEmpty()) << "nothing is written while the switch runs";
    ASSERT_TRUE (guitest::waitFor ("the preset saved", [&] { return ! saved.isEmpty(); }));
    EXPECT_EQ (saved, juce::StringArray ({ "Keys=edited" }));
}

TEST_F (PresetBarTest, QuickSaveFillsTheDesignerAndGuardsPresetsFromElsewhere)
{
    // The save takes its designer from this setting, since the preset has none of its own.
    PluginSettings::setValeur ("designer", "Ada");
    preset ("Pad");
    bar->refresh();
    bar->setCurrentName ("Pad");
    juce::StringArray saved;
    bar->onSave = [&] (const juce::String& name, bool, const juce::String&, const juce::String&, const juce::String& designer)
    { saved.add (name + "/" + designer); };
    bar->getFileActions().quickSave();
    EXPECT_EQ (saved, juce::StringArray ({ "Pad/Ada" }));
    // The designer must reach the preset's metadata as well as the save callback.
    EXPECT_EQ (bar->getCurrentMeta().designer, "Ada");

    // A preset of the same name loaded from another folder opens the dialog instead.
    bar->getCurrentPresetFile = [] { return testsupport::testHome().getChildFile ("other/Pad.xml"); };
    bar->getFileActions().quickSave();
    // The count stays at one: the second call saved nothing. Writing directly would have replaced
    // Pad.xml in this folder with a preset that came from another one.
    EXPECT_EQ (saved.size(), 1);
    ASSERT_NE (bar->getFileActions().getSaveOverlay(), nullptr);
    bar->getFileActions().closeSaveOverlayAsync();
    // The dialog closes on a later turn of the message loop. Waiting for it means the dialog found
    // by the next check is a new one.
    guitest::runUntil ([&] { return bar->getFileActions().getSaveOverlay() == nullptr; });

    bar->setCurrentName ({});
    bar->getCurrentPresetFile = {};
    bar->getFileActions().quickSave();
    ASSERT_NE (bar->getFileActions().getSaveOverlay(), nullptr) << "no name: the save dialog";
    auto* box = dynamic_cast<PresetSaveBox*> (bar->getFileActions().getSaveOverlay()->getContent());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getMode(), PresetSaveBox::Mode::save);
}

TEST_F (PresetBarTest, SaveDialogWritesSidecarAndPackAfterTheSave)
{
    // Gives the bar a parent, because the save dialog is laid over the window the bar sits in and
    // takes its full size.
    juce::Component window;
    window.setSize (900, 700);
    window.addAndMakeVisible (*bar);
    // Writes the file as the real save would. The bar can then list it, and the index 0 below
    // shows that it did.
    bar->onSave = [&] (const juce::String& name, bool, const juce::String&, const juce::String&, const juce::String&)
    { folder.getChildFile (name + ".xml").replaceWithText ("<Preset/>"); };
    bar->getFileActions().openSaveDialog();
    auto* overlay = bar->getFileActions().getSaveOverlay();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getParentComponent(), &window);
    EXPECT_EQ (overlay->getBounds(), window.getLocalBounds());
    auto* box = dynamic_cast<PresetSaveBox*> (overlay->getContent());
    ASSERT_NE (box, nullptr);
    PluginPresetMeta meta;
    meta.stars = 3;
    meta.notes = "private";
    // Calls the dialog's confirmation directly, as its button would, with metadata and a pack
    // name.
    box->onConfirm ("Bright", meta, "Leads");
    EXPECT_EQ (bar->getCurrentName(), "Bright");
    EXPECT_EQ (bar->getCurrentIndex(), 0);
    PluginPresetMeta back;
    // Read from disk into a fresh object, so the values come from the stored metadata and not from
    // the bar's memory.
    back.load (folder.getChildFile ("Bright.xml"));
    EXPECT_EQ (back.stars, 3);
    EXPECT_EQ (back.notes, "private");
    EXPECT_EQ (PackStore::packOf (folder, "Bright"), "Leads");

    // The overlay shrinks the dialog to fit and keeps it centred.
    window.setSize (500, 450);
    // A window 500 wide leaves at most 476 for the dialog, a total margin of 24.
    EXPECT_LE (box->getWidth(), 476);
    EXPECT_EQ (box->getBoundsInParent().getCentre(), overlay->getLocalBounds().getCentre());
    // The close request comes from inside the dialog itself, so deleting it at once would destroy
    // the object whose callback is still running.
    box->onClose();
    EXPECT_NE (bar->getFileActions().getSaveOverlay(), nullptr) << "closed on a later turn of the loop";
    ASSERT_TRUE (guitest::runUntil ([&] { return bar->getFileActions().getSaveOverlay() == nullptr; }));
    // The window is a local and is destroyed before the fixture's bar, so the bar is detached
    // first.
    window.removeChildComponent (bar.get());
}

TEST_F (PresetBarTest, EditDialogRenamesThroughTheLibraryAndTellsTheOwner)
{
    // With no current preset the edit dialog must not open; a message explains why instead.
    bar->getFileActions().openEditDialog();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().text, "Load or save a preset first - there is nothing to edit yet.");
    EXPECT_EQ (bar->getFileActions().getSaveOverlay(), nullptr);

    juce::Component window;
    window.setSize (900, 700);
    window.addAndMakeVisible (*bar);
    preset ("Old");
    bar->refresh();
    bar->setCurrentName ("Old");
    juce::Array<juce::File> renamed;
    // Adds the old and the new file as a pair, so one rename gives two entries.
    bar->onPresetRenamed = [&] (const juce::File& a, const juce::File& b) { renamed.add (a); renamed.add (b); };
    bar->getFileActions().openEditDialog();
    auto* box = dynamic_cast<PresetSaveBox*> (bar->getFileActions().getSaveOverlay()->getContent());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getMode(), PresetSaveBox::Mode::edit);
    PluginPresetMeta meta;
    meta.comment = "same name";
    // An unchanged name stores the metadata alone: the file is not moved and the owner is not
    // told.
    box->onConfirm ("Old", meta, {});
    EXPECT_TRUE (renamed.isEmpty()) << "metadata only: no rename";
    box->onConfirm ("New", meta, {});
    ASSERT_EQ (renamed.size(), 2);
    EXPECT_EQ (renamed[1], folder.getChildFile ("New.xml"));
    EXPECT_TRUE (folder.getChildFile ("New.xml").existsAsFile());
    // The bar follows the renamed file, so a later save or edit acts on New and not on the
    // vanished Old.
    EXPECT_EQ (bar->getCurrentName(), "New");
    EXPECT_EQ (bar->getCurrentIndex(), 0);
    window.removeChildComponent (bar.get());
}

// Names are typed by the user, so separators and parent steps must not carry the export out of the
// chosen folder.
TEST_F (PresetBarTest, ExportNamesStayInsideTheirFolder)
{
    const auto exports = testsupport::testHome().getChildFile ("exports");
    exports.createDirectory();
    PluginSettings::setExportFolder (exports);
    juce::StringArray names;
    bar->onExport = [&] (const juce::String& name, const juce::File& f) { names.add (name); EXPECT_EQ (f, exports); };
    dialogs.name = "../../evil";
    bar->getFileActions().startExport();
    ASSERT_EQ (names.size(), 1);
    EXPECT_FALSE (names[0].containsChar ('/'));
    // The name is joined to the folder again, to show that the result still lies inside it.
    EXPECT_TRUE (exports.getChildFile (names[0]).isAChildOf (exports));
    // Two dots hold no usable character, so the export is given up without calling the callback.
    dialogs.name = "..";
    bar->getFileActions().startExport();
    EXPECT_EQ (names.size(), 1) << "nothing usable is left of \"..\"";

    juce::Array<juce::File> packs;
    bar->onExportPack = [&] (const juce::String&, const juce::File& f) { packs.add (f); };
    // The user's choice in the dialog decides the final path. The "../x" passed in is a proposal
    // and must not appear in the result.
    dialogs.file = exports.getChildFile ("Chosen");
    bar->getFileActions().continueExportOvakpack ("../x");
    ASSERT_EQ (packs.size(), 1);
    EXPECT_EQ (packs[0].getFileName(), "Chosen.ovakpack") << "the extension is forced";
    // Looks at the place where the chooser was opened, which is separate from the folder set for
    // plain exports.
    EXPECT_TRUE (dialogs.lastStart.getParentDirectory().getFileName() == "CloudExports") << dialogs.lastStart.getFullPathName();
}

// Many packs put the item ids of the two pack submenus at risk of overlapping. If they did,
// choosing pack 110 to assign it could start a batch export.
TEST_F (PresetBarTest, PackMenuWith120PacksAssignsTheChosenPackAndStartsNoExport)
{
    preset ("Lead");
    for (int k = 1; k <= 120; ++k)
        PackStore::addPack (folder, "Pack " + juce::String (k));
    bar->refresh();
    bar->setCurrentName ("Lead");
    catchMenus();
    bar->getMenus().showActionMenu();
    ASSERT_TRUE (choose ("Pack 110"));
    EXPECT_EQ (PackStore::packOf (folder, "Lead"), "Pack 110");
    // A batch export would have asked for a folder first, so an empty dialog record shows that
    // none was started.
    EXPECT_TRUE (dialogs.asked.empty()) << "no chooser: no batch export started";

    // The menu is built anew, since the caught one still shows the state before the pack was
    // assigned.
    bar->getMenus().showActionMenu();
    const auto* ticked = item ("Pack 110");
    ASSERT_NE (ticked, nullptr);
    EXPECT_TRUE (ticked->ticked);
    ASSERT_NE (item ("Remove from \"Pack 110\""), nullptr);
    int batchEntries = 0;
    // Batch entries end with a count in brackets, which separates them from the entries that
    // assign a pack, such as "Pack 110".
    for (const auto& i : allItems (lastMenu))
        if (i.text.startsWith ("Pack ") && i.text.endsWith (")"))
            ++batchEntries;
    EXPECT_EQ (batchEntries, 40) << "the batch submenu lists the first 40 packs";
    ASSERT_TRUE (choose ("Pack 110")) << "the ticked pack again";
    EXPECT_EQ (PackStore::packOf (folder, "Lead"), "") << "choosing the ticked pack removes the preset from it";
}

TEST_F (PresetBarTest, ActionMenuItemsFollowTheState)
{
    catchMenus();
    bar->getMenus().showActionMenu();
    // The menu text ends with an ellipsis character, given as its UTF-8 bytes so that the source
    // file stays plain ASCII.
    const auto edit = juce::String (juce::CharPointer_UTF8 ("Edit preset\xe2\x80\xa6"));
    ASSERT_NE (item (edit), nullptr);
    EXPECT_FALSE (item (edit)->enabled) << "no current preset";
    // The item exists during COMPARE and is absent otherwise, while the edit and batch items stay
    // in the menu and are disabled.
    EXPECT_EQ (item ("Keep saved version (drop my changes)"), nullptr);
    ASSERT_NE (item ("Export .ovakpack (batch)"), nullptr);
    EXPECT_FALSE (item ("Export .ovakpack (batch)")->enabled) << "an empty folder";
    // The "Window size" submenu: the full editor's scales, the one in force ticked.
    ASSERT_NE (item ("75%"), nullptr);
    ASSERT_NE (item ("100%"), nullptr);
    EXPECT_TRUE (item ("100%")->ticked);

    preset ("P");
    bar->refresh();
    bar->setCurrentName ("P");
    bar->getCompareSnapshot = [] { return std::make_unique<juce::XmlElement> ("Preset"); };
    // Calls the completion at once, so COMPARE is fully engaged when the menu is built.
    bar->applySnapshot = [] (const juce::XmlElement&, std::function<void()> done) { if (done) done(); };
    bar->toggleCompare();
    bar->getMenus().showActionMenu();
    EXPECT_TRUE (item (edit)->enabled);
    ASSERT_TRUE (choose ("Keep saved version (drop my changes)"));
    EXPECT_FALSE (bar->isComparing());

    bool reset = false;
    bar->onNewPreset = [&] { reset = true; };
    bar->getMenus().showActionMenu();
    // The first answer declines the confirmation, and nothing may change: no reset, and the name
    // stays. The second accepts, and then both happen.
    dialogs.answer = false;
    ASSERT_TRUE (choose ("New preset"));
    EXPECT_FALSE (reset);
    EXPECT_EQ (bar->getCurrentName(), "P");
    dialogs.answer = true;
    bar->getMenus().showActionMenu();
    ASSERT_TRUE (choose ("New preset"));
    EXPECT_TRUE (reset);
    EXPECT_EQ (bar->getCurrentName(), "");
}

TEST_F (PresetBarTest, PresetListGroupsByPackInNaturalOrderAndHidesUnpacked)
{
    // "Pack 10" is created before "Pack 9" and would also come first in plain text order, so
    // finding 9 before 10 below shows that the numbers are compared as numbers.
    preset ("x1", "Pack 10");
    preset ("x2", "Pack 9");
    preset ("loose1");
    preset ("loose2");
    bar->refresh();
    bar->setCurrentName ("x1");
    catchMenus();
    bar->getMenus().showPresetList();
    juce::StringArray lines;
    for (const auto& i : allItems (lastMenu))
        lines.add (i.text + (i.ticked ? " *" : ""));
    // The packs come first, then the presets without a pack. The star marks the ticked item, the
    // current preset.
    EXPECT_EQ (lines.joinIntoString ("|"), "PACK: PACK 9|x2|PACK: PACK 10|x1 *|PRESETS|Hide un-packed presets|loose1|loose2");
    ASSERT_TRUE (choose ("Hide un-packed presets"));
    EXPECT_TRUE (PackStore::getHideUnpacked (folder));
    // Choosing the item shows the menu again, so lastMenu already holds the new one. The two loose
    // presets are gone from it and the heading counts them instead.
    lines.clear();
    for (const auto& i : allItems (lastMenu))
        lines.add (i.text);
    EXPECT_EQ (lines.joinIntoString ("|"), "PACK: PACK 9|x2|PACK: PACK 10|x1|PRESETS (2)|Hide un-packed presets") << "reopened at once";
    ASSERT_TRUE (choose ("x2"));
    EXPECT_EQ (bar->getCurrentName(), "x2");
}

//==============================================================================
namespace
{
/** A stand-in for the offline renderer: writes a short tone (or fails), counting its calls. */
struct FakeRenderer
{
    // Atomics, because the renderer runs on a background thread while the tests change its
    // settings and read the count on the message thread.
    std::atomic<int> calls { 0 };
    std::atomic<bool> succeed { true };
    std::atomic<int> delayMs { 100 };
    PreviewQueue::Renderer fn()
    {
        return [this] (const juce::File&, const juce::File&, const juce::File& wav, const std::atomic<bool>& stop)
        {
            ++calls;
            // Sleeps in steps of 10 ms and looks at the stop flag between them, so even a delay of
            // 5000 ms ends soon after a stop.
            for (int waited = 0; waited < delayMs && ! stop; waited += 10)
                juce::Thread::sleep (10);
            // A false result stands for a render that was silent or was stopped. No file is
            // written in either case.
            if (! succeed || stop)
                return false;
            juce::AudioBuffer<float> tone (2, 4800);
            for (int i = 0; i < tone.getNumSamples(); ++i)
                tone.setSample (0, i, 0.3f * std::sin (0.06f * (float) i)), tone.setSample (1, i, tone.getSample (0, i));
            // A FileOutputStream opened on an existing file writes after its present end, so an
            // old WAV has to go first.
            wav.deleteFile();
            juce::WavAudioFormat format;
            // The writer owns the stream and closes it when it goes out of scope, so the file is
            // complete when the function returns.
            std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (wav), 48000.0, 2, 16, {}, 0));
            return writer != nullptr && writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
        };
    }
};

struct PreviewTest : PresetBarTest
{
    void SetUp() override
    {
        PresetBarTest::SetUp();
        // Replaces the bar made by the base class with one that renders through the fake. The base
        // TearDown destroys it before the renderer and the player, which are members here, go
        // away.
        bar = std::make_unique<PresetBar> (renderer.fn());
        bar->setPresetsDir (folder);
        player.prepareToPlay (512, 48000.0);
        bar->ecouteHote = &player;
        // Writes just the opening bytes of a MIDI file. That is enough, since the fake renderer
        // does not read it.
        bar->saveMidiTake = [] (const juce::File& f) { return f.replaceWithText ("MThd"); };
    }
    FakeRenderer renderer;
    EcouteHote player;
};
} // namespace

TEST_F (PreviewTest, RendersOnceThenPlaysAndReportsSilence)
{
    const auto p = preset ("Take");
    bar->refresh();
    bar->setCurrentName ("Take");
    const auto play = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6"));

    // There is no MIDI file beside the preset yet, so the click can do nothing but explain.
    bar->getPreview().playClicked();
    EXPECT_EQ (dialogs.asked.back().title, "No demo MIDI");

    p.withFileExtension ("mid").replaceWithText ("MThd");
    bar->getPreview().playClicked();
    EXPECT_TRUE (bar->getPreview().isRendering());
    EXPECT_FALSE (bar->playButton.isEnabled());
    // A second click and a request to render again, both while the first render runs. Neither may
    // start another one, as the count of one shows.
    bar->getPreview().playClicked();
    bar->getPreview().reRenderPreview();
    ASSERT_TRUE (guitest::runUntil ([&] { return ! bar->getPreview().isRendering(); }, 3000));
    EXPECT_EQ (renderer.calls.load(), 1) << "one render at a time";
    EXPECT_TRUE (bar->playButton.isEnabled());
    // The button no longer shows the play triangle, so playback began by itself when the render
    // ended.
    EXPECT_NE (bar->playButton.getButtonText(), play) << "the rendered preview plays";
    bar->getPreview().playClicked();
    EXPECT_EQ (bar->playButton.getButtonText(), play) << "a second click stops it";

    // The WAV exists now: played at once, no render.
    bar->getPreview().playClicked();
    // Still one call: the WAV on disk was used.
    EXPECT_EQ (renderer.calls.load(), 1);
    bar->setCurrentName ("Take");
    EXPECT_EQ (bar->playButton.getButtonText(), play) << "setting the name stops the preview";

    // "Attach Demo MIDI" deletes the old preview, so the next play renders anew; silence warns.
    bar->getPreview().attachDemoMidi();
    EXPECT_FALSE (PresetPreviewRenderer::previewWavFileFor (p, 0).existsAsFile());
    // From here the fake reports failure, so the new render ends without a file and the user is
    // told there was nothing to hear.
    renderer.succeed = false;
    bar->getPreview().playClicked();
    ASSERT_TRUE (guitest::runUntil ([&] { return ! bar->getPreview().isRendering(); }, 3000));
    EXPECT_EQ (dialogs.asked.back().title, "No audible output");
    EXPECT_TRUE (bar->playButton.isEnabled());
}

TEST_F (PreviewTest, ARenderStillRunningWhenTheBarGoesIsStoppedAndDropped)
{
    const auto p = preset ("Slow");
    p.withFileExtension ("mid").replaceWithText ("MThd");
    bar->refresh();
    bar->setCurrentName ("Slow");
    // Longer than the test is ready to wait, so finishing in time is possible only by way of the
    // stop flag.
    renderer.delayMs = 5000;
    bar->getPreview().playClicked();
    // Waits until the renderer has really started. A bar destroyed earlier might just drop a
    // queued job and leave the stop untested.
    ASSERT_TRUE (guitest::waitFor ("one call of the preview renderer", [&] { return renderer.calls.load() == 1; }));
    const auto start = juce::Time::getMillisecondCounter();
    // Destroying the bar has to stop the render in progress. The limit of 2000 ms is far below the
    // 5000 ms the render would otherwise take.
    bar = nullptr;
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 2000u) << "the stop flag ends the render";
    guitest::runFor (50);   // a late result, if any, finds nobody
}

TEST_F (PresetBarTest, BatchExportOf200KeepsTheMessageLoopTickingAndReports)
{
    // A real whole-instrument document, 200 times.
    const auto document = [] { OwnedProcessor p; return DocumentSide (*p).createStateXml ("Preset")->toString(); }();
    // Names run from P000 to P199, padded with zeros so that they sort in numeric order.
    for (int i = 0; i < 200; ++i)
        folder.getChildFile ("P" + juce::String (i).paddedLeft ('0', 3) + ".xml").replaceWithText (document);
    // One file that cannot be parsed. It counts as a preset in the list, hence 201 in the menu,
    // but must be reported instead of exported.
    folder.getChildFile ("Broken.xml").replaceWithText ("not xml at all");
    bar->refresh();
    const auto out = testsupport::testHome().getChildFile ("batch-out");
    dialogs.file = out;
    catchMenus();
    bar->getMenus().showActionMenu();
    ASSERT_TRUE (choose ("All (201)"));
    EXPECT_EQ (dialogs.asked[0].title, "Export 201 presets as .ovakpack");
    // A message posted now runs while the export is under way, not after it.
    int doneWhenItRan = -1;
    // Counts the files finished when this message gets its turn. A run that blocked the message
    // loop would let it through only at the end, with 200 files there.
    juce::MessageManager::callAsync ([&] { doneWhenItRan = out.findChildFiles (juce::File::findFiles, false, "*.ovakpack").size(); });
    EXPECT_EQ (dialogs.asked.size(), 1u) << "nothing reported yet";
    // The report is the last dialog of the run, so its title marks the end. The record already
    // holds the folder question, so back() has an element to return.
    ASSERT_TRUE (guitest::runUntil ([&] { return dialogs.asked.back().title == "Export .ovakpack (batch)"; }, 60000));
    EXPECT_GE (doneWhenItRan, 0);
    EXPECT_LT (doneWhenItRan, 200) << "other messages ran between the files";
    const auto& report = dialogs.asked.back();
    // The broken file is not counted among the exported ones and does not stop the run; it is
    // named at the end of the text.
    EXPECT_TRUE (report.text.startsWith ("200 preset(s) exported to batch-out")) << report.text;
    EXPECT_TRUE (report.text.endsWith ("\n\nUnreadable, not exported: Broken")) << report.text;
    EXPECT_EQ (report.kind, "message") << "a warning when a preset could not be exported";
    EXPECT_TRUE (out.getChildFile ("P199.ovakpack").existsAsFile());
    EXPECT_EQ (bar->nameButton.getButtonText(), PresetBar::noPresetText()) << "the name comes back after the run";
    guitest::runFor (20);
}

TEST_F (PresetBarTest, TheDieButtonOpensOnePlimTrapWindow)
{
    guitest::tolerateXErrors();
    preset ("Ref");
    bar->refresh();
    bar->setCurrentName ("Ref");
    // The bar does not build the generator window itself but asks this callback for it, so a bar
    // built alone has to be given one.
    bar->makeGeneratorWindow = [] (const juce::File& folder, const juce::File& reference,
                                   std::function<void (const juce::File&)> listen,
                                   std::function<void (const juce::File&)> afterKeep) -> juce::Component*
    { return new PlimTrap::FenetreDoc (std::make_unique<PlimTrap::Fenetre> (folder, reference, std::move (listen), std::move (afterKeep))); };
    bar->dieButton.triggerClick();
    // triggerClick posts the click instead of running it, so the message loop needs a turn before
    // the window exists.
    guitest::runFor (30);
    auto* first = bar->getFileActions().getPlimTrapWindow();
    ASSERT_NE (first, nullptr);
    bar->dieButton.triggerClick();
    guitest::runFor (30);
    // The same pointer after the second click means the existing window was reused.
    EXPECT_EQ (bar->getFileActions().getPlimTrapWindow(), first) << "brought forward, not a second one";
    bar = nullptr;   // the bar deletes its window
    guitest::runFor (30);
}

TEST_F (PresetBarTest, HistoryArrowsFollowThePositionAndFadeWhenDisabled)
{
    bar->setSize (600, 30);
    auto& h = bar->getHistory();
    EXPECT_FALSE (bar->undoButton.isEnabled());
    EXPECT_FALSE (bar->redoButton.isEnabled());
    // Two states and the position on the second: one step back is possible and none forward, so
    // just the undo arrow is enabled.
    h.ajouterSiChange ("<S v=\"1\"/>");
    h.ajouterSiChange ("<S v=\"2\"/>");
    EXPECT_TRUE (bar->undoButton.isEnabled());
    EXPECT_FALSE (bar->redoButton.isEnabled());
    EXPECT_EQ (bar->getProperties()["historySize"].toString(), "2");

    // The arrow is drawn in the button's text colour: strong when enabled, faint when not.
    const auto strongPixels = [] (juce::Button& b)
    {
        // Black behind white makes brightness a measure of the arrow alone: pixels above 0.6
        // belong to an arrow drawn at nearly full strength.
        b.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
        b.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        const auto image = guitest::paint (b);
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    ++n;
        return n;
    };
    const int enabled = strongPixels (bar->undoButton);
    EXPECT_GT (enabled, 10);
    // Compared with the enabled arrow instead of a fixed number, so a change in the arrow's size
    // does not break the test.
    EXPECT_LT (strongPixels (bar->redoButton), enabled / 4) << "the disabled arrow is faint";
}
