// The flute, brass, sax and guitar pages from outside: the batch `click:` on their cards, the
// tree dump's enabled and alpha, and the engine switched off dimming the page while its controls
// stay usable.
#include "engines/physical/PhysiqueParams.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
/** The node of the tree whose child is named `name` (a knob cell or a slider row holding its
    named slider); void when none. */
juce::var holderOf (const juce::var& node, const juce::String& name)
{
    if (auto* children = node["children"].getArray())
        for (const auto& child : *children)
        {
            if (child["name"].toString() == name)
                return node;
            if (auto found = holderOf (child, name); ! found.isVoid())
                return found;
        }
    return {};
}
} // namespace

TEST (ModelPagesBatch, CardClicksAndDimmingShowInTheTree)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/flute", "--do", "physical-set:windKind=0", "--do",
                                                       "click:flute_kind_ney" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_FALSE ((bool) guitest::treeNode (r.tree, "flute_windClick")["enabled"]);
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "flute_kind_ney")["toggle"]);

    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/guitar", "--do", "click:gtr_string_steel" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "gtr_pluck_pick")["toggle"]);
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "gtr_body_dreadnought")["toggle"]);

    const std::pair<const char*, const char*> pages[] = { { "physical/flute", "flute_kind_concert" },
                                                           { "physical/brass", "brass_kind_trumpet" },
                                                           { "physical/sax", "saxOutputView" },
                                                           { "physical/guitar", "gtr_string_nylon" } };
    for (const auto& [page, noeud] : pages)
    {
        r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", page, "--do", "physical-set:enabled=0" });
        ASSERT_EQ (r.code, 0) << r.out;
        EXPECT_NEAR ((double) guitest::treeNode (r.tree, noeud)["alpha"], 0.42, 0.01) << page;
        r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", page, "--do", "physical-set:enabled=1" });
        EXPECT_NEAR ((double) guitest::treeNode (r.tree, noeud)["alpha"], 1.0, 0.01) << page;
    }
}

TEST (ModelPagesBatch, AnEngineOffDimsItsKnobsAndLeavesThemUsable)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // The objects page's knobs and the sax page's BREATH row, each a cell holding its slider.
    const std::pair<const char*, const char*> cases[] = { { "physical/objects", "phys_aDecay" },
                                                           { "physical/objects", "phys_balance" },
                                                           { "physical/sax", "sax_saxPress" } };
    for (const auto& [page, slider] : cases)
    {
        for (const bool on : { false, true })
        {
            const auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", page, "--do",
                                                                      on ? "physical-set:enabled=1" : "physical-set:enabled=0" });
            ASSERT_EQ (r.code, 0) << r.out;
            const auto cell = holderOf (r.tree, slider);
            ASSERT_FALSE (cell.isVoid()) << slider;
            EXPECT_NEAR ((double) cell["alpha"], on ? 1.0 : 0.42, 0.01) << page << " " << slider;
            EXPECT_TRUE ((bool) cell["enabled"]) << slider;
            EXPECT_TRUE ((bool) guitest::treeNode (r.tree, slider)["enabled"]) << slider;
        }
    }
}
