/*
 * Runs the render program as a separate process with --plim-trap and checks its exit code, its
 * printed lines and the rules file it leaves behind. Each printed line holds the path of a try, a
 * tab, then its changes. The runs build on each other: the second one counts on the ten tries of
 * the first still being in the folder.
 */
#include "GeneratorsTestUtil.h"
#include "support/TestSupport.h"
#include "state/generators/Regles.h"

using namespace generatorstest;

class RenderPlimTrap : public Fixture {};

TEST_F (RenderPlimTrap, RollsFromTheCommandLine)
{
    const auto ref = writeReference (folder, "Kick");
    const auto run = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-trap", ref.getFullPathName(), "--profile", "Reese", "--seed", "42" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    juce::StringArray lines;
    lines.addLines (run.output.trim());
    ASSERT_EQ (lines.size(), 10) << run.output;   // the template's "variations : 10"
    EXPECT_TRUE (lines[0].startsWith (folder.getChildFile ("Plim Trap - essais/Kick PT01.xml").getFullPathName() + "\t")) << lines[0];
    EXPECT_TRUE (PlimTrap::rulesFile().existsAsFile());
    EXPECT_TRUE (PlimTrap::section (PlimTrap::lireFichier(), "Journal").contains ("10 essais Reese")) << PlimTrap::lireFichier();
    EXPECT_TRUE (PlimTrap::section (PlimTrap::lireFichier(), "Journal").contains ("(graine 42)"));

    // The same seed again gives the same changes under the next numbers.
    const auto again = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-trap", ref.getFullPathName(), "--profile", "Reese", "--seed", "42" });
    juce::StringArray second;
    second.addLines (again.output.trim());
    ASSERT_EQ (second.size(), 10);
    // Numbering goes on after the ten tries already there, so the first new one is 11.
    EXPECT_TRUE (second[0].contains ("Kick PT11.xml\t"));
    // Only the text after the tab is compared, since the paths differ by their number.
    EXPECT_EQ (second[0].fromFirstOccurrenceOf ("\t", false, false), lines[0].fromFirstOccurrenceOf ("\t", false, false));

    const auto bad = folder.getChildFile ("bad.xml");
    bad.replaceWithText ("<Other/>");
    const auto refused = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-trap", bad.getFullPathName() });
    EXPECT_EQ (refused.exitCode, 1);
    EXPECT_TRUE (refused.output.contains ("Ce fichier n'est pas un preset Ondavell.")) << refused.output;
    // A seed that is not a number is a usage error and gives 2, while the refused preset above
    // gave 1.
    EXPECT_EQ (testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-trap", ref.getFullPathName(), "--seed", "x" }).exitCode, 2);
}
