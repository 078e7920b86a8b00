// The explorer pages and actions of the batch run, from outside: the four pages in the three
// styles give pictures, the tree dump carries the explorers' props, the actions print the rows,
// and the current sound's menu prints through the menu action.
#include "ExplorerFixture.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>

namespace
{
// Runs the app binary once per scenario and judges it from outside, by exit code, printed text,
// the tree dump and the files it leaves behind. The test process and the app share the main
// presets folder: the fixture writes the library there before each test, and the tests read back
// sidecars the app has changed. Actions given with "--do" run in the order listed, and the tree
// shows the state after the last one.
struct ExplorerBatchTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Writing the library empties the folder first, so a favourite set by one test cannot
        // alter the lists another test expects.
        explorertest::writeLibrary (PluginSettings::getMainPresetsFolder());
        dir = testsupport::testHome().getChildFile ("explorer-batch");
        dir.createDirectory();
    }
    static juce::StringArray rows (const juce::var& node)
    {
        juce::StringArray out;
        // A node without a "rows" array gives an empty list, so the comparison fails with a
        // readable difference instead of dereferencing null.
        if (auto* a = node["props"]["rows"].getArray())
            for (const auto& r : *a)
                out.add (r.toString());
        return out;
    }
    juce::File dir;
};
} // namespace

TEST_F (ExplorerBatchTest, FourPagesInThreeStylesGivePictures)
{
    for (const auto* page : { "explorer", "explorer/tags", "presets", "presets/folded" })
        for (int style = 0; style < 3; ++style)
        {
            // The slash in a page name would point into a subfolder, so it becomes an underscore:
            // "presets/folded" in style 2 is written to "presets_folded2.png".
            const auto png = dir.getChildFile (juce::String (page).replace ("/", "_") + juce::String (style) + ".png");
            const auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", page, "--style", juce::String (style),
                                                                     "--screenshot", png.getFullPathName() }, false);
            EXPECT_EQ (r.code, 0) << page << " " << style << ": " << r.out;
            // Loading a missing or undecodable file yields an invalid image, so this checks the
            // picture itself and not just the exit code.
            EXPECT_TRUE (juce::ImageFileFormat::loadFrom (png).isValid()) << page;
        }
    // Showing the folded page leaves the user's fold alone.
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("presets"));
}

TEST_F (ExplorerBatchTest, TreeDumpCarriesTheExplorersProps)
{
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "explorer", "--do", "explorer-search:pad",
                                                       "--do", "explorer-sort:za" });
    ASSERT_EQ (r.code, 0) << r.out;
    // The search prints its rows before the sort action runs, so they are still in A-Z order, with
    // numbers compared by value: "Pad 2" comes before "Pad 10".
    EXPECT_TRUE (r.out.contains ("explorer: 3 sounds: Pad 2, Pad 10, Warm Pad")) << r.out;
    const auto browser = guitest::treeNode (r.tree, "soundBrowser");
    ASSERT_TRUE (browser.isObject());
    // The dump comes after both actions, so the same three rows are now reversed.
    EXPECT_EQ (rows (browser), juce::StringArray ({ "Warm Pad", "Pad 10", "Pad 2" }));
    EXPECT_EQ ((int) browser["props"]["count"], 3);
    EXPECT_EQ (browser["props"]["query"].toString(), "pad");
    EXPECT_EQ (browser["props"]["sort"].toString(), "za");
    EXPECT_EQ (browser["props"]["tab"].toString(), "all");

    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "presets/folded" });
    const auto panel = guitest::treeNode (r.tree, "presetsPanel");
    EXPECT_TRUE ((bool) panel["props"]["folded"]);
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "presets", "--do", "explorer-tab:fav" });
    // These are the two sounds the library writes with the favourite flag set.
    EXPECT_TRUE (r.out.contains ("explorer: 2 sounds: Glass Bells, Warm Pad")) << r.out;
    const auto compact = guitest::treeNode (r.tree, "presetsExplorer");
    EXPECT_EQ (compact["props"]["tab"].toString(), "fav");
    // The run before this one showed the folded page, so an open panel here also shows that the
    // fold did not carry over.
    EXPECT_FALSE ((bool) guitest::treeNode (r.tree, "presetsPanel")["props"]["folded"]);
}

TEST_F (ExplorerBatchTest, ActionsOpenAndFavourAndRefuseBadArguments)
{
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "explorer", "--do", "explorer-open:Deep Bass" });
    ASSERT_EQ (r.code, 0) << r.out;
    // A double click loads and closes: the host is hidden, the side panel shows it current.
    EXPECT_EQ (guitest::treeNode (r.tree, "presetsExplorer")["props"]["current"].toString(), "Deep Bass");

    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "presets", "--do", "explorer-fav:Pad 2", "--do", "explorer-tab:fav" });
    EXPECT_TRUE (r.out.contains ("Pad 2")) << r.out;
    // "Pad 2" starts with fav 0, so finding 1 in its sidecar shows that the action reached the
    // disk and not only the list in memory.
    EXPECT_TRUE (PluginSettings::getMainPresetsFolder().getChildFile ("Pad 2.pmeta").loadFileAsString().contains ("fav=\"1\""));

    // One bad argument of each kind: an unknown tab, an unknown sort key and a name no sound in
    // the library has.
    for (const auto* bad : { "explorer-tab:none", "explorer-sort:size", "explorer-open:Nobody" })
    {
        r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "presets", "--do", bad });
        EXPECT_NE (r.code, 0) << bad;
        EXPECT_TRUE (r.out.contains ("error")) << bad << ": " << r.out;
    }
}

TEST_F (ExplorerBatchTest, TheCurrentSoundsMenuPrints)
{
    const auto preset = PluginSettings::getMainPresetsFolder().getChildFile ("Warm Pad.xml");
    // Loading the preset first makes it the current sound, whose menu is the one printed.
    const auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--load", preset.getFullPathName(), "--page", "explorer",
                                                             "--do", "menu:soundBrowser/menuButton" });
    EXPECT_TRUE (r.out.contains ("Warm Pad")) << r.out;
    // "Warm Pad" is written as a favourite, so its menu offers removal.
    EXPECT_TRUE (r.out.contains ("Remove from Favorites")) << r.out;
    EXPECT_TRUE (r.out.contains ("Delete...")) << r.out;
}
