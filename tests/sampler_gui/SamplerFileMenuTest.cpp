// The SAMPLER page's FILE menu in the editor's real window: its items, the first-start hint that
// names it, New SF2 then Save SF2, New Instrument's fields, Import WAV of one and several
// recordings with the undo snapshot kept only when zones were added, the question a recording of
// two notes asks, refused AKP and SFZ imports,
// a save that cannot write, a bank that does not read, a load stopped half-way, and merges through
// the destination panel.
#include "instrument/SamplerSide.h"
#include "core/settings/PluginSettings.h"
#include "support/EditorHarness.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include "engines/sampler/SF2Parser.h"
#include "ui/kit/MenuSeam.h"
#include "ui/sampler/SamplerEditor.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Gives each test a new editor with its SAMPLER page, an emptied scratch folder and the path of an
// installed SoundFont. Loads, saves, merges and WAV imports go on after their call returns, so a
// test starts one, waits in settle(), and only then reads the layer, the page's status or the
// questions recorded by the fake dialogs. Without a display or the SoundFont the tests are
// skipped.
struct FileMenu : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        tim = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        if (! tim.existsAsFile())
            GTEST_SKIP() << "timgm6mb-soundfont missing";
        h = std::make_unique<guitest::EditorHarness>();
        page = guitest::child<SamplerEditor> (*h->editor, "samplerPage");
        ASSERT_NE (page, nullptr);
        folder = testsupport::testHome().getChildFile ("filemenu");
        // The folder has the same path in every test, so files left by an earlier one would
        // satisfy the existence and file count checks.
        folder.deleteRecursively();
        folder.createDirectory();
    }

    SamplerEngine& layer() { return SamplerSide (h->processor).samplerLayers[0]; }
    SamplerFileMenu& files() { return page->files(); }
    // False when the work is still going on at the time limit, so callers wrap it in ASSERT_TRUE
    // before reading results.
    bool settle() { return guitest::runUntil ([this] { return ! files().busy(); }, 20000); }
    int undoCount() { return page->commands.history().undoCount (0); }

    // The file may not exist on this machine; callers check existsAsFile() and skip.
    juce::File lmms (const char* name) { return testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/instruments/") + name).toRawUTF8()); }

    // Declared before the harness, so it is constructed first and destroyed only after the editor
    // is gone.
    guitest::FakeDialogs dialogs;
    juce::File tim, folder;
    std::unique_ptr<guitest::EditorHarness> h;
    SamplerEditor* page = nullptr;
};
} // namespace

TEST_F (FileMenu, ItemsRunTheirCommandsThroughTheButton)
{
    ASSERT_TRUE (page->fileButton.isEnabled());
    juce::PopupMenu shown;
    std::function<void (int)> done;
    // The interceptor receives the menu and its result callback, which lets the test read the
    // items first and choose one later by calling done.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> d) { shown = m; done = std::move (d); });
    guitest::click (page->fileButton);
    // Removed right after the click, because the lambda refers to locals of this test.
    MenuSeam::intercepter ({});
    const auto items = guitest::items (shown);
    juce::StringArray texts;
    for (const auto& i : items)
        if (i.id != 0)
            texts.add (juce::String (i.id) + " " + i.text);
    // The ids are not positions: Load SF2 comes first with id 8. Both the order and the numbers
    // are checked, since a command is run by its id.
    EXPECT_EQ (texts.joinIntoString ("|"), "8 Load SF2...|1 New SF2|2 New Instrument|3 Save SF2...|4 Import WAV...|5 Import AKP...|"
                                           "7 Import SFZ...|6 Merge SF2...");
    ASSERT_TRUE (done);
    // Merge SF2 shows the destination panel centred on the page.
    done (6);
    ASSERT_TRUE (guitest::runUntil ([this] { return page->panels.mergeDialog.isShowing(); }));
    EXPECT_EQ (page->panels.mergeDialog.getBounds().getCentre(), page->getLocalBounds().getCentre());
    guitest::click (page->panels.mergeDialog.cancelButton);
    EXPECT_FALSE (page->panels.mergeDialog.isVisible());
    // The panel's fields read their leading digits, limited to 0..127.
    struct Case { const char* text; int value; };
    // "300" is limited to 127, "12x" stops at the x and gives 12, and "x12" has no leading digit
    // and gives 0.
    for (auto c : { Case { "300", 127 }, Case { "", 0 }, Case { "12x", 12 }, Case { "x12", 0 }, Case { "007", 7 } })
        EXPECT_EQ (MergeSF2Dialog::fieldValue (c.text), c.value) << c.text;
}

TEST_F (FileMenu, TheFirstStartHintNamesTheButtonAndTheItemThatLoadABank)
{
    // "... click FILE > Load SF2...": the button the page shows and the menu item that loads.
    const auto hint = h->editor->getStatusLine().getText();
    ASSERT_TRUE (hint.contains ("click ") && hint.contains (" > ")) << hint;
    // Cut from the last "click " to the first " > ": "... click FILE > Load SF2..." gives the
    // button "FILE" and the item "Load SF2...".
    const auto button = hint.fromLastOccurrenceOf ("click ", false, false).upToFirstOccurrenceOf (" > ", false, false);
    const auto item = hint.fromFirstOccurrenceOf (" > ", false, false);
    EXPECT_TRUE (page->fileButton.isShowing());
    // Only the button text up to its first space is compared, so whatever follows the name does
    // not matter.
    EXPECT_EQ (page->fileButton.getButtonText().upToFirstOccurrenceOf (" ", false, false), button) << hint;
    juce::PopupMenu shown;
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)>) { shown = m; });
    guitest::click (page->fileButton);
    MenuSeam::intercepter ({});
    // Stays 0 when no item has exactly the hint's text, and the check at the end then fails.
    int id = 0;
    for (const auto& i : guitest::items (shown))
        if (i.text == item)
            id = i.id;
    EXPECT_EQ (id, (int) SamplerFileMenu::loadSf2) << hint;
}

TEST_F (FileMenu, NewBankThenSaveWritesOneNewPreset)
{
    // A full bank is loaded first, so the empty layer further down proves that New SF2 erased it.
    juce::String error;
    ASSERT_TRUE (layer().loadSF2 (tim, error)) << error;
    // The fake dialogs answer the question within the call, so the layer can be read without
    // settle().
    files().askNewBank();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "New SF2");
    EXPECT_EQ (dialogs.lastOkText, "Erase");
    EXPECT_TRUE (layer().parser.presets.empty());
    EXPECT_TRUE (layer().sf2.isEmpty());

    dialogs.file = folder.getChildFile ("fresh.wav");   // the extension becomes .sf2
    files().chooseAndSave();
    ASSERT_TRUE (settle());
    // A bank without a file proposes the product's documents folder.
    EXPECT_EQ (dialogs.lastStart.getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Tactivane"));
    const auto written = folder.getChildFile ("fresh.sf2");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (dialogs.asked.back().title, "Saved");
    EXPECT_EQ (layer().sf2, written.getFullPathName());
    // A separate parser reads the file again, so the check covers what is on disk and not the
    // layer's memory.
    SF2Parser back;
    ASSERT_TRUE (back.load (written)) << back.error;
    // One preset record and the terminal one; a preset without zones plays nothing, so the
    // reader lists none.
    ASSERT_EQ (back.presetHeaders.size(), 2u);
    EXPECT_STREQ (back.presetHeaders[0].name, "New Preset");
    EXPECT_EQ (back.presetHeaders[0].bank, 0);
    EXPECT_EQ (back.presetHeaders[0].preset, 0);
    // The next save proposes the saved bank's own folder and name.
    dialogs.answer = false;
    files().chooseAndSave();
    EXPECT_EQ (dialogs.lastStart, written);
}

TEST_F (FileMenu, NewInstrumentReadsItsFieldsAsTyped)
{
    juce::String error;
    ASSERT_TRUE (layer().loadSF2 (tim, error)) << error;
    const auto before = layer().parser.presets.size();
    int added = -1;
    // Records the index the page announces, to be compared with the one createInstrument()
    // returns.
    page->onPresetAdded = [&added] (int i) { added = i; };
    struct Case { const char* name; const char* bank; const char* program; const char* wantName; int bank_, program_; };
    // A blank name becomes "New Instrument" and other names are trimmed. The numbers follow the
    // leading digits rule: "abc", "-5" and "" give 0, "12x" gives 12 and "200" is limited to 127.
    const Case cases[] = { { "   ", "abc", "200", "New Instrument", 0, 127 },
                           { "  Pads ", "-5", "12x", "Pads", 0, 12 },
                           { "Keys", "", "7", "Keys", 0, 7 } };
    for (const auto& c : cases)
    {
        const int index = files().createInstrument (c.name, c.bank, c.program);
        EXPECT_EQ (index, added);
        ASSERT_EQ (index, (int) layer().parser.presets.size() - 1);
        const auto& p = layer().parser.presets[(size_t) index];
        EXPECT_EQ (p.name, c.wantName);
        EXPECT_EQ (p.bank, c.bank_) << c.bank;
        EXPECT_EQ (p.program, c.program_) << c.program;
        // The new preset is selected at once, and it has no zones: those of the preset selected
        // before must not stay in the layer.
        EXPECT_EQ (layer().preset, index);
        EXPECT_TRUE (layer().layerZones.empty());
    }
    EXPECT_EQ (layer().parser.presets.size(), before + 3);
}

TEST_F (FileMenu, ImportWavKeepsAnUndoSnapshotOnlyWhenZonesWereAdded)
{
    const auto one = lmms ("cello01.ogg"), two = lmms ("church_organ01.ogg"), three = lmms ("e_organ01.ogg");
    if (! one.existsAsFile() || ! two.existsAsFile() || ! three.existsAsFile())
        GTEST_SKIP() << "lmms-common missing";
    // One file: one full-range zone.
    files().importAudioFiles ({ one });
    ASSERT_TRUE (settle());
    ASSERT_EQ (layer().layerZones.size(), 1u);
    EXPECT_EQ (layer().layerZones[0].keyLo, 0);
    EXPECT_EQ (layer().layerZones[0].keyHi, 127);
    EXPECT_EQ (undoCount(), 1);
    // Several: spread over the keyboard, one snapshot for the whole import.
    files().importAudioFiles ({ two, three });
    ASSERT_TRUE (settle());
    EXPECT_EQ (layer().layerZones.size(), 3u);
    EXPECT_EQ (undoCount(), 2);
    // A file that does not read adds nothing, keeps no snapshot and is named.
    const auto junk = folder.getChildFile ("junk.wav");
    ASSERT_TRUE (junk.replaceWithText ("not audio"));
    files().importAudioFiles ({ junk });
    ASSERT_TRUE (settle());
    EXPECT_EQ (layer().layerZones.size(), 3u);
    EXPECT_EQ (undoCount(), 2);
    EXPECT_TRUE (page->getStatus().contains ("junk.wav")) << page->getStatus();
    // Undo goes back to the single zone.
    page->commands.undo();
    EXPECT_EQ (layer().layerZones.size(), 1u);
}

TEST_F (FileMenu, ImportWavOpensWhereTheLastImportCameFrom)
{
    // The folder is kept in the settings, so a value from an earlier run must be cleared for the
    // first step to open Documents.
    PluginSettings::setValeur ("lastFolder_importAudio", {});
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto takes = folder.getChildFile ("Takes");
    takes.createDirectory();
    // A real recording, so that the first import has something it can read.
    testsupport::writeSineWav (takes.getChildFile ("a.wav"), 440.0, 44100);
    struct Step { juce::File answer; juce::File opensIn; };
    // The first import opens Documents; a cancelled one remembers nothing.
    for (const auto& step : { Step { takes.getChildFile ("a.wav"), documents }, Step { {}, takes }, Step { {}, takes } })
    {
        // An empty file in the table means that the user cancels.
        dialogs.answer = step.answer != juce::File();
        dialogs.file = step.answer;
        files().run (4);   // Import WAV...
        ASSERT_TRUE (settle());
        EXPECT_EQ (dialogs.lastStart, step.opensIn);
    }
    EXPECT_EQ (PluginSettings::getLastFolder ("importAudio"), takes) << "kept between runs";
}

TEST_F (FileMenu, ImportingARecordingOfTwoNotesAsksWhichNoteItIs)
{
    const auto doubleStop = lmms ("violin_double_stop01.ogg"), single = lmms ("trumpet01.ogg");
    if (! doubleStop.existsAsFile() || ! single.existsAsFile())
        GTEST_SKIP() << "lmms-common missing";
    // The single note goes first: it shows that no question is asked, and its zone makes the
    // double stop's zone number 1 below.
    files().importAudioFiles ({ single });
    ASSERT_TRUE (settle());
    EXPECT_TRUE (dialogs.asked.empty()) << "a recording of one note asks nothing";

    files().importAudioFiles ({ doubleStop });
    ASSERT_TRUE (settle());
    // The question may come after the import itself is no longer busy, so it has its own wait.
    ASSERT_TRUE (guitest::runUntil ([this] { return ! dialogs.asked.empty(); }, 5000));
    const auto& q = dialogs.asked.back();
    EXPECT_EQ (q.title, "Which note?");
    for (const char* text : { "violin_double_stop01.ogg", "D4", "B4", "which note" })
    {
        EXPECT_TRUE (q.text.contains (text)) << q.text;
        EXPECT_TRUE (page->getStatus().contains (text)) << page->getStatus();
    }
    // The first choice (the note it was rooted at) keeps the zone's root.
    ASSERT_EQ (layer().layerZones.size(), 2u);
    // With C4 as key 60, D4 is key 62; the other note offered, B4, would be 71.
    EXPECT_EQ (layer().layerZones[1].rootKey, 62);
}

TEST_F (FileMenu, ARefusedInstrumentImportLeavesUndoAndLayerAsTheyWere)
{
    juce::String error;
    ASSERT_TRUE (layer().loadSF2 (tim, error)) << error;
    // The bank was loaded straight into the layer, past the page, so the page has to read it again
    // before its commands are used.
    page->refreshFromEngine();
    // Gives the undo list an entry to start from, so both a lost and an added step would change
    // the count.
    page->commands.pushUndo();
    const auto zones = layer().layerZones.size();
    const auto samples = layer().layerSamples.size();
    const int undo = undoCount();
    const auto akp = folder.getChildFile ("broken.akp"), sfz = folder.getChildFile ("broken.sfz");
    ASSERT_TRUE (akp.replaceWithText ("RIFF...."));
    // The text names a sample file that does not exist in the folder.
    ASSERT_TRUE (sfz.replaceWithText ("<region> sample=missing.wav\n"));
    for (auto [file, isAkp] : { std::pair { akp, true }, { sfz, false } })
    {
        // The result comes back from the call itself, so no settle() is needed here.
        EXPECT_FALSE (files().importInstrument (file, isAkp)) << file.getFileName();
        EXPECT_EQ (undoCount(), undo);
        EXPECT_EQ (layer().layerZones.size(), zones);
        EXPECT_EQ (layer().layerSamples.size(), samples);
        EXPECT_EQ (layer().sf2, tim.getFullPathName());
        EXPECT_TRUE (page->getStatus().contains (file.getFileName())) << page->getStatus();
    }
}

TEST_F (FileMenu, ASaveThatCannotWriteLeavesTheOldFileWholeAndReports)
{
    juce::String error;
    ASSERT_TRUE (layer().loadSF2 (tim, error)) << error;
    const auto locked = folder.getChildFile ("locked");
    ASSERT_TRUE (locked.createDirectory());
    const auto old = locked.getChildFile ("old.sf2");
    ASSERT_TRUE (old.replaceWithText ("the old bank"));
    // The folder refuses new files: read-only for a user, immutable for root (who ignores modes).
    const bool root = geteuid() == 0;
    // Returns whether the lock took effect; where it did not, the test is skipped, as the save
    // would simply succeed. Only the folder is locked, not the old file in it.
    auto lock = [&] (bool on)
    {
        if (root)
        {
            juce::ChildProcess p;
            return p.start (juce::StringArray { "chattr", on ? "+i" : "-i", locked.getFullPathName() }) && p.waitForProcessToFinish (5000)
                   && p.getExitCode() == 0;
        }
        return locked.setReadOnly (on, false);
    };
    if (! lock (true))
        GTEST_SKIP() << "cannot make a folder read-only here";
    dialogs.file = old;
    files().chooseAndSave();
    const bool settled = settle();
    // Unlocked before the assertion: a failing ASSERT leaves the test at once, and a folder still
    // locked could not be emptied by the next SetUp().
    lock (false);
    ASSERT_TRUE (settled);
    EXPECT_EQ (old.loadFileAsString(), "the old bank");
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Error");
    EXPECT_TRUE (dialogs.asked.back().text.startsWith ("Could not write SF2 file.\n")) << dialogs.asked.back().text;
    // Longer than the fixed first line, so a reason follows it.
    EXPECT_GT (dialogs.asked.back().text.length(), juce::String ("Could not write SF2 file.\n").length());
    // The layer keeps the path of the bank it was loaded from; the failed target must not become
    // its file.
    EXPECT_EQ (layer().sf2, tim.getFullPathName());
    // Only old.sf2 is there, so no partly written file was left beside it.
    EXPECT_EQ (locked.findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (FileMenu, LoadOnAWorkerABadBankNamedAndACancelledLoadChangesNothing)
{
    // Stopped half-way: nothing reaches the layer.
    files().load (tim);
    // Already busy when load() returns: the reading goes on after the call, which leaves time to
    // cancel it.
    EXPECT_TRUE (files().busy());
    EXPECT_TRUE (files().progressText().startsWith ("Loading")) << files().progressText();
    files().cancel();
    // Events keep running for a while, so that a result arriving late from the cancelled load
    // would show up in the layer.
    guitest::runFor (300);
    EXPECT_FALSE (files().busy());
    EXPECT_TRUE (layer().parser.presets.empty());
    EXPECT_TRUE (layer().sf2.isEmpty());

    // A file that is no bank: named with the reason, the layer as it was.
    const auto bad = folder.getChildFile ("bad.sf2");
    ASSERT_TRUE (bad.replaceWithText ("hello"));
    files().load (bad);
    ASSERT_TRUE (settle());
    EXPECT_TRUE (page->getStatus().contains ("bad.sf2")) << page->getStatus();
    EXPECT_TRUE (page->getStatus().contains (SF2Parser::errNotRiff)) << page->getStatus();
    EXPECT_TRUE (layer().parser.presets.empty());

    // A good one: installed with its first preset, the editor told the bank changed.
    int changed = 0;
    page->onBankChanged = [&changed] (int) { ++changed; };
    files().load (tim);
    ASSERT_TRUE (settle());
    EXPECT_EQ (changed, 1);
    EXPECT_EQ (layer().sf2, tim.getFullPathName());
    EXPECT_EQ (layer().preset, 0);
    EXPECT_FALSE (layer().layerZones.empty());
    EXPECT_FALSE (layer().layerSamples.empty());
}

TEST_F (FileMenu, MergeThroughThePanelAddsPresetsAndNamesABadBank)
{
    const auto gm = testsupport::systemFile ("/usr/share/sounds/sf2/sf_GMbank.sf2");
    if (! gm.existsAsFile()) GTEST_SKIP() << "csound-soundfont missing";
    juce::String error;
    ASSERT_TRUE (layer().loadSF2 (tim, error)) << error;
    // A preset other than the first, so a merge that reset the selection would be noticed at the
    // end.
    layer().selectPreset (2);
    const auto before = layer().parser.presets.size();
    const auto zones = layer().layerZones.size();
    int added = -1;
    page->onPresetAdded = [&added] (int i) { added = i; };

    page->panels.showMergeDialog();
    // Out of range and empty on purpose: by the panel's field rule they become bank 127 and
    // program 0, the numbers the first merged preset must carry.
    page->panels.mergeDialog.bankEditor.setText ("300");
    page->panels.mergeDialog.programEditor.setText ("");
    dialogs.file = gm;
    guitest::click (page->panels.mergeDialog.importButton);
    EXPECT_FALSE (page->panels.mergeDialog.isVisible());
    ASSERT_TRUE (settle());
    // The source bank is parsed on its own to learn how many presets the merge has to add.
    SF2Parser source;
    ASSERT_TRUE (source.load (gm));
    ASSERT_EQ (layer().parser.presets.size(), before + source.presets.size());
    // The index announced is that of the last preset added, not the first.
    EXPECT_EQ (added, (int) layer().parser.presets.size() - 1);
    EXPECT_EQ (layer().parser.presets[before].bank, 127);
    EXPECT_EQ (layer().parser.presets[before].program, 0);
    // Merged presets go on from the typed program: the first takes 0, the second 1.
    EXPECT_EQ (layer().parser.presets[before + 1].program, 1);
    EXPECT_EQ (layer().preset, 2);
    EXPECT_EQ (layer().layerZones.size(), zones);

    const auto bad = folder.getChildFile ("bad.sf2");
    // It begins with RIFF like a real bank, but what follows is no SoundFont, so the refusal must
    // come from further into the file than the first four letters.
    ASSERT_TRUE (bad.replaceWithText ("RIFF0000junk"));
    files().merge (bad, 0, 0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (dialogs.asked.back().title, "Merge failed");
    // The failed merge added no presets, so the count is still that of the good one.
    EXPECT_EQ (layer().parser.presets.size(), before + source.presets.size());
}
