// The application's batch mode from outside: every page gives a picture, reserved and unknown
// names exit 2, the tree dump carries its keys, and actions print the status line.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/editor/PluginEditor.h"
#include <gtest/gtest.h>

namespace
{
// What one run left behind. The code stays -1 unless the process ended by itself in time, so -1
// stands both for a program that never started, with no output, and for one that was killed, with
// whatever it had printed.
struct Run
{
    int code = -1;
    juce::String output;
};

/** Starts the application with these arguments (null when it cannot start). */
std::unique_ptr<juce::ChildProcess> start (juce::StringArray args)
{
    // ChildProcess takes the program from the first element of the list. The list is a copy, so
    // the caller's arguments stay as they were.
    args.insert (0, ONDAVELL_APP_BINARY);
    auto p = std::make_unique<juce::ChildProcess>();
    // Both streams are captured, so a message is found in the output whether the application
    // prints it as a normal line or as an error.
    if (! p->start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return nullptr;
    return p;
}

/** Waits at most `timeoutMs` for the run to end (killing it then, code -1), and takes what it
    printed: a run prints a few lines, which its pipe holds until they are read. */
Run finish (juce::ChildProcess& p, int timeoutMs)
{
    Run r;
    // The wait comes before the read: reading goes on until the process closes its output, so a
    // run that hangs would never reach the time limit if the two were swapped.
    if (p.waitForProcessToFinish (timeoutMs))
        r.code = (int) p.getExitCode();
    else
        p.kill();
    r.output = p.readAllProcessOutput();
    return r;
}

Run run (const juce::StringArray& args)
{
    auto p = start (args);
    // A failed start gives the default code -1, which matches none of the codes 0, 1 and 2 the
    // tests expect, so callers need no null check.
    return p != nullptr ? finish (*p, 30000) : Run {};
}

// Gives the tests one shared folder for their files. It is not emptied between tests, so each test
// uses file names of its own and deletes beforehand what it later takes as proof of its run.
struct AppBatchTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        dir = testsupport::testHome().getChildFile ("batch");
        dir.createDirectory();
    }
    juce::File dir;
};
} // namespace

// Starts the pages in groups, then collects each group in the order it was started before the next
// one begins.
TEST_F (AppBatchTest, EveryPageOfTheFaceTheTabsAndTheWidgetSheetGivesAPicture)
{
    auto pages = allPageNames();
    pages.add ("widgets");
    // The runs go four at a time, each spending most of its time waiting for its window; the
    // first goes alone, as it may install the delivered sounds.
    for (int first = 0, count = 1; first < pages.size(); first += count, count = 4)
    {
        // The loop steps by the old count before setting it to 4, so ten pages would run as 0,
        // then 1 to 4, 5 to 8, and 9 alone; jmin cuts the last group short.
        std::vector<std::pair<juce::String, std::unique_ptr<juce::ChildProcess>>> runs;
        for (int i = first; i < juce::jmin (first + count, pages.size()); ++i)
        {
            // A page name can hold a slash, which would point into a subfolder: "sampler/fx"
            // becomes sampler_fx.png. The check below builds the name in the same way, so the two
            // must change together.
            const auto png = dir.getChildFile (pages[i].replace ("/", "_") + ".png");
            // No --quit is passed: a screenshot alone must be enough to make the run end, and one
            // that stays open comes back as -1.
            auto p = start ({ "--page", pages[i], "--screenshot", png.getFullPathName() });
            ASSERT_TRUE (p != nullptr) << pages[i];
            runs.emplace_back (pages[i], std::move (p));
        }
        for (auto& [page, p] : runs)
        {
            // The 60 s count from this call, not from the start of the process. The later runs of
            // a group have already been working while the earlier ones were waited for.
            const auto r = finish (*p, 60000);
            ASSERT_NE (r.code, -1) << page << ": did not end within 60 s: " << r.output;
            EXPECT_EQ (r.code, 0) << page << ": " << r.output;
            const auto image = juce::ImageFileFormat::loadFrom (dir.getChildFile (page.replace ("/", "_") + ".png"));
            ASSERT_TRUE (image.isValid()) << page;
            EXPECT_EQ (image.getWidth(), 1200) << page;
            EXPECT_EQ (image.getHeight(), 880) << page;
        }
    }
    // The extension is replaced, not appended, so simple.png gives simple.png.tmp: no half-written
    // file may stay beside the finished picture.
    EXPECT_FALSE (dir.getChildFile ("simple.png").withFileExtension ("png.tmp").exists());
}

// Each refusal must also help the user: the output has to name something that would have been
// accepted, here a known page and a known action.
TEST_F (AppBatchTest, ReservedAndUnknownNamesExitTwo)
{
    auto r = run ({ "--page", "nowhere", "--quit" });
    EXPECT_EQ (r.code, 2);
    EXPECT_TRUE (r.output.contains ("sampler/fx")) << "lists the known pages: " << r.output;

    r = run ({ "--do", "dance", "--quit" });
    EXPECT_EQ (r.code, 2);
    EXPECT_TRUE (r.output.contains ("click")) << r.output;

    // A preset that cannot be read is reported with its reason, and the run goes on without it
    // and ends with 1.
    r = run ({ "--load", dir.getChildFile ("x.xml").getFullPathName(), "--quit" });
    EXPECT_EQ (r.code, 1);
    EXPECT_TRUE (r.output.contains ("status: Invalid preset file\n" + dir.getChildFile ("x.xml").getFullPathName() + ": no such file"))
        << r.output;
}

// Drives the interface by component names only, then reads the result back from the dumped tree.
TEST_F (AppBatchTest, ClicksThroughNamesAndDumpsTheTree)
{
    const auto json = dir.getChildFile ("tree.json");
    // The actions run before the dump, so the tree must already show their effect: fmPage visible
    // and fmSoloButton toggled on.
    const auto r = run ({ "--page", "sampler", "--do", "click:fmTab", "--do", "click:fmSoloButton", "--do", "style:2",
                          "--dump-tree", json.getFullPathName(), "--quit" });
    ASSERT_EQ (r.code, 0) << r.output;
    // Only the text before the first line break is compared, so lines printed after the status do
    // not matter here.
    EXPECT_EQ (r.output.upToFirstOccurrenceOf ("\n", false, false), "status: Drop an SF2 file here or click FILE > Load SF2...");

    const auto tree = juce::JSON::parse (json);
    ASSERT_TRUE (tree.isObject());
    for (const char* key : { "class", "name", "text", "bounds", "visible", "enabled", "toggle", "props", "children" })
        EXPECT_TRUE (tree.hasProperty (key)) << key;

    // The type is written out because the lambda calls itself by name, which auto would not allow
    // in its own initialiser. The pointer it returns leads into the tree, which must outlive it.
    std::function<const juce::var* (const juce::var&, const juce::String&)> findNode =
        [&] (const juce::var& node, const juce::String& name) -> const juce::var*
    {
        // A node must carry the name and be visible itself. A hidden node is passed over, but its
        // children are still searched, so a match does not prove that its parents are visible.
        if (node["name"].toString() == name && (bool) node["visible"])
            return &node;
        if (auto* children = node["children"].getArray())
            for (auto& child : *children)
                if (auto* found = findNode (child, name))
                    return found;
        return nullptr;
    };
    auto* fm = findNode (tree, "fmPage");
    ASSERT_NE (fm, nullptr) << "the FM tab was clicked";
    auto* solo = findNode (tree, "fmSoloButton");
    ASSERT_NE (solo, nullptr);
    EXPECT_TRUE ((bool) (*solo)["toggle"]);
    auto* band = findNode (tree, "topBar");
    ASSERT_NE (band, nullptr);
    EXPECT_EQ ((*band)["bounds"].getArray()->size(), 4);
}

TEST_F (AppBatchTest, StyleOptionColoursThisRunOnly)
{
    const auto settings = testsupport::testHome().getChildFile (".config/Tactivane/settings.xml");
    // The whole text is compared before and after the run. A missing file reads as empty text, so
    // a settings file newly created by the run would show up too.
    const auto before = settings.loadFileAsString();
    const auto png = dir.getChildFile ("daw.png");
    const auto r = run ({ "--page", "mixer", "--style", "2", "--screenshot", png.getFullPathName() });
    ASSERT_EQ (r.code, 0) << r.output;
    const auto image = juce::ImageFileFormat::loadFrom (png);
    ASSERT_TRUE (image.isValid());
    // Between the tab row and the page (content y 68 to 76) the editor's DAW page colour shows.
    EXPECT_TRUE (guitest::near (image.getPixelAt (600, 58), juce::Colour (0xFFA5A5A5), 3))
        << guitest::hex (image.getPixelAt (600, 58));
    EXPECT_EQ (settings.loadFileAsString(), before) << "the settings file is not written";
}

TEST_F (AppBatchTest, LayerActionsPrintTheMenuCarryABundleAndOpenASideWindow)
{
    const auto folder = dir.getChildFile ("layerActions");
    // The old folder goes first, so that the MyLayer.ovak found at the end can only come from this
    // run's export.
    folder.deleteRecursively();
    folder.createDirectory();
    // The order matters: the copy must precede the paste, and the export must write the file that
    // the import then reads into layer 3. The slash in "My/Layer" is dropped from the file name,
    // giving MyLayer.ovak. Here --quit stands first, and the actions after it must still run.
    const auto r = run ({ "--quit", "--do", "menu:samplerLayerButton2", "--do", "copy-layer:2", "--do", "menu:synthLayerButton4",
                          "--do", "paste-layer:4", "--do", "export-layer:1:My/Layer:" + folder.getFullPathName(),
                          "--do", "import-layer:" + folder.getChildFile ("MyLayer.ovak").getFullPathName() + ":3",
                          "--do", "pop-out" });
    EXPECT_EQ (r.code, 0) << r.output;
    const auto lines = juce::StringArray::fromLines (r.output);
    // Gives the line that follows an exact match. A line that is not found has index -1, so the
    // first line of the output is returned instead.
    auto after = [&lines] (const juce::String& line) { return lines[lines.indexOf (line) + 1]; };
    // The menu of L2 is printed before anything was copied, so its paste entry is disabled; the
    // menu of L4 comes after the copy, so its entry is enabled.
    EXPECT_EQ (after ("menu: 4 Copy Layer L2"), "menu: 5 Paste into Layer L2... [disabled]") << r.output;
    EXPECT_EQ (after ("menu: 4 Copy Layer L4"), "menu: 5 Paste into Layer L4...") << r.output;
    for (const char* expected : { "status: Copied L2 (sampler + synth + mixer) - right-click another layer to paste",
                                  "status: Pasted into L4", "status: Exported: MyLayer.ovak",
                                  "status: Imported into L3: MyLayer", "window: Sampler 420x320" })
        EXPECT_TRUE (lines.contains (expected)) << expected << "\n" << r.output;
    EXPECT_TRUE (folder.getChildFile ("MyLayer.ovak").existsAsFile());

    const auto bad = run ({ "--quit", "--do", "copy-layer:5" });
    EXPECT_EQ (bad.code, 2);
    EXPECT_TRUE (bad.output.contains ("layer \"5\" is not 1..4")) << bad.output;
}

TEST_F (AppBatchTest, FailingActionsSayWhyAndExitNonZero)
{
    const auto badFont = dir.getChildFile ("bad.sf2");
    // This file exists but cannot be read as a sound bank, which tests a different failure from
    // missing.xml and missing.sf2, which are only paths.
    badFont.replaceWithText ("RIFF but not a SoundFont");
    const auto missing = dir.getChildFile ("missing.xml").getFullPathName();
    const auto tree = dir.getChildFile ("alone.json");
    // A tree left by an earlier run would satisfy the check at the end without this run having
    // written one.
    tree.deleteFile();

    const struct
    {
        // The sizes test the limit from both sides: 10x10 is too small each way, while 899x700 is
        // tall enough and only one pixel too narrow. The name "conv reverb" shows that letter case
        // is ignored.
        juce::StringArray args;
        int code;
        const char* says;
    } cases[] = {
        // Refused arguments: 2.
        { { "--style", "9", "--quit" }, 2, "bad style \"9\"; styles: 0 Morlix, 1 Army, 2 DAW" },
        { { "--do", "style:x", "--quit" }, 2, "bad style in \"style:x\"" },
        { { "--do", "style:7", "--quit" }, 2, "bad style in \"style:7\"" },
        { { "--size", "10x10", "--quit" }, 2, "size 10x10 is below the editor's minimum 900x660" },
        { { "--size", "899x700", "--quit" }, 2, "minimum 900x660" },
        { { "--page", "fx", "--do", "fx-type:1:Reverbx", "--quit" }, 2, "type \"Reverbx\" is not 0..43 nor a type's name" },
        // Operations tried and failed: 1.
        { { "--do", "load-synth-preset:" + missing, "--quit" }, 1, "error: synth preset not read: missing.xml" },
        { { "--do", "drop:" + dir.getChildFile ("missing.sf2").getFullPathName(), "--quit" }, 1, "missing.sf2: no such file" },
        { { "--do", "drop:" + badFont.getFullPathName(), "--quit" }, 1, "error: drop: Error: " },
        // What works: 0.
        { { "--style", "DAW", "--do", "style:army", "--quit" }, 0, "" },
        { { "--page", "fx", "--do", "fx-type:2:conv reverb", "--quit" }, 0, "fxRow2: Conv Reverb" },
        { { "--page", "fx", "--dump-tree", tree.getFullPathName() }, 0, "" },
    };
    for (const auto& c : cases)
    {
        const auto r = run (c.args);
        const auto shown = c.args.joinIntoString (" ");
        EXPECT_EQ (r.code, c.code) << shown << "\n" << r.output;
        EXPECT_TRUE (r.output.contains (c.says)) << shown << "\n" << r.output;
        // The expected error reads "synth preset not read: missing.xml", which does not contain
        // this text, so the check only catches a status that shows the unread file as loaded.
        EXPECT_FALSE (r.output.contains ("synth preset: missing")) << shown << ": a file not read names no layer";
    }
    EXPECT_TRUE (juce::JSON::parse (tree).isObject()) << "the tree alone is written and the run ends";
}

TEST_F (AppBatchTest, NoStrayLevelBarInTheTopRowAtAnySize)
{
    // A silent master meter shows no level at the design size or any other.
    for (const char* size : { "1200x880", "1400x900", "1000x700", "900x660" })
    {
        const auto png = dir.getChildFile (juce::String ("top") + size + ".png");
        const auto json = dir.getChildFile (juce::String ("top") + size + ".json");
        // The tree and the picture come from the same run, so the meter's bounds fit the pixels
        // they are used on.
        const auto r = run ({ "--page", "mixer", "--style", "0", "--size", size, "--dump-tree", json.getFullPathName(),
                              "--screenshot", png.getFullPathName() });
        ASSERT_EQ (r.code, 0) << size << ": " << r.output;
        const auto image = juce::ImageFileFormat::loadFrom (png);
        const auto meter = guitest::treeNode (juce::JSON::parse (json), "masterMeter");
        ASSERT_TRUE (image.isValid() && meter.isObject()) << size;
        const auto* b = meter["bounds"].getArray();
        ASSERT_TRUE (b != nullptr && b->size() == 4) << size;
        // The four numbers are x, y, width and height.
        const juce::Rectangle<int> area ((int) (*b)[0], (int) (*b)[1], (int) (*b)[2], (int) (*b)[3]);
        // Two more pixels are searched on each side, so a bar just outside the meter is caught
        // too: a meter at y 10 with height 20 is read from row 8 to row 31.
        for (int y = area.getY() - 2; y < area.getBottom() + 2; ++y)
            for (int x = area.getX() - 2; x < area.getRight() + 2; ++x)
                ASSERT_FALSE (guitest::near (image.getPixelAt (x, y), juce::Colour (0xFFE8922A), 60))
                    << size << ": accent at (" << x << ", " << y << ")";
    }
}

TEST_F (AppBatchTest, TheSettingsPanelShowsTheApplicationsBuildStamp)
{
    // The stamp reaches the application alone; a panel left without it would show the epoch.
    const auto json = dir.getChildFile ("settings.json");
    const auto r = run ({ "--page", "bar/settings", "--dump-tree", json.getFullPathName(), "--quit" });
    ASSERT_EQ (r.code, 0) << r.output;
    const auto tree = json.loadFileAsString();
    // The dump is searched as plain text, so the test does not depend on which component holds the
    // line. The quote that closes the JSON string ends the line.
    const auto at = tree.indexOf ("EXPORT SETTINGS");
    ASSERT_GE (at, 0) << "the panel's version line is in the tree";
    const auto line = tree.substring (at).upToFirstOccurrenceOf ("\"", false, false);
    EXPECT_TRUE (line.contains ("(built on ")) << line;
    EXPECT_FALSE (line.contains ("01/01/1970")) << line;
}
