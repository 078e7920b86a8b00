// The flute, brass, sax and guitar pages from outside: the batch `click:` on their cards, the
// tree dump's enabled and alpha, and the engine switched off dimming the page.
#include "engines/physical/PhysiqueParams.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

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
        // The page stays whole while its model is off: its captions stay readable.
        EXPECT_NEAR ((double) guitest::treeNode (r.tree, noeud)["alpha"], 1.0, 0.01) << page;
        r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", page, "--do", "physical-set:enabled=1" });
        EXPECT_NEAR ((double) guitest::treeNode (r.tree, noeud)["alpha"], 1.0, 0.01) << page;
    }
}
