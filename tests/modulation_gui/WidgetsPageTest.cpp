// The widgets page from outside: the knobs in the tree dump, and menus opened and chosen with
// --do menu:NAME[:ID].
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::var trouver (const juce::var& node, const juce::String& name) { return guitest::treeNode (node, name); }
} // namespace

TEST (WidgetsPage, TreeDumpAndMenus)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    const auto dir = testsupport::testHome().getChildFile ("widgets");
    dir.createDirectory();
    const auto json = dir.getChildFile ("tree.json");
    auto run = testsupport::runProgram (ONDAVELL_APP_BINARY,
                                        { "--page", "widgets", "--do", "menu:sheet_all", "--do", "menu:sheet_cutoff:300",
                                          "--dump-tree", json.getFullPathName(), "--quit" },
                                        60000);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // The modulation menu of the all-sources knob, submenus indented.
    EXPECT_TRUE (run.output.contains ("menu: 0 LFO\n  menu: 100 LFO 1 [ticked]")) << run.output;
    EXPECT_TRUE (run.output.contains ("menu: 1 Play controls (pressure, velocity...)...")) << run.output;
    EXPECT_TRUE (run.output.contains ("  menu: 810 Remove all")) << run.output;

    const auto tree = juce::JSON::parse (json);
    const auto all = trouver (tree, "sheet_all");
    ASSERT_FALSE (all.isVoid());
    EXPECT_EQ (all.getProperty ("paramId", {}).toString(), "sheet_all");
    EXPECT_EQ ((int) all.getProperty ("macro", 0), -1);
    ASSERT_NE (all.getProperty ("rings", {}).getArray(), nullptr);
    EXPECT_EQ (all.getProperty ("rings", {}).getArray()->size(), 15);
    EXPECT_EQ (all.getProperty ("rings", {})[0].getProperty ("label", {}).toString(), "TIMBRE");
    EXPECT_DOUBLE_EQ ((double) all.getProperty ("rings", {})[0].getProperty ("depth", {}), 0.5);
    // Choosing 300 removed the cutoff's LFO 1 depth: no ring is left.
    const auto cutoff = trouver (tree, "sheet_cutoff");
    EXPECT_DOUBLE_EQ ((double) cutoff.getProperty ("value", {}), 1000.0);
    EXPECT_EQ (cutoff.getProperty ("rings", {}).getArray()->size(), 0);

    // A component that opens no menu, and a missing item.
    run = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "widgets", "--do", "menu:saveButton", "--quit" }, 60000);
    EXPECT_EQ (run.exitCode, 2);
    EXPECT_TRUE (run.output.contains ("opens no menu")) << run.output;
    run = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "widgets", "--do", "menu:sheet_all:4242", "--quit" }, 60000);
    EXPECT_EQ (run.exitCode, 2);
    EXPECT_TRUE (run.output.contains ("no item 4242")) << run.output;
}
