// "Import audio as wavetable..." on the SYNTH page over a real recording (lmms-common's
// flute01.ogg): the table lands in the chosen oscillator under the first free name, imports
// queued together never share a name, a failure says why without "Importing..." staying, and a
// page closed mid-import still gets its file written and hears nothing.
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "engines/synth/TableJobs.h"
#include "engines/synth/TablesMaison.h"
#include "ui/kit/MenuSeam.h"
#include "ui/synth/SynthEditor.h"

namespace
{
const juce::File flute ("/usr/share/lmms/samples/instruments/flute01.ogg");

// GoogleTest builds a fresh fixture for each test, so the engine starts with no published table.
// The import folder and the job worker are shared between tests, which is why SetUp empties one
// and TearDown waits for the other.
struct TableImportTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        if (! flute.existsAsFile())
            GTEST_SKIP() << "lmms-common is not installed";
        // The expected names depend on an empty folder: a leftover flute01.wav would push the
        // first import to flute01_2.wav.
        TablesMaison::dossierImportes().deleteRecursively();
        page = std::make_unique<SynthEditor> (engine);
        window = std::make_unique<guitest::TestWindow> (*page, 1200, 700);
        page->setBounds (0, 0, 1200, 700);
    }
    // This also runs when SetUp skipped, so the window and the page may still be null here.
    void TearDown() override
    {
        // The interceptor is global; an empty function removes it so that one test's answer cannot
        // serve the next test's menus.
        MenuSeam::intercepter ({});
        // The window was built on a reference to the page, so it has to go first.
        window = nullptr;
        page = nullptr;
        // A job still running would otherwise write into the folder while the next test's SetUp
        // empties it.
        TableJobs::shared().waitUntilIdle (60000);
        guitest::runFor (50);
    }
    // A property that was never set reads as false. The page must exist when this is called.
    bool busy() const { return (bool) page->getProperties()["occupe"]; }

    // Declared before the page, which is built on it, so it is destroyed after the page.
    MoogEngine engine;
    std::unique_ptr<SynthEditor> page;
    std::unique_ptr<guitest::TestWindow> window;
};

TEST_F (TableImportTest, ImportsThroughTheBrowserIntoTheChosenOscillator)
{
    guitest::FakeDialogs dialogs;
    dialogs.file = flute;
    // The browser of oscillator 2, answered with "Import audio as wavetable...".
    MenuSeam::intercepter ([] (const juce::PopupMenu&, std::function<void (int)> done) { done (WavetableControls::importAudioId); });
    ASSERT_TRUE (guitest::click (page->tables.loadWt2Button));
    // Seeing the import begin first matters: waiting only for "not busy" could pass before
    // anything had started.
    ASSERT_TRUE (guitest::runUntil ([&] { return page->tables.wt2NameLabel.getText().startsWith ("Importing"); }, 10000));
    EXPECT_TRUE (busy());
    ASSERT_TRUE (guitest::runUntil ([&] { return ! busy(); }, 60000));

    const auto written = TablesMaison::dossierImportes().getChildFile ("flute01.wav");
    EXPECT_TRUE (written.existsAsFile());
    const auto* table = engine.params.wavetable2.latestPublished();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->path, written.getFullPathName());
    EXPECT_EQ (page->tables.wt2NameLabel.getText(), "flute01  -  " + juce::String (table->numFrames) + " frames");
    EXPECT_GE (table->numFrames, 2);
    // Landing a table also selects waveform 5 on that oscillator and turns the oscillator on.
    EXPECT_EQ (engine.params.osc2Waveform.load(), 5);
    EXPECT_TRUE (engine.params.osc2Enabled.load());
    // Cursor 1 belongs to oscillator 2 and indexes tableFiles, so the list must already hold the
    // new file.
    EXPECT_EQ (page->tables.tableFiles[page->tables.tableCursor[1]], written);
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), nullptr);

    // A second import takes the next free name.
    page->tables.startImport (0, flute);
    ASSERT_TRUE (guitest::runUntil ([&] { return ! busy(); }, 60000));
    EXPECT_TRUE (TablesMaison::dossierImportes().getChildFile ("flute01_2.wav").existsAsFile());
    EXPECT_TRUE (page->tables.wt1NameLabel.getText().startsWith ("flute01_2  -  ")) << page->tables.wt1NameLabel.getText();
}

TEST_F (TableImportTest, ImportsQueuedTogetherNeverShareAName)
{
    for (int i = 0; i < 3; ++i)
        page->tables.startImport (i % 2, flute);
    ASSERT_TRUE (guitest::runUntil ([&] { return ! busy(); }, 120000));
    juce::StringArray names;
    for (const auto& f : TablesMaison::dossierImportes().findChildFiles (juce::File::findFiles, false))
        names.add (f.getFileName());
    // Folder order is unspecified, hence the sort. A dot sorts before an underscore, which puts
    // flute01.wav first.
    names.sort (true);
    EXPECT_EQ (names, juce::StringArray ({ "flute01.wav", "flute01_2.wav", "flute01_3.wav" }));
}

TEST_F (TableImportTest, AFailureSaysWhyAndKeepsTheTable)
{
    std::vector<float> frames (2048 * 2, 0.25f);
    auto keep = std::make_unique<Wavetable>();
    keep->loadFromFrames (frames, 2);
    engine.setWavetable (std::move (keep), 0);
    // Kept to compare addresses later: the same pointer means that no other table was published.
    const auto* before = engine.params.wavetable1.latestPublished();

    // Digital silence: the conversion refuses it, no file is written.
    const auto silent = juce::File::createTempFile (".wav");
    {
        juce::WavAudioFormat wav;
        // The writer owns the stream, and its destruction at the end of this block completes the
        // file before the import reads it.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (silent), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> zeros (1, 44100);
        zeros.clear();
        writer->writeFromAudioSampleBuffer (zeros, 0, zeros.getNumSamples());
    }
    page->tables.startImport (0, silent);
    ASSERT_TRUE (guitest::runUntil ([&] { return ! busy(); }, 60000));
    EXPECT_EQ (page->tables.wt1NameLabel.getText(), "Import failed: The file is silent.");
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), before);
    EXPECT_FALSE (TablesMaison::dossierImportes().getChildFile (silent.getFileNameWithoutExtension() + ".wav").exists());
    silent.deleteFile();

    // A table that cannot be read, chosen with "Load file...", on either oscillator.
    const auto bad = juce::File::createTempFile (".wav");
    bad.replaceWithText ("not audio");
    guitest::FakeDialogs dialogs;
    dialogs.file = bad;
    for (int osc : { 0, 1 })
    {
        // The text is read straight after this call, with no wait, so the error must be shown
        // before it returns.
        page->tables.browserChosen (osc, WavetableControls::loadFileId);
        const auto text = page->tables.wavetableText (osc);
        EXPECT_TRUE (text.startsWith ("Erreur: " + bad.getFileName())) << text;
    }
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), before);
    EXPECT_EQ (engine.params.wavetable2.latestPublished(), nullptr);
    bad.deleteFile();
}

TEST_F (TableImportTest, ClosingThePageMidImportStillWritesTheFile)
{
    page->tables.startImport (0, flute);
    window = nullptr;
    page = nullptr;
    // Idle means only that the worker has finished; the result still needs the message loop, which
    // runs next.
    ASSERT_TRUE (TableJobs::shared().waitUntilIdle (60000));
    guitest::runFor (100);   // the result arrives for a page that is gone, and is dropped
    EXPECT_TRUE (TablesMaison::dossierImportes().getChildFile ("flute01.wav").existsAsFile());
    EXPECT_EQ (engine.params.wavetable1.latestPublished(), nullptr);
}
} // namespace
