// The renderer's exit status tells the truth: a run either does all that was asked (and writes
// every file named) or ends non-zero with the reason on standard error, writing no output.
#include "RenderRun.h"
#include <gtest/gtest.h>

namespace
{
// Runs the renderer binary over a table of command lines and checks exit status, message and files
// for each. Every case shares one folder under the test home, and old outputs are deleted before
// each run so that a file found afterwards was written by that run. Successful imports must also
// be audible, and failed runs must leave no output.
juce::File folder()
{
    auto d = testsupport::testHome().getChildFile ("exit-status");
    d.createDirectory();
    return d;
}

float peakOf (const juce::File& wav)
{
    const auto b = rendertest::readWav (wav);
    // A WAV with no samples counts as silence, so an empty output fails the loudness check instead
    // of being measured.
    return b.getNumSamples() > 0 ? b.getMagnitude (0, b.getNumSamples()) : 0.0f;
}
} // namespace

TEST (ExitStatus, RenderRunsDoWhatTheyAskOrSayWhy)
{
    const juce::File sample ("/usr/share/lmms/samples/instruments/piano01.ogg");
    if (! sample.existsAsFile())
        GTEST_SKIP() << "lmms-common missing";
    const auto midi = rendertest::writeMidi (folder().getChildFile ("in.mid"));
    const auto broken = folder().getChildFile ("broken.wav");
    // The file exists but cannot be decoded, so the import fails on its content and not on a
    // missing path.
    broken.replaceWithText ("RIFF but not really");
    const auto arp = folder().getChildFile ("arp.xml");
    const auto bundle = folder().getChildFile ("layer.ovak");

    struct Case
    {
        const char* what;
        juce::StringArray args;   // beside --out OUT.wav
        int status;
        const char* said;         // on standard error or output; empty: nothing checked
        bool writesOut;
        juce::File alsoWritten;
    };
    // Status 1 is expected where the work cannot be done, and 2 where an option that writes its
    // own file and ends the run is combined with a render. The import of "," passes a value that
    // names no file, which must be told apart from a file that fails to load.
    const std::vector<Case> cases {
        { "an imported recording is rendered", { "--import-audio", sample.getFullPathName(), "--midi", midi.getFullPathName() },
          0, "", true, {} },
        { "an imported recording is rendered and its layer written",
          { "--import-audio", sample.getFullPathName(), "--midi", midi.getFullPathName(), "--export-layer", bundle.getFullPathName() },
          0, "", true, bundle },
        { "an import that fails renders nothing",
          { "--import-audio", broken.getFullPathName(), "--midi", midi.getFullPathName() }, 1, "broken.wav", false, {} },
        { "an import of nothing", { "--import-audio", ",", "--midi", midi.getFullPathName() }, 1,
          "--import-audio needs at least one audio file", false, {} },
        { "zones printed without an import", { "--print-zones", "--midi", midi.getFullPathName() }, 1,
          "--print-zones goes with --import-audio", false, {} },
        { "an arp preset saved beside a render", { "--arp", "3", "--save-arp", arp.getFullPathName(), "--midi", midi.getFullPathName() },
          2, "--save-arp writes its file and ends the run without rendering", false, {} },
        { "effect information beside a render", { "--fx-info", "23", "--midi", midi.getFullPathName() }, 2,
          "--fx-info writes its file and ends the run without rendering", false, {} },
        { "a render into a folder that does not exist", { "--midi", midi.getFullPathName() }, 1, "", false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto out = folder().getChildFile ("x.wav");
        // This case is picked by its description, so rewording "does not exist" in the table would
        // send it to the ordinary folder, where the render succeeds.
        if (juce::String (c.what).contains ("does not exist"))
            out = folder().getChildFile ("no-such-folder/x.wav");
        // All but one of the cases write to the same x.wav; without this, the output of an earlier
        // success would make a later refusal look as if it had rendered.
        out.deleteFile();
        if (c.alsoWritten != juce::File())
            c.alsoWritten.deleteFile();
        juce::StringArray command { ONDAVELL_RENDER_BINARY };
        command.addArray (c.args);
        command.addArray ({ "--out", out.getFullPathName() });
        const auto r = testsupport::runProgramErrors (command);
        EXPECT_EQ (r.exitCode, c.status) << r.output;
        if (juce::String (c.said).isNotEmpty())
            EXPECT_TRUE (r.output.contains (c.said)) << r.output;
        // Also covers the missing-folder case, whose exact wording is left unchecked: some reason
        // must still be printed.
        if (c.status != 0)
            EXPECT_TRUE (r.output.trim().isNotEmpty()) << "a failed run says why";
        EXPECT_EQ (out.existsAsFile(), c.writesOut) << r.output;
        if (c.writesOut)
            EXPECT_GT (peakOf (out), 0.01f) << "the imported recording sounds";
        // A default File marks a case with no second output; only the layer export names one.
        if (c.alsoWritten != juce::File())
            EXPECT_TRUE (c.alsoWritten.existsAsFile()) << r.output;
    }
    // Checked after the loop: the refused --save-arp run must not have saved its preset before
    // giving up.
    EXPECT_FALSE (arp.existsAsFile());
}
