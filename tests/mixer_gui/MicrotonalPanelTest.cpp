// The microtonal page on the tuning it edits: the degree table, the enable rules of each
// action, the frequency and name inputs, the library chosen from folders of the test's own,
// files that do not load, and the strip opened by the editor's "µ" button.
#include "modulation_gui/WidgetTestSupport.h"
#include "support/EditorHarness.h"
#include "instrument/PerformanceSide.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/midi/BuiltinScales.h"
#include "support/TestSupport.h"
#include "ui/mixer/MicrotonalPanel.h"
#include "core/settings/PluginSettings.h"

namespace
{
// Each test gets an emptied scratch folder, a fresh tuning and a panel bound to that tuning. A
// test acts through the panel's own methods, then reads the result from the tuning, from the
// panel's widgets and from the count of onChange calls, so a refused input shows as an unchanged
// tuning and an unchanged count.
struct MicrotonalPanelTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // The folder name is fixed, so files left by an earlier run are deleted first; a stray
        // scale there would change the library's file count.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("w57-scales");
        folder.deleteRecursively();
        folder.createDirectory();
        panel = std::make_unique<MicrotonalPanel> (tuning);
        // Replaces the folders the library scan reads, so the list holds only what a test wrote.
        // The callback captures the fixture, whose folder must outlive the panel.
        panel->libraryFolders = [this] { return juce::Array<juce::File> { folder.getChildFile ("Scales"), folder.getChildFile ("Ressources") }; };
        panel->onChange = [this] { ++changes; };
        panel->setSize (800, 250);
    }
    void TearDown() override
    {
        panel = nullptr;
        folder.deleteRecursively();
    }
    juce::File write (const juce::String& rel, const juce::String& text) { return testsupport::writeText (folder, rel, text); }

    juce::File folder;
    // Declared before the panel, so it is destroyed after it: the panel keeps working on this
    // object.
    MicrotonalTuning tuning;
    std::unique_ptr<MicrotonalPanel> panel;
    int changes = 0;
};
} // namespace

TEST_F (MicrotonalPanelTest, TheDegreeTableFollowsTheScale)
{
    EXPECT_TRUE (panel->degreeRows().isEmpty()) << "no scale text yet";
    panel->chooseBuiltin (5);   // 53-TET
    auto rows = panel->degreeRows();
    // The table stops at 16 degrees and adds one line for the rest: 53 - 16 = 37, giving 17 rows.
    ASSERT_EQ (rows.size(), 17);
    EXPECT_EQ (rows[16], "(37 more...)");
    EXPECT_TRUE (tuning.enabled.load());
    EXPECT_EQ (changes, 1);
    // Id 0 is JUCE's "nothing selected", so the same scale can be picked again as a new choice.
    EXPECT_EQ (panel->builtinCombo.getSelectedId(), 0) << "the list falls back to its prompt";

    panel->chooseBuiltin (6);   // Just Major
    rows = panel->degreeRows();
    ASSERT_EQ (rows.size(), 12);
    // A row is degree and note, cents above the root, then the deviation from equal temperament.
    // Degree 5 is 386.31 against 400, hence -13.7. The text holds bytes above 127, which
    // juce::String accepts only through CharPointer_UTF8.
    EXPECT_EQ (rows[0], juce::String (juce::CharPointer_UTF8 ("1  C4|0\xc2\xa2|+0.0\xc2\xa2")));
    EXPECT_EQ (rows[4], juce::String (juce::CharPointer_UTF8 ("5  E4|386.31\xc2\xa2|-13.7\xc2\xa2")));
    EXPECT_EQ (panel->getProperties()["degrees"].size(), 12);

    // 127 is the highest MIDI note, so the second degree would need note 128 and is not listed.
    panel->chooseRoot (127);
    EXPECT_EQ (panel->degreeRows().size(), 1) << "only note 127 is left";

    // Off, the table still lists the degrees with no deviation.
    guitest::TestWindow window (*panel, 800, 250);
    guitest::click (panel->enableButton);
    EXPECT_FALSE (tuning.enabled.load());
    EXPECT_TRUE (panel->degreeRows()[0].endsWith (juce::String (juce::CharPointer_UTF8 ("+0.0\xc2\xa2"))));
}

TEST_F (MicrotonalPanelTest, TwelveTetAndA440KeepTheSwitchAsItIs)
{
    // Unlike chooseBuiltin and chooseLibrary, these two actions leave a tuning that is off
    // switched off, yet each still calls onChange, which makes the two changes counted at the end.
    panel->setTwelveTet();
    EXPECT_FALSE (tuning.enabled.load());
    panel->setA440();
    EXPECT_FALSE (tuning.enabled.load());
    EXPECT_EQ (tuning.rootNote, 69);
    EXPECT_EQ (panel->rootCombo.getText(), "A4");
    EXPECT_EQ (panel->freqEditor.getText(), "440.000");
    // Set on the tuning directly, so onChange is not called. Twelve equal steps from note 69 at
    // 440 Hz are the standard pitches, so every note deviates by 0 cents.
    tuning.enabled = true;
    for (int k = 0; k < 128; ++k)
        ASSERT_NEAR (tuning.centsFor (k), 0.0f, 0.001f) << k;
    EXPECT_EQ (changes, 2);
}

TEST_F (MicrotonalPanelTest, FrequencyAndNameInputs)
{
    panel->setTwelveTet();
    const int before = changes;
    // Zero, a value far too high and an empty box are refused: the root keeps its default and
    // onChange stays silent. By contrast 0.5, positive but too low, is accepted and raised to 1
    // Hz, which counts as a change.
    for (auto typed : { "0", "25000", "" })
    {
        panel->freqEditor.setText (typed, false);
        panel->applyFreq();
        EXPECT_FLOAT_EQ (tuning.rootHz, MicrotonalTuning::defaultRootHz) << typed;
    }
    EXPECT_EQ (changes, before);
    panel->freqEditor.setText ("0.5", false);
    panel->applyFreq();
    EXPECT_FLOAT_EQ (tuning.rootHz, 1.0f);
    EXPECT_EQ (panel->freqEditor.getText(), "0.5") << "the text stays as typed";
    EXPECT_EQ (changes, before + 1);

    panel->nameEditor.setText ("Gamelan", false);
    panel->applyName();
    EXPECT_EQ (tuning.displayName, "Gamelan");
    // The name is compared after trimming, so only the 0.5 Hz entry and the first "Gamelan" count,
    // giving before + 2.
    panel->nameEditor.setText ("  Gamelan ", false);
    panel->applyName();
    EXPECT_EQ (changes, before + 2) << "the same name with blanks calls nothing";
    EXPECT_EQ (panel->getProperties()["scaleName"].toString(), "Gamelan");
}

TEST_F (MicrotonalPanelTest, TheLibraryIsScannedWhenShownAndABadFileChangesNothing)
{
    write ("Scales/a.scl", MicrotonalTuning::scaleTET (19));
    write ("Ressources/z.scl", MicrotonalTuning::scaleTET (22));
    // Declares 2000 notes but lists one pitch. The scan still lists the file, since its content is
    // refused only when it is chosen.
    write ("Scales/huge.scl", "! huge.scl\nToo many\n2000\n!\n100.0\n");
    guitest::TestWindow window (*panel, 800, 250);
    // Shown as the editor's "µ" button shows it.
    panel->setVisible (false);
    EXPECT_EQ (panel->libraryCombo.getTextWhenNothingSelected(), juce::String (juce::CharPointer_UTF8 ("Scanning\xe2\x80\xa6")));
    panel->setVisible (true);
    // The scan delivers its list later, so the test runs the message loop until all three files
    // are there.
    ASSERT_TRUE (guitest::runUntil ([&] { return panel->libraryFiles.size() == 3; }));
    // The order is that of the full paths, "Ressources/z" before "Scales/a", and neither that of
    // libraryFolders nor that of the bare names. The indexes given to chooseLibrary below depend
    // on it.
    EXPECT_EQ (panel->libraryCombo.getItemText (0), "z");
    EXPECT_EQ (panel->libraryCombo.getItemText (1), "a");
    EXPECT_EQ (panel->libraryCombo.getTextWhenNothingSelected(), "-- Scale library --");

    panel->chooseLibrary (1);
    EXPECT_EQ (tuning.noteCount, 19);
    EXPECT_TRUE (tuning.enabled.load());
    // A copy of the scale text, to show that the refused file leaves the text as well as the note
    // count untouched.
    const auto text = tuning.sclText;
    const int before = changes;

    panel->chooseLibrary (2);   // huge.scl: a count of 2000
    EXPECT_EQ (tuning.noteCount, 19);
    EXPECT_EQ (tuning.sclText, text);
    EXPECT_EQ (changes, before) << "no change is sent";
    EXPECT_TRUE (panel->lastError().startsWith ("huge.scl: ")) << panel->lastError();

    guitest::FakeDialogs dialogs;
    // The fake dialog answers with a path that does not exist, so the load fails after a file was
    // chosen rather than by a cancel.
    dialogs.file = folder.getChildFile ("missing.scl");
    panel->loadSclFile();
    EXPECT_EQ (tuning.noteCount, 19);
    EXPECT_EQ (changes, before);
    dialogs.file = write ("Scales/b.scl", MicrotonalTuning::scaleTET (31));
    panel->loadSclFile();
    EXPECT_EQ (tuning.noteCount, 31);
    // A successful load clears the message left by the failed ones.
    EXPECT_TRUE (panel->lastError().isEmpty());
}

TEST_F (MicrotonalPanelTest, LoadSclOpensWhereTheLastScaleCameFromEvenAfterARestart)
{
    // The setting outlasts a run, so it is cleared to make the first dialog fall back to
    // Documents.
    PluginSettings::setValeur ("lastFolder_loadScl", {});
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    guitest::FakeDialogs dialogs;
    struct Step { const char* file; const char* opensIn; };   // opensIn: relative to the folder, "" for Documents
    // Each step checks the folder left by the step before: the first opens in Documents and picks
    // from Scales, the second opens in Scales and picks from Deep/Er, the third opens in Deep/Er.
    for (const auto& step : { Step { "Scales/b.scl", "" }, Step { "Deep/Er/c.scl", "Scales" }, Step { nullptr, "Deep/Er" } })
    {
        // An empty File stands for a cancelled dialog. It must not overwrite the remembered
        // folder, which is why the new panel below still opens in Deep/Er.
        dialogs.file = step.file != nullptr ? write (step.file, MicrotonalTuning::scaleTET (19)) : juce::File();
        panel->loadSclFile();
        EXPECT_EQ (dialogs.lastStart, *step.opensIn != 0 ? folder.getChildFile (step.opensIn) : documents) << step.opensIn;
    }
    // Kept in the settings file, so a new panel (a new run) opens there too; a folder since
    // removed opens Documents again.
    panel = std::make_unique<MicrotonalPanel> (tuning);
    panel->loadSclFile();
    EXPECT_EQ (dialogs.lastStart, folder.getChildFile ("Deep/Er"));
    folder.getChildFile ("Deep").deleteRecursively();
    panel->loadSclFile();
    EXPECT_EQ (dialogs.lastStart, documents);
}

TEST_F (MicrotonalPanelTest, DebianScalaFilesLoad)
{
    juce::Array<juce::File> files { juce::File ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl") };
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/usr/share/fmit/scales"), true, "*.scl"))
        files.add (entry.getFile());
    for (const auto& f : files)
    {
        // The first path was added without a look at the disk, so its absence is reported here as
        // a failure. ADD_FAILURE does not end the test, and the remaining files are still loaded.
        if (! f.existsAsFile())
        {
            ADD_FAILURE() << "missing " << f.getFullPathName() << " (scripts/setup-deps.sh installs it)";
            continue;
        }
        EXPECT_TRUE (panel->loadFile (f)) << f.getFullPathName() << ": " << panel->lastError();
        EXPECT_FALSE (panel->degreeRows().isEmpty());
    }
}

TEST_F (MicrotonalPanelTest, ManyDegreesScrollInsteadOfCrushingTheRows)
{
    // Three rows share the table's height; 12 and 19 degrees (16 rows and the "more" line) keep
    // their height and scroll, down to the last line.
    struct Case { int notes; int height; bool scrolls; };
    for (const auto& c : { Case { 3, 250, false }, Case { 12, 250, true }, Case { 19, 250, true }, Case { 53, 600, true } })
    {
        SCOPED_TRACE (c.notes);
        panel->setSize (800, c.height);
        ASSERT_TRUE (tuning.setSclText (MicrotonalTuning::scaleTET (c.notes)));
        // The scale was set behind the panel's back, so the panel must re-read it before its table
        // is measured.
        panel->syncFromTuning();
        const auto& table = panel->degreeTable;
        // 12 notes give 12 lines; 19 and 53 both give 16 + 1 = 17.
        const int lines = std::min (c.notes, 16) + (c.notes > 16 ? 1 : 0);
        EXPECT_GE (table.getRowHeight(), MicrotonalDegreeTable::minRowHeight);
        EXPECT_GE (table.getHeight(), lines * table.getRowHeight()) << "every line has its row";
        EXPECT_EQ (table.getHeight() > panel->tableView.getHeight(), c.scrolls);
        EXPECT_LE (panel->tableView.getBottom(), panel->getHeight()) << "the table stays in the strip";
        // The position asked for lies past the end, and the viewport limits it to the last one
        // that still fills the view.
        panel->tableView.setViewPosition (0, table.getHeight());
        EXPECT_EQ (panel->tableView.getViewPositionY() + panel->tableView.getViewHeight(), table.getHeight())
            << "scrolled to the end, the last line shows";
    }
}

TEST (MicrotonalStrip, ANineteenNoteFileShowsItsNameAndRowsInsideTheEditor)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    juce::StringArray lines { "! 19-edo.scl", "!", "19 EDO", "19", "!" };
    // Step j lies at 1200 * j / 19 cents: 63.15789 for the first, 1200.00000 for the octave that
    // ends the scale. The fixed decimals matter, because a Scala pitch with a point is read as
    // cents and one without as a ratio.
    for (int j = 1; j <= 19; ++j)
        lines.add (juce::String (1200.0 * j / 19.0, 5));
    const auto scl = testsupport::writeText (juce::File::getSpecialLocation (juce::File::tempDirectory), "19-edo.scl",
                                             lines.joinIntoString ("\n") + "\n");
    const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "microtonal", "--scl", scl.getFullPathName() });
    ASSERT_EQ (run.code, 0) << run.out;
    const auto strip = guitest::treeNode (run.tree, "microtonalPanel");
    // The description line inside the file says "19 EDO", so the hyphen and lower case prove the
    // name comes from the file name.
    EXPECT_EQ (strip["props"]["scaleName"].toString(), "19-edo") << "named from its file";
    // Rows in window pixels: the table's height over its lines (16 rows and "(3 more...)").
    const auto table = guitest::treeNode (run.tree, "degreeTable");
    ASSERT_TRUE (table.isObject());
    EXPECT_EQ ((int) table["props"]["rows"], 16);
    // Bounds are x, y, width and height. The "rows" property leaves out the "more" line, so the
    // height is shared by 17 and must reach 204 pixels.
    EXPECT_GE ((double) table["bounds"][3] / 17.0, 12.0);
    // The strip lies inside the editor's window, below what the SAMPLER tab shows (its envelope
    // band, in the page area the strip leaves), and the window does not scroll to reach it.
    EXPECT_LE ((int) strip["bounds"][1] + (int) strip["bounds"][3], (int) run.tree["bounds"][3]);
    const auto band = guitest::treeNode (run.tree, "envelopeEditor");
    EXPECT_TRUE ((bool) band["visible"]);
    EXPECT_LT ((int) band["bounds"][1] + (int) band["bounds"][3], (int) strip["bounds"][1]);
    EXPECT_FALSE ((bool) guitest::treeNode (run.tree, "contentScroll")["visible"]);
}

TEST (MicrotonalStrip, TheMuButtonOpensThePageOnTheProcessorsTuning)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    auto* button = dynamic_cast<juce::Button*> (h.find ("microtonalButton"));
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (button->isEnabled());
    EXPECT_EQ (button->getTooltip(), "Microtonal tuning (SCL)");
    PerformanceSide perf (h.processor);
    // Set before the page opens, so D4 (note 62) and 300.000 can only come from the processor's
    // own tuning, read on opening.
    perf.tuning.setRoot (62, 300.0f);
    guitest::click (*button);
    auto* panel = dynamic_cast<MicrotonalPanel*> (h.find ("microtonalPanel"));
    ASSERT_NE (panel, nullptr);
    EXPECT_LE (panel->getHeight(), 250);
    EXPECT_EQ (panel->rootCombo.getText(), "D4");
    EXPECT_EQ (panel->freqEditor.getText(), "300.000");

    panel->chooseBuiltin (8);
    // Compares addresses: the tuning in use must be this very object.
    EXPECT_EQ (perf.tuningInUse.load(), &perf.tuning) << "the change reached the voices";

    // A state change while shown re-reads the tuning.
    perf.tuning.setRoot (64, 330.0f);
    // setRoot does not tell the panel anything; the refresh is what makes the open page show note
    // 64 as E4.
    h.editor->refreshAllFromState (true);
    EXPECT_EQ (panel->rootCombo.getText(), "E4");
}

TEST_F (MicrotonalPanelTest, TheTableDrawsADeviationBarPerDegree)
{
    panel->chooseBuiltin (8);   // Pythagorean: E is 7.8 cents sharp, so its bar goes right of the middle
    panel->resized();
    const auto image = guitest::paint (*panel);
    const auto& table = panel->degreeTable;
    const int rowH = table.getRowHeight();
    const int midX = panel->tableView.getX() + table.getWidth() / 2;
    // The centre of the fifth row, in panel coordinates: four whole rows and a half below the top
    // of the view, which holds only while the table is not scrolled.
    const int y = panel->tableView.getY() + 4 * rowH + rowH / 2;
    ASSERT_LT (y, panel->tableView.getBottom()) << "row 5 shows without scrolling";
    // Bars start at the middle, so 3 pixels to its right lies on the bar of a sharp degree and 3
    // pixels to its left on plain background. The margin of 40 in red keeps a slight shade
    // difference from passing.
    const auto right = image.getPixelAt (midX + 3, y), left = image.getPixelAt (midX - 3, y);
    EXPECT_GT (right.getRed(), left.getRed() + 40) << guitest::hex (right) << " " << guitest::hex (left);
}
