// ondavell-render --master-fx: fills the processor's master chain; bad lists are refused.
// --zav-band adds bands to a master Zav AV slot.
#include "RenderRun.h"
#include <gtest/gtest.h>

namespace
{
// Every run writes the same masterfx.wav, which no test here reads back: only the exit code and
// the printed text count. The text replaces what `output` held, so a caller can reuse one string.
// No score is given.
int renderExitCode (const juce::StringArray& extra, juce::String& output)
{
    auto wav = testsupport::testHome().getChildFile ("masterfx.wav");
    juce::StringArray args { "--out", wav.getFullPathName(), "--seconds", "0.5", "--block", "300" };
    args.addArray (extra);
    const auto r = rendertest::runRender (args);
    output = r.output;
    return r.exitCode;
}
} // namespace

TEST (RenderTool, MasterFxListFillsTheMasterChainOrIsRefused)
{
    juce::String out;
    EXPECT_EQ (renderExitCode ({ "--master-fx", "1,2,3,5,8,11,13,14" }, out), 0) << out;
    EXPECT_EQ (renderExitCode ({ "--master-fx", "12,37" }, out), 0) << out;   // recognised, pass through for now
    // Each value breaks the list in its own way: a lone 44, nine entries where the list of eight
    // above passes, an empty entry between commas, a negative number, a word.
    for (auto bad : { "44", "1,2,3,4,5,6,7,8,9", "2,,3", "-1", "x" })
    {
        EXPECT_NE (renderExitCode ({ "--master-fx", bad }, out), 0) << bad;
        // The message must name the option, so a run that fails for another reason does not count
        // as a refusal.
        EXPECT_TRUE (out.contains ("--master-fx")) << bad << ": " << out;
    }
}

TEST (RenderTool, ZavBandsFillTheMasterEqualiserOrAreRefused)
{
    juce::String out;
    // The option is repeated for the same slot, 1, and each use carries its own comma-separated
    // key=value settings.
    EXPECT_EQ (renderExitCode ({ "--master-fx", "37", "--zav-band", "1:forme=3,freq=80,pente=3",
                                 "--zav-band", "1:forme=0,freq=1000,gain=6,q=1",
                                 "--zav-band", "1:dyn=1,seuil=-30,plage=-4,attaque=5,relache=80,canal=3,bypass=0" }, out), 0) << out;
    // One mistake each: slots 9 and 0, a slot that is no number, an unknown key, a value that is
    // no number, a key without '=', and a slot without settings.
    for (auto bad : { "9:freq=100", "0:freq=100", "x:freq=100", "1:frequency=100", "1:freq=abc", "1:freq", "1" })
    {
        EXPECT_NE (renderExitCode ({ "--master-fx", "37", "--zav-band", bad }, out), 0) << bad;
        EXPECT_TRUE (out.contains ("--zav-band")) << bad << ": " << out;
    }
}

TEST (RenderTool, MasterFxChainFileIsTheMasterChainOrIsRefused)
{
    const auto dir = testsupport::testHome().getChildFile ("fxchainrender");
    dir.createDirectory();
    const auto midi = rendertest::writeMidi (dir.getChildFile ("c.mid"));
    // Wraps one Slot element in the chain file's markup, so each case below differs only in that
    // slot.
    auto chainFile = [&dir] (const char* name, const char* slot)
    {
        auto f = dir.getChildFile (juce::String (name) + ".fxchain");
        f.replaceWithText (juce::String ("<FxChainPreset version=\"1\"><MasterFxChain>") + slot + "</MasterFxChain></FxChainPreset>");
        return f;
    };
    auto peak = [&] (const juce::StringArray& extra)
    {
        const auto wav = dir.getChildFile ("out.wav");
        // Without this, a run that wrote nothing would be measured on the file of the run before.
        wav.deleteFile();
        juce::StringArray args { "--synth", "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(), "--seconds", "0.5" };
        args.addArray (extra);
        const auto r = rendertest::runRender (args);
        // EXPECT, as gtest's ASSERT macros cannot be used in a lambda that returns a value.
        EXPECT_EQ (r.exitCode, 0) << r.output;
        return testsupport::peakAbs (rendertest::readWav (wav));
    };
    const float plain = peak ({});
    // Must stop here on silence: `plain` is the yardstick of both comparisons below and the
    // divisor of the second.
    ASSERT_GT (plain, 0.01f);
    // A Utility slot that mutes, read from the file, silences the instrument; the file's chain
    // replaces what --master-fx put there.
    const auto muted = chainFile ("muted", "<Slot i=\"0\" type=\"22\" enabled=\"1\" mix=\"1\" utMute=\"1\"/>");
    const float fromFile = peak ({ "--master-fx", "2", "--master-fxchain", muted.getFullPathName() });
    EXPECT_LT (fromFile, 0.05f * plain);   // only the mute's first fade is heard
    const auto quieter = chainFile ("quieter", "<Slot i=\"3\" type=\"22\" enabled=\"1\" mix=\"1\" utGainDb=\"-12\"/>");
    // -12 dB is 10^(-12/20) = 0.251 of the peak; the tolerance accepts about -13.1 to -11 dB. The
    // slot's index is 3, so a chain whose only slot is not the first is covered too.
    EXPECT_NEAR (peak ({ "--master-fxchain", quieter.getFullPathName() }) / plain, 0.251, 0.03);

    juce::String out;
    // Well-formed XML with another root element; the second path in the loop is a file that is
    // never created.
    const auto wrongRoot = dir.getChildFile ("wrong.fxchain");
    wrongRoot.replaceWithText ("<OndavellPreset/>");
    for (const auto& bad : { wrongRoot.getFullPathName(), dir.getChildFile ("missing.fxchain").getFullPathName() })
    {
        EXPECT_NE (renderExitCode ({ "--master-fxchain", bad }, out), 0) << bad;
        EXPECT_TRUE (out.contains ("--master-fxchain")) << out;
    }
}
