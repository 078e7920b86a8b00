// ondavell-dna import, analyse, score and calibrate on a folder of notes, and a Ctrl-C during a
// calibration.
#include "support/TestSupport.h"
#include "DnaRecordings.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::String tool()
{
    return juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-dna").getFullPathName();
}
} // namespace

TEST (DnaToolCalibration, ImportAnalyseScoreCalibrateAndStop)
{
    const auto folder = dnatest::freshFolder ("tool-calibration");
    const auto drops = dnatest::freshFolder ("tool-calibration-drops");
    folder.getChildFile ("instrument.json").replaceWithText (
        dnatest::instrumentText ("").replace ("\"maxSeconds\": 60", "\"maxSeconds\": 0"));
    dnatest::SynthNote s;
    s.f0 = 440.0;
    s.seconds = 1.2;
    ASSERT_TRUE (dnatest::writeWav (drops.getChildFile ("Harp_v100.wav"), s.render(), 44100.0));
    drops.getChildFile ("b.ogg").replaceWithText ("OggS");
    const auto path = folder.getFullPathName();

    auto run = testsupport::runProgram (tool(), { "import", path, drops.getChildFile ("Harp_v100.wav").getFullPathName(),
                                                  drops.getChildFile ("b.ogg").getFullPathName() });
    EXPECT_EQ (run.exitCode, 2) << run.output;
    EXPECT_TRUE (run.output.contains ("Harp_v100.wav -> A4 (69) ff\n")) << run.output;
    EXPECT_TRUE (run.output.contains ("Imported 1 sample(s), 1 refused: b.ogg: not a WAV / AIFF / FLAC file.")) << run.output;

    run = testsupport::runProgram (tool(), { "analyse", path });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    run = testsupport::runProgram (tool(), { "score", path });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    for (const char* part : { "A4 (69) ff: total ", " dB (", ", T60 ", " oct, frequency ", " cents, envelope ", ", gain ", ", offset ", " ms, paired partials " })
        EXPECT_TRUE (run.output.contains (part)) << part << "\n" << run.output;

    EXPECT_EQ (testsupport::runProgram (tool(), { "calibrate", path }).exitCode, 2);   // --zone is required
    run = testsupport::runProgram (tool(), { "calibrate", path, "--zone", "0", "--seconds", "3", "--optimizer", "neldermead" });
    EXPECT_TRUE (run.exitCode == 0 || run.exitCode == 3) << run.output;
    EXPECT_TRUE (run.output.contains ("Calibrating: 1 tries, best ")) << run.output;
    EXPECT_TRUE (run.output.contains (" tries in ")) << run.output;
    EXPECT_EQ (run.exitCode == 0, run.output.contains ("   Saved in instrument.json.")) << run.output;
    // --seconds was for that run only.
    EXPECT_TRUE (folder.getChildFile ("instrument.json").loadFileAsString().contains ("\"maxSeconds\": 0"));

    // Ctrl-C once a "Calibrating" line is out (maxSeconds 0: a 60 s limit): "Stopped." and 130.
    const auto log = folder.getSiblingFile ("calibrate.log");
    const juce::String script = "\"$1\" calibrate \"$2\" --zone 0 > \"$3\" & pid=$!; "
                                "while ! grep -q Calibrating \"$3\" 2>/dev/null; do sleep 0.05; done; "
                                "kill -INT $pid; wait $pid; echo \"exit=$?\"; cat \"$3\"";
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    const auto stopped = testsupport::runProgram ({ "/bin/sh", "-c", script, "sh", tool(), path, log.getFullPathName() });
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - t0, 30000.0);
    EXPECT_TRUE (stopped.output.contains ("exit=130")) << stopped.output;
    EXPECT_TRUE (stopped.output.contains ("\nStopped.  ")) << stopped.output;
}
