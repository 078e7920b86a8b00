// Files the renderer refuses: each refusal names the file and the reason on standard error, without
// the usage, and the run fails; the Shaper state options work for renders.
#include "RenderRun.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Creates the folder on each call, which does nothing when it is there already, so callers need no
// set-up.
juce::File folder()
{
    auto d = testsupport::testHome().getChildFile ("render-refusals");
    d.createDirectory();
    return d;
}

// Replaces any earlier content and returns the file, whose path goes into a case's arguments.
juce::File text (const juce::String& name, const juce::String& content)
{
    auto f = folder().getChildFile (name);
    f.replaceWithText (content);
    return f;
}
} // namespace

TEST (RenderRefusals, NameTheFileAndTheReason)
{
    const auto midi = rendertest::writeMidi (folder().getChildFile ("one.mid"));
    const auto out = folder().getChildFile ("out.wav");
    const auto notText = text ("text.wav", "this is text, not audio");
    const auto junk = text ("junk.bin", "random bytes 0123456789");
    // The only region points to a sample that does not exist, so nothing is left to play.
    const auto sfz = text ("missing.sfz", "<region> sample=gone.wav lokey=0 hikey=127");
    // In a Scala file, lines starting with '!' are comments, then come the description and the
    // note count; "many" stands where the count belongs.
    const auto scl = text ("bad.scl", "! bad\nA scale\nmany\n");
    const auto huge = folder().getChildFile ("huge.fxchain");
    ASSERT_TRUE (huge.replaceWithText ("<FxChainPreset/>"));
    // Lengthens the small chain file to 200 MB, well past the 64 MB in the expected reason. The
    // file must exist before truncate can extend it, hence the check above.
    ASSERT_EQ (truncate (huge.getFullPathName().toRawUTF8(), (off_t) 200 * 1024 * 1024), 0);   // sparse: no 200 MB written

    struct Case
    {
        juce::StringArray args;   // beside --midi, --seconds and --out
        // The file whose name must appear in the message.
        juce::File file;
        const char* reason;
    };
    // The reasons are matched as parts of the output. The MIDI file given as a chain shows that a
    // valid file of the wrong kind is refused like junk.
    const std::vector<Case> cases {
        { { "--arp", junk.getFullPathName() }, junk, "The file is not XML (it does not begin with '<')" },
        { { "--master-fxchain", huge.getFullPathName() }, huge, "The file is larger than 64 MB" },
        { { "--master-fxchain", midi.getFullPathName() }, midi, "The file is not XML" },
        { { "--sfz", sfz.getFullPathName() }, sfz, "No region has a sample that can be played: the sample gone.wav is missing" },
        { { "--akp", junk.getFullPathName() }, junk, "The file is not an AKP program" },
        { { "--sample", notText.getFullPathName() }, notText, "No audio format reads the file" },
        { { "--scl", scl.getFullPathName() }, scl, "The note count many is not 1 to 1024" },
        { { "--synth", "--wavetable", notText.getFullPathName() }, notText, "Unsupported audio file: text.wav" },
        { { "--import-layer", junk.getFullPathName() }, junk, "could not be imported: The file is not a ZIP archive or holds nothing" },
        { { "--master-fx", "35", "--shaper-state", "1:" + junk.getFullPathName() }, junk, "not a Shaper state record" },
        { {}, junk, "The file is not a MIDI file (no MThd header)" },   // --midi itself
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        // A case without arguments tests --midi itself and gets the junk file there. The others
        // get a valid score, so the file under test is the only one at fault.
        juce::StringArray command { ONDAVELL_RENDER_BINARY, "--midi", (c.args.isEmpty() ? junk : midi).getFullPathName(),
                                    "--seconds", "0.1", "--out", out.getFullPathName() };
        command.addArray (c.args);
        const auto r = testsupport::runProgramErrors (command);
        // Exactly 1, not just any failure: a crash would give another code.
        EXPECT_EQ (r.exitCode, 1) << r.output;
        EXPECT_TRUE (r.output.contains (c.file.getFileName()) && r.output.contains (c.reason)) << r.output;
        EXPECT_FALSE (r.output.contains ("usage:")) << r.output;
    }
}

// Saves the state of slot 1 in one render and loads it in a second. The second run only has to
// accept the file; the two WAVs are not compared.
TEST (RenderRefusals, ShaperStateGoesWithARender)
{
    const auto midi = rendertest::writeMidi (folder().getChildFile ("shaper.mid"));
    const auto saved = folder().getChildFile ("shaper.state");
    // Removed first, so that finding it afterwards proves this run wrote it.
    saved.deleteFile();
    const auto r = rendertest::runRender ({ "--midi", midi.getFullPathName(), "--master-fx", "35", "--seconds", "0.2",
                                            "--save-shaper-state", "1:" + saved.getFullPathName(),
                                            "--out", folder().getChildFile ("shaper.wav").getFullPathName() });
    // The second run reads what this one saved, so a failure ends the test here.
    ASSERT_EQ (r.exitCode, 0) << r.output;
    ASSERT_TRUE (saved.existsAsFile());
    const auto again = rendertest::runRender ({ "--midi", midi.getFullPathName(), "--master-fx", "35", "--seconds", "0.2",
                                                "--shaper-state", "1:" + saved.getFullPathName(),
                                                "--out", folder().getChildFile ("shaper2.wav").getFullPathName() });
    EXPECT_EQ (again.exitCode, 0) << again.output;
}
