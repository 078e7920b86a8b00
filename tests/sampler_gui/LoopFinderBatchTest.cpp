// The page sampler/loopfinder run by the application in batch mode: FIND and AUTO FIND clicked by
// name, the run waiting for the search, and the window's props in the tree dump.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
const char* const fluteRecording = "/usr/share/lmms/samples/instruments/flute01.ogg";
}

TEST (LoopFinderBatch, AutoFindOnThePageWaitsForItsResult)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    if (testsupport::systemFile (fluteRecording) == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    {
        const auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--sample", fluteRecording, "--page", "sampler/loopfinder" });
        ASSERT_EQ (r.code, 0) << r.out;
        const auto finder = guitest::treeNode (r.tree, "loopFinder");
        EXPECT_TRUE ((bool) finder["visible"]);
        EXPECT_EQ ((int) finder["sampleIndex"], 0);
        EXPECT_FALSE ((bool) finder["searching"]);
    }
    {
        const auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--sample", fluteRecording, "--page", "sampler",
                                                                 "--do", "click:findButton", "--do", "click:autoFindButton" });
        ASSERT_EQ (r.code, 0) << r.out;
        const auto finder = guitest::treeNode (r.tree, "loopFinder");
        EXPECT_TRUE ((bool) finder["visible"]);
        EXPECT_FALSE ((bool) finder["searching"]) << "the run waited for the search";
        EXPECT_LT ((int) finder["loopStart"], (int) finder["loopEnd"]);
        EXPECT_GE ((double) finder["quality"], 0.85);
        EXPECT_EQ (guitest::treeNode (r.tree, "autoFindButton")["text"].toString(), "AUTO FIND");
    }
}
