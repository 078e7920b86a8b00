// The tables tree as the SYNTH page lists it and steps through it: natural order, the "<" and
// ">" wrap, the browser's submenus, a load and a failed load shown in the oscillator's label.
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "engines/synth/TableCatalogue.h"
#include "engines/synth/TableJobs.h"
#include "engines/synth/TablesMaison.h"
#include "ui/synth/SynthEditor.h"

namespace
{
// Writes a mono table of the given number of frames, each one sine cycle over 2048 samples: 4
// frames make 8192 samples. The frame count is what the labels are checked against. A failed
// assertion in here leaves only this helper, not the calling test.
void writeTable (const juce::File& file, int frames)
{
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> buffer (1, 2048 * frames);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, std::sin ((float) (i % 2048) * juce::MathConstants<float>::twoPi / 2048.0f));
    // A FileOutputStream appends to an existing file, so the old one has to go first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    // The writer owns the stream and completes the file when it is destroyed on return.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 48000.0, 1, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

TEST (TableCatalogue, StepsWrapAsTheButtonsDo)
{
    struct Case { int index, count; bool forward; int expected; };
    // Back from 0 of 3 wraps to 2, and forward from 2 wraps to 0. With nothing chosen (-1), both
    // directions give 0, and so does stepping back from 5, which is out of range. An empty list
    // gives -1.
    for (auto c : { Case { 0, 3, false, 2 }, Case { -1, 3, false, 0 }, Case { 2, 3, false, 1 }, Case { 5, 3, false, 0 },
                    Case { -1, 3, true, 0 }, Case { 2, 3, true, 0 }, Case { 1, 3, true, 2 }, Case { 0, 0, true, -1 } })
        EXPECT_EQ (TableCatalogue::step (c.index, c.count, c.forward), c.expected)
            << c.index << " of " << c.count << (c.forward ? " >" : " <");
}

// Each test gets the same four-file tree, listed as Basic 0, bad 1, Pad 2 at 2 and Pad 10 at 3.
// The cursors and menu ids expected below follow from those positions.
struct TableStepTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        root = TablesMaison::racine();
        root.deleteRecursively();
        writeTable (root.getChildFile ("Pads/Pad 10.wav"), 2);
        writeTable (root.getChildFile ("Pads/Pad 2.wav"), 4);
        writeTable (root.getChildFile ("Basic.wav"), 1);
        root.getChildFile ("Broken").createDirectory();
        // Listed like the others, as its content only matters once it is loaded.
        root.getChildFile ("Broken/bad.wav").replaceWithText ("not a wave file at all");
        page = std::make_unique<SynthEditor> (engine);
        window = std::make_unique<guitest::TestWindow> (*page, 1200, 700);
        page->setBounds (0, 0, 1200, 700);
    }
    void TearDown() override
    {
        window = nullptr;
        page = nullptr;
    }

    juce::File root;
    MoogEngine engine;
    std::unique_ptr<SynthEditor> page;
    std::unique_ptr<guitest::TestWindow> window;
};

TEST_F (TableStepTest, ListsInNaturalOrderWithOneSubmenuPerFolder)
{
    juce::StringArray names;
    for (const auto& f : TableCatalogue::scan (root))
        names.add (f.getRelativePathFrom (root));
    // Natural order compares the digits as numbers, so Pad 2 comes before Pad 10; plain text order
    // would reverse them.
    EXPECT_EQ (names, juce::StringArray ({ "Basic.wav", "Broken/bad.wav", "Pads/Pad 2.wav", "Pads/Pad 10.wav" }));
    EXPECT_TRUE (TableCatalogue::scan (root.getChildFile ("missing")).isEmpty());

    page->tables.scanTables();
    // The scan's result comes back through the message loop, so the list is not filled when
    // scanTables returns.
    ASSERT_TRUE (guitest::runUntil ([&] { return page->tables.tableFiles.size() == 4; }));
    juce::StringArray shown;
    const auto menu = page->tables.browserMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        // A plain iterator stays on one level, so each submenu is walked with its own.
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                shown.add (item.text + "/" + sub.getItem().text + "=" + juce::String (sub.getItem().itemID));
        else if (! item.isSeparator)
            shown.add (item.text + "=" + juce::String (item.itemID));
    }
    // A table's id is its list position plus one, because JUCE keeps 0 for a dismissed menu.
    // Folders are shown before loose files, so Basic, at position 0, comes last but has id 1.
    juce::StringArray expected { "Broken/bad=2", "Pads/Pad 2=3", "Pads/Pad 10=4", "Basic=1" };
    expected.add (juce::String (juce::CharPointer_UTF8 ("Load file\xe2\x80\xa6=1000000")));
    expected.add (juce::String (juce::CharPointer_UTF8 ("Import audio as wavetable\xe2\x80\xa6=1000001")));
    EXPECT_EQ (shown, expected);
}

TEST_F (TableStepTest, StepsLoadEachOscillatorAndAFailureKeepsTheTable)
{
    // Starts away from 5, so that finding 5 below proves the load switched the waveform.
    engine.params.waveform = 0;
    guitest::click (page->tables.nextTable1Button);   // none -> 0: Basic, once the worker has listed the tree
    ASSERT_TRUE (guitest::runUntil ([&] { return page->tables.tableCursor[0] == 0; }));
    EXPECT_EQ (engine.params.waveform.load(), 5);
    EXPECT_TRUE (page->osc1WaveButtons[5].getToggleState());
    EXPECT_TRUE (page->tables.wt1NameLabel.getText().startsWith ("Basic  -  ")) << page->tables.wt1NameLabel.getText();

    guitest::click (page->tables.prevTable2Button);   // none -> 0 on oscillator 2 only
    // No wait is needed from here on: the list is already there, and the step loads before the
    // click returns.
    EXPECT_EQ (page->tables.tableCursor[1], 0);
    EXPECT_EQ (page->tables.tableCursor[0], 0);
    EXPECT_TRUE (engine.params.osc2Enabled.load());
    guitest::click (page->tables.prevTable2Button);   // 0 -> last
    EXPECT_EQ (page->tables.tableCursor[1], 3);
    EXPECT_TRUE (page->tables.wt2NameLabel.getText().startsWith ("Pad 10  -  2 frames")) << page->tables.wt2NameLabel.getText();

    // The damaged file: the label says why, the oscillator keeps Basic.
    const auto* before = engine.params.wavetable1.latestPublished();
    // Steps from 0 to 1, which is Broken/bad.wav.
    guitest::click (page->tables.nextTable1Button);
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), before);
    EXPECT_TRUE (page->tables.wt1NameLabel.getText().startsWith ("Erreur: bad.wav")) << page->tables.wt1NameLabel.getText();
    // Long enough for the page's poll to run and have its chance to overwrite the label.
    guitest::runFor (150);
    EXPECT_TRUE (page->tables.wt1NameLabel.getText().startsWith ("Erreur: ")) << "the poll keeps the reason on show";
    // The cursor moved on to 1 although that load failed, so this step reaches Pad 2 at 2. Had it
    // stayed at 0, the step would meet the damaged file again.
    guitest::click (page->tables.nextTable1Button);
    EXPECT_TRUE (page->tables.wt1NameLabel.getText().startsWith ("Pad 2  -  4 frames")) << page->tables.wt1NameLabel.getText();
}

TEST_F (TableStepTest, StayingStillOnAnEmptyTree)
{
    root.deleteRecursively();
    root.createDirectory();
    page->tables.tableFiles.clear();
    guitest::click (page->tables.nextTable1Button);
    guitest::click (page->tables.prevTable2Button);
    // The worker has to finish first, then the message loop delivers its listing; only after both
    // does an unmoved cursor prove anything.
    TableJobs::shared().waitUntilIdle (5000);
    guitest::runFor (100);
    EXPECT_EQ (page->tables.tableCursor[0], -1);
    EXPECT_EQ (page->tables.tableCursor[1], -1);
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), nullptr);
}
TEST_F (TableStepTest, TheListIsKeptUntilTheTreeChanges)
{
    const auto before = TableCatalogue::signature (root);
    // Two readings of an unchanged tree must agree, or the comparison after the new file would
    // prove nothing.
    EXPECT_EQ (TableCatalogue::signature (root), before);
    page->tables.scanTables();
    ASSERT_TRUE (guitest::runUntil ([&] { return page->tables.tableFiles.size() == 4; }));

    // A table added in a sub-folder changes the tree: the next scan lists it.
    juce::Thread::sleep (5);
    writeTable (root.getChildFile ("Pads/Pad 3.wav"), 1);
    EXPECT_NE (TableCatalogue::signature (root), before);
    page->tables.tableFiles.clear();
    page->tables.scanTables();
    ASSERT_TRUE (guitest::runUntil ([&] { return page->tables.tableFiles.size() == 5; }));
    // Pad 3 goes between Pad 2 at 2 and Pad 10, which moves to 4.
    EXPECT_EQ (page->tables.tableFiles[3].getFileName(), "Pad 3.wav");
}
} // namespace
