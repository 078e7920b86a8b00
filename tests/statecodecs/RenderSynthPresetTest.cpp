/*
 * Runs the ONDAVELL_RENDER_BINARY executable as a separate program and judges it by exit code,
 * printed output and the preset files it leaves on disk. A preset saved from an effect list is
 * loaded and saved again and must give the same text; then damaged, absent or unacceptable input
 * must make the run fail.
 */
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
testsupport::ProgramRun render (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    return testsupport::runProgram (cmd);
}
} // namespace

TEST (RenderSynthPreset, FileWorkRoundTripsByteForByte)
{
    const auto dir = testsupport::testHome().getChildFile ("render-presets");
    ASSERT_TRUE (dir.createDirectory());
    const auto first = dir.getChildFile ("Bright Lead.xml");
    // The copy keeps its file name and changes only its folder, because the text carries a name
    // equal to the file's stem and both texts are compared whole.
    const auto second = dir.getChildFile ("again").getChildFile ("Bright Lead.xml");
    ASSERT_TRUE (second.getParentDirectory().createDirectory());

    auto run = render ({ "--synth-fx", "2,24,35", "--save-synth-preset", first.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto text = first.loadFileAsString();
    EXPECT_TRUE (text.contains ("name=\"Bright Lead\""));
    EXPECT_TRUE (text.contains ("<MasterFxChain>"));
    EXPECT_TRUE (text.contains ("\r\n"));

    run = render ({ "--synth-preset", first.getFullPathName(), "--save-synth-preset", second.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto again = second.loadFileAsString();
    EXPECT_EQ (again, text);

    // A file that cannot be read: the reason, exit 1, and nothing written.
    const auto third = dir.getChildFile ("third.xml");
    const auto bad = dir.getChildFile ("cut.xml");
    // Half of the text leaves the root element unclosed, so the file exists but is not well-formed
    // XML.
    bad.replaceWithText (text.substring (0, text.length() / 2));
    run = render ({ "--synth-preset", bad.getFullPathName(), "--save-synth-preset", third.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("cut.xml")) << run.output;
    EXPECT_FALSE (third.exists());
    run = render ({ "--synth-preset", dir.getChildFile ("none.xml").getFullPathName() });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("does not exist")) << run.output;
    run = render ({ "--synth-fx", "2,99" });
    EXPECT_NE (run.exitCode, 0);
}
