// ondavell-render --zav-band: bands added to a master Zav AV slot; bad settings are refused.
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// Puts 37 in the master chain on every run, so callers pass only bands. A program that cannot be
// started gives -1 and leaves `output` unchanged.
int rendreZav (const juce::StringArray& extra, juce::String& output)
{
    auto wav = testsupport::testHome().getChildFile ("zavband.wav");
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY, "--out", wav.getFullPathName(), "--seconds", "0.3", "--master-fx", "37" };
    cmd.addArray (extra);
    juce::ChildProcess p;
    if (! p.start (cmd, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return -1;
    // Emptied before waiting, or a child with much to print would block on a full pipe.
    output = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    return (int) p.getExitCode();
}
} // namespace

TEST (RenderTool, ZavBandsFillTheMasterEqualiserOrAreRefused)
{
    juce::String out;
    // Three bands for slot 1, the only slot the fixed list fills.
    EXPECT_EQ (rendreZav ({ "--zav-band", "1:forme=3,freq=80,pente=3", "--zav-band", "1:forme=0,freq=1000,gain=6,q=1",
                            "--zav-band", "1:dyn=1,seuil=-30,plage=-4,attaque=5,relache=80,canal=3,bypass=0" }, out), 0) << out;
    for (auto bad : { "9:freq=100", "0:freq=100", "x:freq=100", "1:frequency=100", "1:freq=abc", "1:freq", "1" })
    {
        EXPECT_NE (rendreZav ({ "--zav-band", bad }, out), 0) << bad;
        // The option's name in the message ties the failure to the band, not to the fixed
        // arguments.
        EXPECT_TRUE (out.contains ("--zav-band")) << bad << ": " << out;
    }
}
