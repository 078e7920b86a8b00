// The DNA tab's folder buttons on a fixture instrument: New..., Open... and Clear..., answered by
// the test's dialogs, with the engine and the status line probed.
#include "DnaFixture.h"
#include "dna/DnaRecordings.h"
#include "support/GuiTestSupport.h"
#include "core/settings/PluginSettings.h"
#include "engines/dna/DNADossiers.h"
#include "instrument/EcouteHote.h"
#include "ui/dna/DNAPanel.h"

namespace
{
// Each test gets a newly made three-zone instrument, an engine that has loaded it and a panel on
// that engine. The JUCE initialiser is the first member, so it is destroyed last, after everything
// that needs the message manager.
struct DnaFolders : ::testing::Test
{
    void SetUp() override
    {
        // The folder setting outlives a single test, so its value is kept here and put back in
        // TearDown.
        reglage = PluginSettings::getDnaInstrumentFolder();
        parent = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dna-folders");
        parent.deleteRecursively();
        folder = parent.getChildFile ("Steel");
        // make returns -1 when the source recording cannot be read. A fatal failure here skips the
        // test body but not TearDown, where resetting the empty pointers does nothing.
        ASSERT_GT (dnafixture::make (folder), 0) << "lmms-common's steel guitar note is needed";
        engine = std::make_unique<DNAEngine> (false);
        dnafixture::load (*engine, folder);
        panel = std::make_unique<DNAPanel> (*engine, hote);
        panel->setSize (1200, 900);
    }
    void TearDown() override
    {
        // The panel was built on a reference to the engine, so it has to go first.
        panel.reset();
        engine.reset();
        PluginSettings::setDnaInstrumentFolder (reglage);   // Open and New store the folder they open
    }
    juce::ScopedJuceInitialiser_GUI gui;
    juce::File reglage;
    juce::File parent, folder;
    EcouteHote hote;
    std::unique_ptr<DNAEngine> engine;
    std::unique_ptr<DNAPanel> panel;
};
} // namespace

TEST_F (DnaFolders, NewMakesAnEmptyInstrumentBesideTheCurrentOneAndOpensIt)
{
    guitest::FakeDialogs dialogs;
    dialogs.name = "Lute";
    ASSERT_TRUE (panel->folders.boutonNouveau.isEnabled());
    panel->folders.boutonNouveau.onClick();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "New instrument");
    // The current instrument is Steel, so the new folder lands next to it in the same parent.
    EXPECT_EQ (engine->watcher.folder, parent.getChildFile ("Lute"));
    ASSERT_NE (engine->slot.courant(), nullptr);
    EXPECT_TRUE (engine->slot.courant()->zones.empty());

    // The same name again: a warning, nothing written.
    const auto before = parent.getChildFile ("Lute/instrument.json").loadFileAsString();
    // The dialogs still answer "Lute", and the current instrument is now Lute itself, whose parent
    // is the same, so the name collides.
    panel->folders.boutonNouveau.onClick();
    EXPECT_EQ (dialogs.asked.back().title, "Already there");
    EXPECT_EQ (parent.getChildFile ("Lute/instrument.json").loadFileAsString(), before);
}

TEST_F (DnaFolders, OpenTakesTheSamplesFolderButNotTwoLevelsBelow)
{
    guitest::FakeDialogs dialogs;
    const auto other = parent.getChildFile ("Other");
    ASSERT_GT (dnafixture::make (other), 0);
    // One level below the instrument: the folder that gets opened is the parent, as the watcher's
    // folder shows.
    dialogs.file = other.getChildFile ("samples");
    panel->folders.boutonOuvrir.onClick();
    EXPECT_EQ (dialogs.lastStart, parent) << "the chooser opens in the instruments folder";
    EXPECT_EQ (engine->watcher.folder, other);

    const auto deep = other.getChildFile ("samples/deep");
    deep.createDirectory();
    dialogs.file = deep;
    panel->folders.boutonOuvrir.onClick();
    EXPECT_EQ (dialogs.asked.back().title, "No instrument here");
    EXPECT_TRUE (dialogs.asked.back().text.startsWith ("\"deep has no instrument.json"));
    EXPECT_EQ (engine->watcher.folder, other);

    dialogs.file = juce::File();   // cancelled: nothing happens
    // The chooser itself is recorded as one question, so a cancel adds exactly one entry and no
    // warning after it.
    const auto asked = dialogs.asked.size();
    panel->folders.boutonOuvrir.onClick();
    EXPECT_EQ (engine->watcher.folder, other);
    EXPECT_EQ (dialogs.asked.size(), asked + 1);
}

TEST_F (DnaFolders, ClearWaitsForTheWorkersThenMovesEverythingIntoTheBackup)
{
    guitest::FakeDialogs dialogs;
    bool stopped = false;
    // Replaces the check for running workers, so the test decides when the clear may go on.
    panel->folders.workersStopped = [&stopped] { return stopped; };
    // juce::Time counts months from 0, so 11 is December: the backup's name ends in
    // 2026-12-15-083012. A fixed clock makes that name predictable.
    panel->folders.backupClock = [] { return juce::Time (2026, 11, 15, 8, 30, 12); };
    panel->folders.boutonVider.onClick();
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Clear this instrument?");
    EXPECT_TRUE (dialogs.asked.back().text.contains ("the 3 zone(s) of \"Steel\" are removed."));
    EXPECT_TRUE (panel->texteScoreModele.startsWith ("Clearing"));
    EXPECT_TRUE (panel->occupe());
    // The click already asks a calibration to stop; the files wait for later ticks.
    EXPECT_TRUE (engine->calibration.stopRequested.load());

    for (int i = 0; i < 3; ++i)
        panel->tick();
    EXPECT_TRUE (folder.getChildFile ("samples/note_mf.wav").existsAsFile()) << "nothing moves while a worker runs";
    EXPECT_TRUE (folder.getChildFile ("analysis/note_mf.dnab").existsAsFile());

    stopped = true;
    // The first tick that finds the workers stopped does the whole move, so the files can be
    // checked without waiting.
    panel->tick();
    const auto backup = parent.getChildFile ("Steel-backup-2026-12-15-083012");
    EXPECT_TRUE (backup.getChildFile ("samples/note_mf.wav").existsAsFile());
    EXPECT_TRUE (backup.getChildFile ("analysis/note_mf.dnab").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("samples/note_mf.wav").exists());
    EXPECT_EQ (panel->texteScoreModele, "Cleared. The old content is in Steel-backup-2026-12-15-083012. Drop new samples on the grid.");
    EXPECT_FALSE (panel->folders.clearPending);
    // The panel may stay busy after the move, so the wait comes before the look at the now empty
    // instrument.
    EXPECT_TRUE (guitest::runUntil ([this] { return ! panel->occupe(); }, 60000));
    ASSERT_NE (engine->slot.courant(), nullptr);
    EXPECT_TRUE (engine->slot.courant()->zones.empty());
    EXPECT_EQ (panel->getProperties()["status"].toString(), panel->texteScoreModele);
}

TEST_F (DnaFolders, CompareScoresARecordingAgainstTheSelectedCell)
{
    guitest::FakeDialogs dialogs;
    // Zone 0 was made from the very recording chosen below, so the comparison has to score 0.000.
    panel->choisir (0);
    ASSERT_TRUE (panel->comparison.boutonComparer.isEnabled());
    dialogs.file = folder.getChildFile ("samples/note_mf.wav");
    panel->comparison.boutonComparer.onClick();
    EXPECT_EQ (dialogs.asked.back().text, "*.wav;*.aif;*.aiff;*.flac");
    EXPECT_EQ (panel->texteScoreModele, "Comparing with note_mf.wav...");
    // The button stays disabled while the comparison runs in the background, and comes back with
    // the result.
    EXPECT_FALSE (panel->comparison.boutonComparer.isEnabled());
    ASSERT_TRUE (guitest::runUntil ([this] { return ! panel->occupe(); }, 60000));
    EXPECT_TRUE (panel->texteScoreModele.startsWith ("Score vs note_mf.wav:  0.000")) << panel->texteScoreModele;
    EXPECT_TRUE (panel->comparison.boutonComparer.isEnabled());

    // The tab closed while a comparison runs: the result is dropped.
    panel->comparison.compareWith (dialogs.file);
    panel.reset();
    // Runs the message loop so that a late result would arrive while the panel is already gone.
    // The test passes if nothing touches it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
}

namespace
{
/** An empty instrument beside the fixture, loaded, and two recordings of the fixture's note named
    for the soft and the loud layer. */
struct DnaDrops : DnaFolders
{
    void SetUp() override
    {
        DnaFolders::SetUp();
        const auto r = DNADossiers::creerInstrument (parent, "Empty");
        ASSERT_TRUE (r.ok);
        empty = r.dossier;
        // From here the engine works on the empty instrument; the fixture's own folder only
        // supplies the recording.
        dnafixture::load (*engine, empty);
        const auto note = folder.getChildFile ("samples/note_mf.wav");
        const auto drops = parent.getChildFile ("drops");
        drops.createDirectory();
        // Both files hold the same audio, so they share a note and differ by the velocity in the
        // name: v30 goes to pp, v120 to ff.
        for (const char* name : { "pluck_v30.wav", "pluck_v120.wav" })
        {
            ASSERT_TRUE (note.copyFileTo (drops.getChildFile (name)));
            files.add (drops.getChildFile (name).getFullPathName());
        }
    }
    // Reads instrument.json again on each call, so the tests see what was saved and not what the
    // engine holds.
    juce::var zones() const { return juce::JSON::parse (empty.getChildFile ("instrument.json"))["zones"]; }
    // Waits for the engine's imports as well as the panel. The null check lets a test call it
    // after closing the tab.
    bool settle() { return guitest::runUntil ([this] { return ! engine->imports.occupe() && (panel == nullptr || ! panel->occupe()); }, 60000); }
    juce::File empty;
    juce::StringArray files;
};
} // namespace

TEST_F (DnaDrops, TwoQuickDropsKeepBothZonesAndTheLastLineWins)
{
    // One usable file is enough to accept a drag, and the extension's case does not matter.
    EXPECT_TRUE (panel->isInterestedInFileDrag ({ "/a/b.FLAC", "/a/c.txt" }));
    EXPECT_FALSE (panel->isInterestedInFileDrag ({ "/a/c.txt", "/a/d.mp3" }));
    panel->filesDropped ({ files[0] }, 10, 10);
    EXPECT_EQ (panel->texteScoreModele, "Importing 1 file(s)...");
    // Dropped while the first import may still run. The missing file counts among the 2 announced
    // and is refused only in the result line.
    panel->filesDropped ({ files[1], "/nowhere/missing.wav" }, 10, 10);
    EXPECT_EQ (panel->texteScoreModele, "Importing 2 file(s)...");
    EXPECT_TRUE (panel->occupe());
    ASSERT_TRUE (settle());
    const auto z = zones();
    ASSERT_EQ (z.size(), 2);
    juce::StringArray layers { z[0]["layer"].toString(), z[1]["layer"].toString() };
    // Sorted so that the check does not depend on the order of the zones in the file.
    layers.sort (false);
    EXPECT_EQ (layers.joinIntoString (","), "ff,pp");
    // The second drop's result arrives last: its line is the one shown.
    EXPECT_TRUE (panel->texteScoreModele.startsWith ("Imported 1 sample(s), 1 refused: ")) << panel->texteScoreModele;

    // A third drop for the loud cell replaces the second's zone: the drops ran in drop order.
    const auto again = juce::File (files[1]).getSiblingFile ("again_v110.wav");
    ASSERT_TRUE (juce::File (files[1]).copyFileTo (again));
    panel->filesDropped ({ again.getFullPathName() }, 10, 10);
    // Goes to the pp cell again. Both cells are now replaced, so there are still two zones, and
    // the last line reports one replacement for this drop alone.
    panel->filesDropped ({ files[0] }, 10, 10);
    ASSERT_TRUE (settle());
    ASSERT_EQ (zones().size(), 2);
    for (int i = 0; i < 2; ++i)
        if (zones()[i]["layer"].toString() == "ff")
            EXPECT_TRUE (zones()[i]["sample"].toString().contains ("again_v110")) << zones()[i]["sample"].toString();
    EXPECT_EQ (panel->texteScoreModele, "Imported 1 sample(s) (1 replaced).");
    ASSERT_NE (engine->slot.courant(), nullptr);
    EXPECT_EQ (engine->slot.courant()->zones.size(), 2u) << "the folder is loaded at once";
}

TEST_F (DnaDrops, TheTabClosedMidImportLeavesTheCopiedSamples)
{
    panel->filesDropped (files, 10, 10);
    // The imports belong to the engine, not the panel, so closing the tab at once must not cancel
    // them: both zones are written and both samples copied.
    panel.reset();
    ASSERT_TRUE (settle());
    EXPECT_EQ (zones().size(), 2);
    EXPECT_EQ (empty.getChildFile ("samples").getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (DnaDrops, NoInstrumentWarnsAndStartsNothing)
{
    guitest::FakeDialogs dialogs;
    DNAEngine bare (false);
    // Declared after its engine, so it is destroyed before it.
    DNAPanel tab (bare, hote);
    tab.filesDropped (files, 10, 10);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "No instrument");
    EXPECT_EQ (dialogs.asked.back().text, "Open an instrument folder first (Open...).");
    EXPECT_FALSE (bare.imports.occupe());
}

TEST_F (DnaDrops, ARecordingHoldingTwoNotesAsksWhichNoteItIs)
{
    const auto both = dnatest::twoNoteRecording();
    ASSERT_FALSE (both.empty()) << "lmms-common missing";
    const auto file = parent.getChildFile ("drops/melody.wav");
    {
        // One channel at 44.1 kHz in 24 bits. The block around this closes the writer, which
        // completes the WAV header, before the file is imported.
        juce::AudioBuffer<float> audio (1, (int) both.size());
        audio.copyFrom (0, 0, both.data(), (int) both.size());
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 24, {}, 0));
        ASSERT_NE (w, nullptr);
        ASSERT_TRUE (w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
    }
    // The cancelled pass comes first and must leave no zone, so the single zone found in the
    // second pass can only come from the accepted answer.
    for (const bool answer : { false, true })
    {
        SCOPED_TRACE (answer ? "G3 chosen" : "cancelled");
        // New for each pass, so that front() is the first question of this pass and not of the one
        // before.
        guitest::FakeDialogs dialogs;
        dialogs.answer = answer;
        panel->filesDropped ({ file.getFullPathName() }, 10, 10);
        ASSERT_TRUE (settle());
        ASSERT_FALSE (dialogs.asked.empty());
        EXPECT_EQ (dialogs.asked.front().title, "Two notes");
        EXPECT_EQ (dialogs.asked.front().text, "melody.wav holds two notes: G3 (55), the louder, then C4 (60). Which note is it?");
        // The accept button carries the name of the louder note, so accepting means G3, saved
        // below as note 55.
        EXPECT_EQ (dialogs.lastOkText, "G3");
        if (! answer)
        {
            EXPECT_EQ (zones().size(), 0);
            EXPECT_EQ (panel->texteScoreModele, "Imported 0 sample(s), 1 holding two notes.");
            continue;
        }
        ASSERT_EQ (zones().size(), 1);
        EXPECT_EQ ((int) zones()[0]["note"], 55);
        EXPECT_EQ (panel->texteScoreModele, "Imported 1 sample(s).");
    }
}

TEST_F (DnaDrops, AddSamplesChoosesRecordingsAndImportsThemAsADropDoes)
{
    // The button says what it does, beside New...; a new instrument's tooltip points at it.
    auto& add = panel->folders.boutonAjouter;
    EXPECT_EQ (add.getName(), "boutonAjouter");
    EXPECT_EQ (add.getButtonText(), juce::String::fromUTF8 ("Add samples\xe2\x80\xa6"));
    EXPECT_TRUE (add.getTooltip().isNotEmpty());
    EXPECT_TRUE (panel->folders.boutonNouveau.getTooltip().contains ("Add samples"));
    // Lays the header out again, so that the bounds read next are current.
    panel->resized();
    EXPECT_GT (add.getWidth(), 60) << "the header row has room for it";
    EXPECT_FALSE (add.getBounds().intersects (panel->folders.boutonNouveau.getBounds()));

    // Cancelled: nothing imported.
    guitest::FakeDialogs dialogs;
    dialogs.answer = false;
    add.onClick();
    // One question, the file chooser; a cancel raises no further dialog.
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].text, "*.wav;*.aif;*.aiff;*.flac");
    EXPECT_FALSE (engine->imports.occupe());
    EXPECT_EQ (zones().size(), 0);

    // Two recordings chosen: both zones imported, the folder loaded at once.
    dialogs.answer = true;
    // This chooser takes several files and reads the list, where Open and Compare read the single
    // file.
    dialogs.files = { juce::File (files[0]), juce::File (files[1]) };
    add.onClick();
    EXPECT_EQ (panel->texteScoreModele, "Importing 2 file(s)...");
    ASSERT_TRUE (settle());
    EXPECT_EQ (zones().size(), 2);
    ASSERT_NE (engine->slot.courant(), nullptr);
    EXPECT_EQ (engine->slot.courant()->zones.size(), 2u);
}
