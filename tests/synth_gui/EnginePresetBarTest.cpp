// The engine preset bar over a temporary folder: the listing rule, stepping, the current name,
// saving, the list menu with "New" and "Delete current", an explorer's loads, renames and
// removals with model chips (through a fake explorer), and the SYNTH tab's bar saving and loading
// the edited layer through the editor while another thread runs the audio blocks.
#include <gtest/gtest.h>
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/ExplorePuces.h"
#include <thread>

namespace
{
juce::StringArray names (const juce::Array<juce::File>& files)
{
    juce::StringArray s;
    for (const auto& f : files)
        s.add (f.getFileName());
    return s;
}

struct EnginePresetBarTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        root = juce::File::createTempFile ("bar");
        folder = root.getChildFile ("presets");
        folder.createDirectory();
        for (auto n : { "Packs.xml", "a.xml", "B.XML", "c.txt", "Lead.xml" })
            folder.getChildFile (n).replaceWithText ("<x/>");
        bar = std::make_unique<MoogEnginePresetBar>();
        bar->setSize (400, 30);
        bar->onLoad = [this] (const juce::File& f) { loaded.add (f.getFileName()); };
        bar->onSave = [this] (const juce::String& n) { saved.add (n); if (writeOnSave) folder.getChildFile (n.toLowerCase() + ".xml").replaceWithText ("<x/>"); };
        bar->onNew = [this] { ++news; };
        bar->onNameChanged = [this] (const juce::String& n) { renamed.add (n); };
        bar->configurer (folder, "MOOG", "SYNTH PRESETS", "New Synth", "Save it");
    }
    void TearDown() override
    {
        MenuSeam::intercepter ({});
        bar = nullptr;
        root.deleteRecursively();
    }
    /** The list menu's items, answered with `choice`. */
    std::vector<guitest::MenuItem> menu (int choice)
    {
        std::vector<guitest::MenuItem> seen;
        MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> done)
        {
            seen = guitest::items (m);
            done (choice);
        });
        bar->showPresetList();
        return seen;
    }

    juce::File root, folder;
    std::unique_ptr<MoogEnginePresetBar> bar;
    juce::StringArray loaded, saved, renamed;
    int news = 0;
    bool writeOnSave = true;
};

TEST_F (EnginePresetBarTest, ListsXmlFilesButNeverPacks)
{
    // "*.xml" matches B.XML too; sorted by path ignoring case; "Packs.xml" never.
    EXPECT_EQ (names (bar->files), juce::StringArray ({ "a.xml", "B.XML", "Lead.xml" }));
    folder.getChildFile ("packs.xml").replaceWithText ("<x/>");
    bar->refresh();
    EXPECT_TRUE (names (bar->files).contains ("packs.xml"));
    EXPECT_EQ (bar->nameButton.getProperties()["morlixSelector"].toString(), "MOOG");
    EXPECT_EQ (bar->saveButton.getTooltip(), "Save it");
}

TEST_F (EnginePresetBarTest, StepsAndNames)
{
    folder.getChildFile ("B.XML").deleteFile();
    folder.getChildFile ("c.xml").replaceWithText ("<x/>");
    bar->refresh();
    ASSERT_EQ (names (bar->files), juce::StringArray ({ "a.xml", "c.xml", "Lead.xml" }));
    bar->stepPrevious();   // none: the last
    EXPECT_EQ (loaded.joinIntoString (","), "Lead.xml");
    bar->stepNext();       // the last: wraps to the first
    EXPECT_EQ (bar->currentIndex, 0);
    bar->stepPrevious();   // the first: the last
    EXPECT_EQ (bar->currentIndex, 2);
    bar->setCurrentName ({});
    bar->stepNext();       // none: the first
    EXPECT_EQ (loaded.joinIntoString (","), "Lead.xml,a.xml,Lead.xml,a.xml");
    EXPECT_EQ (bar->nameButton.getButtonText(), "a");

    bar->setCurrentName ("lead");
    EXPECT_EQ (bar->currentIndex, 2);
    EXPECT_EQ (bar->nameButton.getButtonText(), "lead");
    bar->setCurrentName ("");
    EXPECT_EQ (bar->currentIndex, -1);
    EXPECT_EQ (bar->nameButton.getButtonText(), MoogEnginePresetBar::noPresetText());
}

TEST_F (EnginePresetBarTest, SaveProposesAndSelectsTheSavedFile)
{
    guitest::FakeDialogs dialogs;
    dialogs.name = "Bass";
    bar->openSaveDialog();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().text, "New Synth");   // nothing current: the default name
    EXPECT_EQ (saved.joinIntoString (","), "Bass");
    EXPECT_EQ (bar->nameButton.getButtonText(), "Bass");
    ASSERT_GE (bar->currentIndex, 0);
    EXPECT_EQ (bar->files[bar->currentIndex].getFileName(), "bass.xml");

    // A save the owner wrote no file for keeps the typed name with nothing current.
    writeOnSave = false;
    bar->saveAs ("Ghost");
    EXPECT_EQ (bar->currentName, "Ghost");
    EXPECT_EQ (bar->currentIndex, -1);
}

TEST_F (EnginePresetBarTest, ListMenuNewLoadAndDelete)
{
    auto items = menu (0);
    ASSERT_GE (items.size(), 4u);
    EXPECT_EQ (items[0].text, "New");
    EXPECT_EQ (items[0].id, 1000001);
    EXPECT_EQ (items.back().text, "Delete current");
    EXPECT_FALSE (items.back().enabled);

    menu (1);   // the first file
    EXPECT_EQ (bar->currentName, "a");
    items = menu (1000000);
    EXPECT_TRUE (items.back().enabled);
    EXPECT_FALSE (folder.getChildFile ("a.xml").exists());
    EXPECT_EQ (bar->currentIndex, -1);
    EXPECT_EQ (bar->nameButton.getButtonText(), MoogEnginePresetBar::noPresetText());
    EXPECT_FALSE (names (bar->files).contains ("a.xml"));
    EXPECT_EQ (renamed.joinIntoString (","), "");   // the owner hears the name went

    menu (1000001);
    EXPECT_EQ (news, 1);

    // An empty folder: a message naming the folder, no menu.
    guitest::FakeDialogs dialogs;
    bar->setPresetDir (root.getChildFile ("empty"));
    bar->showPresetList();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "No Presets");
    EXPECT_EQ (dialogs.asked.back().text, "No saved synth presets in:\n" + root.getChildFile ("empty").getFullPathName());
}

TEST_F (EnginePresetBarTest, ExplorerChipsLoadsRenamesAndRemovals)
{
    // A fake explorer: records what the bar offers when it opens.
    juce::StringArray offered;
    bar->explorerFactory = [&] (MoogEnginePresetBar& b)
    {
        offered = names (b.explorerFiles());
        return std::unique_ptr<PresetExplorer>();
    };
    EXPECT_TRUE (bar->explorerMode());
    const auto other = root.getChildFile ("other");
    other.createDirectory();
    other.getChildFile ("Pluck.xml").replaceWithText ("<x/>");
    folder.getChildFile ("B.XML").deleteFile();
    bar->chips = { { "FIRST", other }, { "SECOND", folder } };
    bar->showPresetList();
    EXPECT_EQ (bar->selectedChip, 2);   // the chip whose folder is the bar's
    EXPECT_EQ (offered, juce::StringArray ({ "a.xml", "Lead.xml" }));
    bar->chips[1].folder = root.getChildFile ("elsewhere");
    bar->showPresetList();
    EXPECT_EQ (bar->selectedChip, 1);   // no match: the first model chip
    bar->selectedChip = 0;              // "ALL": every chip's folder in chip order
    EXPECT_EQ (names (bar->explorerFiles()), juce::StringArray ({ "Pluck.xml" }));

    // Another model's preset goes to onLoad and leaves the bar's name.
    bar->setCurrentName ("Lead");
    bar->explorerLoad (other.getChildFile ("Pluck.xml"));
    EXPECT_EQ (loaded.joinIntoString (","), "Pluck.xml");
    EXPECT_EQ (bar->currentName, "Lead");

    // The preset in use renamed, then removed.
    const auto lead = folder.getChildFile ("Lead.xml"), solo = folder.getChildFile ("Solo.xml");
    ASSERT_TRUE (lead.moveFileTo (solo));
    bar->explorerRenamed (lead, solo);
    EXPECT_EQ (bar->nameButton.getButtonText(), "Solo");
    ASSERT_TRUE (solo.deleteFile());
    bar->explorerRenamed (solo, {});
    EXPECT_EQ (bar->nameButton.getButtonText(), MoogEnginePresetBar::noPresetText());
    EXPECT_EQ (renamed, juce::StringArray ({ "Solo", "" }));
    // Another preset's rename only re-lists.
    ASSERT_TRUE (folder.getChildFile ("a.xml").moveFileTo (folder.getChildFile ("z.xml")));
    bar->explorerRenamed (folder.getChildFile ("a.xml"), folder.getChildFile ("z.xml"));
    EXPECT_EQ (renamed.size(), 2);
    EXPECT_TRUE (names (bar->files).contains ("z.xml"));
}

TEST_F (EnginePresetBarTest, Layout)
{
    // 30 high: buttons of 28; save 22 x 22 at the right, previous at the left, next before save.
    EXPECT_EQ (bar->saveButton.getBounds(), juce::Rectangle<int> (373, 4, 22, 22));
    EXPECT_EQ (bar->prevButton.getBounds(), juce::Rectangle<int> (2, 1, 28, 28));
    EXPECT_EQ (bar->nextButton.getBounds(), juce::Rectangle<int> (334, 1, 28, 28));
    EXPECT_EQ (bar->nameButton.getBounds(), juce::Rectangle<int> (38, 1, 288, 28));
}

TEST (EnginePresetBarInEditor, SavesAndLoadsTheEditedLayerWhileAudioRuns)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    auto& p = h.processor;
    SoundEngines engines (p);
    EditingSide editing (p);
    auto* bar = dynamic_cast<MoogEnginePresetBar*> (h.find ("synthPresetBar"));
    if (bar == nullptr)
    {
        h.editor->switchTab (1);
        bar = dynamic_cast<MoogEnginePresetBar*> (h.find ("synthPresetBar"));
    }
    ASSERT_NE (bar, nullptr);
    engines.synthLayers[0].params.filterCutoff = 0.3f;
    bar->saveAs ("Warm Pad");
    EXPECT_EQ (editing.engineName[0], "Warm Pad");
    ASSERT_GE (bar->currentIndex, 0);

    engines.synthLayers[0].params.filterCutoff = 0.9f;
    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.clear();
            audioProcessor (p).processBlock (buffer, midi);
        }
    });
    bar->setCurrentName ({});
    bar->loadIndex (bar->list.indexOfName ("Warm Pad"));
    stop = true;
    audio.join();
    EXPECT_NEAR (engines.synthLayers[0].params.filterCutoff.load(), 0.3f, 1e-6);
    EXPECT_EQ (bar->nameButton.getButtonText(), "Warm Pad");
    h.editor->refreshAllFromState (true);
    EXPECT_EQ (bar->currentName, "Warm Pad");

    // "New" (the sound explorer's, which the editor installs on this bar) leaves the sound and
    // clears the layer's preset name.
    EXPECT_TRUE (bar->explorerMode());
    bar->startNew();
    EXPECT_TRUE (editing.engineName[0].isEmpty());
    EXPECT_NEAR (engines.synthLayers[0].params.filterCutoff.load(), 0.3f, 1e-6);
    EXPECT_EQ (bar->nameButton.getButtonText(), MoogEnginePresetBar::noPresetText());
}
struct FakeExplorer : PresetExplorer
{
    explicit FakeExplorer (int& count) : rereads (count) {}
    void relire() override { ++rereads; }
    int& rereads;
};

TEST_F (EnginePresetBarTest, ChipRowChoosesTheModelAndRereads)
{
    int rereads = 0;
    bar->chips = { { "FIRST", root.getChildFile ("other") }, { "SECOND MODEL", folder } };
    bar->selectedChip = 2;
    MoogEnginePresetBar::ExplorePuces row (*bar, std::make_unique<FakeExplorer> (rereads));
    guitest::TestWindow window (row, 340, 534);
    row.setBounds (0, 0, 340, 534);
    ASSERT_EQ (row.chipButtons.size(), 3);
    EXPECT_EQ (row.chipButtons[0]->getButtonText(), "ALL");
    EXPECT_EQ (row.chipButtons[0]->getTooltip(), "The presets of every model");
    EXPECT_EQ (row.chipButtons[2]->getTooltip(), "The presets of the SECOND MODEL model");
    EXPECT_TRUE (row.chipButtons[2]->getToggleState());
    EXPECT_EQ (row.chipButtons[0]->getBounds().getPosition(), juce::Point<int> (8, 6));
    EXPECT_EQ (row.chipButtons[0]->getHeight(), 22);
    EXPECT_EQ (row.chipButtons[1]->getX(), row.chipButtons[0]->getRight() + 4);
    EXPECT_EQ (row.explorer->getBounds(), juce::Rectangle<int> (0, 34, 340, 500));

    ASSERT_TRUE (guitest::click (*row.chipButtons[0]));
    EXPECT_EQ (bar->selectedChip, 0);
    EXPECT_EQ (rereads, 1);
    EXPECT_FALSE (row.chipButtons[2]->getToggleState());
}
} // namespace
