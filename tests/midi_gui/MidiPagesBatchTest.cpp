// The MIDI views' pages run by the application in batch mode: a song opened by --do song-open,
// the tool-row clicks by name, the tree dump's props, and a refused file.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using Run = guitest::BatchRun;

// Each call is a process of its own, so nothing carries over between runs except files on disk.
// The result holds the exit code, the output and the dumped component tree.
Run runApp (const juce::StringArray& args) { return guitest::runBatch (ONDAVELL_APP_BINARY, args); }

// A tune installed by a system package. The tests that use it fail with the package's name when it
// is absent, instead of being skipped.
const char* openmsx = "/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid";
} // namespace

TEST (MidiPages, SongOpenFillsTheViewsAndTheirProps)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    ASSERT_TRUE (juce::File (openmsx).existsAsFile()) << "openttd-openmsx is needed";
    // Starting from a juce::String is what makes + join the texts; two plain character pointers
    // cannot be added.
    const auto song = juce::String ("song-open:") + openmsx;
    {
        const auto r = runApp ({ "--page", "midi/lanes", "--do", song });
        ASSERT_EQ (r.code, 0) << r.out;
        const auto lanes = guitest::treeNode (r.tree, "lanes");
        EXPECT_EQ ((int) lanes["props"]["clips"], 5) << "a clip for each of the file's five tracks with notes";
        EXPECT_GT ((int) lanes["props"]["notesDrawn"], 0);
        EXPECT_GT ((double) lanes["props"]["pixelsPerBeat"], 0.0);
    }
    {
        // The --do commands are given in the order they are to run: the song first, then the drum
        // view, then all drum rows.
        const auto r = runApp ({ "--page", "midi/pianoroll", "--do", song, "--do", "click:drumButton", "--do", "click:allDrumsButton" });
        ASSERT_EQ (r.code, 0) << r.out;
        const auto roll = guitest::treeNode (r.tree, "pianoRoll");
        // The roll binds one clip, so its 114 notes are one part of the whole file.
        EXPECT_EQ ((int) roll["props"]["notes"], 114) << "the first part's clip (the file holds 1274 notes)";
        EXPECT_TRUE ((bool) roll["props"]["drumMode"]);
        EXPECT_GT ((int) roll["props"]["clipId"], 0);
    }
    {
        // No song is opened in this run: the bend page must choose lane 3 by itself, and -1 is the
        // id that stands for no clip.
        const auto r = runApp ({ "--page", "midi/bend" });
        ASSERT_EQ (r.code, 0) << r.out;
        const auto roll = guitest::treeNode (r.tree, "pianoRoll");
        EXPECT_EQ ((int) roll["props"]["lane"], 3);
        EXPECT_EQ ((int) roll["props"]["clipId"], -1) << "an empty song binds no clip";
    }
}

TEST (MidiPages, ARefusedSongSaysWhyAndExits2)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    const auto bad = testsupport::testHome().getChildFile ("broken.ondaseq");
    // The text breaks off inside an array, so it is not complete JSON and cannot be read.
    bad.replaceWithText ("{ \"app\": \"Ondavell\", \"clips\": [");
    const auto r = runApp ({ "--page", "midi/lanes", "--do", "song-open:" + bad.getFullPathName() });
    EXPECT_EQ (r.code, 2);
    EXPECT_TRUE (r.out.contains ("error: ")) << r.out;
    EXPECT_TRUE (r.out.contains ("broken.ondaseq")) << r.out;
}

TEST (MidiPages, TheMidiPageSavesExportsAndRefusesTakesWithoutAPreset)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    ASSERT_TRUE (juce::File (openmsx).existsAsFile()) << "openttd-openmsx is needed";
    const auto dir = testsupport::testHome().getChildFile ("batch-songs");
    dir.createDirectory();
    // The exported name differs from the one passed to song-export below: Whole.txt goes in and
    // Whole.mid must come out.
    const auto song = dir.getChildFile ("Gone.ondaseq"), midi = dir.getChildFile ("Gone.mid"), exported = dir.getChildFile ("Whole.mid");
    {
        // The same song is saved twice under two endings, as a song file and as MIDI, then
        // exported under a third name. The title must still say Gone, which shows that an export
        // does not rename the document.
        const auto r = runApp ({ "--page", "midi/open", "--do", juce::String ("song-open:") + openmsx, "--do", "song-save:" + song.getFullPathName(),
                                 "--do", "song-save:" + midi.getFullPathName(), "--do", "song-export:" + dir.getChildFile ("Whole.txt").getFullPathName() });
        ASSERT_EQ (r.code, 0) << r.out;
        EXPECT_TRUE (r.out.contains ("Opened 5432gone_redfarn.mid. Save asks where to keep it")) << r.out;
        EXPECT_TRUE (song.existsAsFile());
        EXPECT_TRUE (midi.existsAsFile());
        EXPECT_TRUE (exported.existsAsFile()) << "an export always writes .mid";
        // The label also carries the saved state after a dash, so only the part before it is
        // compared.
        EXPECT_EQ (guitest::treeNode (r.tree, "titleLabel")["text"].toString().upToFirstOccurrenceOf ("  -", false, false), "Gone");
        EXPECT_TRUE (guitest::treeNode (r.tree, "pianoRoll").isObject()) << "midi/open shows the first clip";
        EXPECT_TRUE (guitest::treeNode (r.tree, "library")["props"].hasProperty ("files"));
    }
    {
        const auto r = runApp ({ "--page", "midi", "--do", "take-song:1" });
        EXPECT_EQ (r.code, 2) << r.out;
        EXPECT_TRUE (r.out.contains ("error: no saved preset")) << r.out;
    }
    {
        // The panel has five slots, so 6 is out of range; only the exit code is checked here.
        const auto r = runApp ({ "--page", "midi", "--do", "take-song:6" });
        EXPECT_EQ (r.code, 2) << r.out;
    }
    dir.deleteRecursively();
}

// The first run shows an empty panel, the second saves a preset, and the third loads it and stores
// a take. The preset file is the only link between the last two.
TEST (MidiPages, TheTakesPanelShowsThePresetAndItsTakesInTheTree)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    ASSERT_TRUE (juce::File (openmsx).existsAsFile()) << "openttd-openmsx is needed";
    {
        const auto r = runApp ({ "--page", "midi" });
        ASSERT_EQ (r.code, 0) << r.out;
        const auto props = guitest::treeNode (r.tree, "takesPanel")["props"];
        EXPECT_EQ (props["preset"].toString(), "");
        // One word for each of the five slots.
        EXPECT_EQ (props["slots"].toString(), "none none none none none");
    }
    ASSERT_EQ (runApp ({ "--do", "save:Panel Takes" }).code, 0);
    const auto preset = testsupport::testHome().getChildFile ("Documents/Tactivane/Presets/Panel Takes.xml");
    ASSERT_TRUE (preset.existsAsFile());
    const auto r = runApp ({ "--load", preset.getFullPathName(), "--page", "midi", "--do", juce::String ("song-open:") + openmsx,
                             "--do", "take-song:2" });
    ASSERT_EQ (r.code, 0) << r.out;
    const auto props = guitest::treeNode (r.tree, "takesPanel")["props"];
    EXPECT_EQ (props["preset"].toString(), "Panel Takes");
    const auto words = juce::StringArray::fromTokens (props["slots"].toString(), " ", {});
    // The size is asserted before the words are indexed.
    ASSERT_EQ (words.size(), 5);
    EXPECT_EQ (words[0], "none");
    // The command's slots count from 1, so take-song:2 fills the second word. How far the take has
    // come when the tree is dumped depends on timing, so any of three states will do, but not
    // none.
    EXPECT_TRUE (words[1] == "midi" || words[1] == "rendering" || words[1] == "preview") << words[1];
}
