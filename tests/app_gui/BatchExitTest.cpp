// Batch actions that were asked and not done end the run non-zero with the reason; names that had
// to change to become file names say how.
#include "support/TestSupport.h"
#include "support/GuiTestSupport.h"
#include "core/settings/Produits.h"
#include <gtest/gtest.h>

TEST (BatchExit, ActionsNotDoneEndNonZero)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // A folder where the chain's file should go: the write fails even for a user who may write anywhere.
    const auto chains = Produits::sousDossier ("FX Chains");
    ASSERT_TRUE (chains.getChildFile ("Blocked.fxchain").createDirectory());

    struct Case
    {
        const char* what;
        juce::StringArray args;
        int status;
        const char* said;
    };
    const Case cases[] = {
        { "an FX chain that cannot be written", { "--page", "fx", "--do", "fxchain-save:Blocked" }, 1,
          "error: fxchain-save: " },
        { "an FX chain saved", { "--page", "fx", "--do", "fxchain-save:Kept" }, 0, "fxchain: Kept" },
        { "a DNA instrument named ..", { "--page", "dna", "--do", "dna-new:.." }, 1,
          "error: dna-new: Not a name: \"..\" leaves no folder name (removed the leading dots)" },
        { "a DNA instrument whose name leaves its folder", { "--page", "dna", "--do", "dna-new:../../escape-dna" }, 0,
          "dna-new: As \"escape-dna\": removed the path separators and the leading dots." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::StringArray args (c.args);
        args.add ("--quit");
        const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY, args, 60000);
        EXPECT_EQ (r.exitCode, c.status) << r.output;
        EXPECT_TRUE (r.output.contains (c.said)) << r.output;
    }
    EXPECT_TRUE (chains.getChildFile ("Kept.fxchain").existsAsFile());
    EXPECT_TRUE (chains.getChildFile ("Blocked.fxchain").isDirectory());

    // No hidden or dotted folder was made anywhere in the home.
    for (const auto& f : testsupport::testHome().findChildFiles (juce::File::findDirectories, true, "*escape-dna*"))
        EXPECT_EQ (f.getFileName(), "escape-dna") << f.getFullPathName();
}
