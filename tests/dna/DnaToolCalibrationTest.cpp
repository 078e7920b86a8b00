// ondavell-dna import, analyse, score and calibrate on a folder of notes, and a Ctrl-C during a
// calibration.
#include "render/RenderRun.h"
#include "DnaRecordings.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::String tool()
{
    return juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-dna").getFullPathName();
}

/** ondavell-render --dna FOLDER playing `midi` into `wav` (44.1 kHz, 1.5 s); the left channel, empty
    when the render failed. */
std::vector<float> renderDna (const juce::File& folder, const juce::File& midi, const juce::File& wav)
{
    const auto run = rendertest::runRender ({ "--dna", folder.getFullPathName(), "--midi", midi.getFullPathName(),
                                              "--out", wav.getFullPathName(), "--rate", "44100", "--seconds", "1.5" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    const auto audio = rendertest::readWav (wav);
    if (run.exitCode != 0 || audio.getNumSamples() == 0)
        return {};
    return { audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples() };
}
} // namespace

TEST (DnaToolCalibration, ImportAnalyseScoreCalibrateAndStop)
{
    const auto folder = dnatest::freshFolder ("tool-calibration");
    const auto drops = dnatest::freshFolder ("tool-calibration-drops");
    folder.getChildFile ("instrument.json").replaceWithText (
        dnatest::instrumentText ("").replace ("\"maxSeconds\": 60", "\"maxSeconds\": 0"));
    // A note the model itself rendered.
    const auto reference = DNAOfflineRenderer::rendre (dnatest::modelTarget(), dnatest::middleCNote (1.2), 44100.0);
    ASSERT_TRUE (dnatest::writeWav (drops.getChildFile ("Harp_v100.wav"), reference, 44100.0));
    drops.getChildFile ("b.ogg").replaceWithText ("OggS");
    const auto path = folder.getFullPathName();

    auto run = testsupport::runProgram (tool(), { "import", path, drops.getChildFile ("Harp_v100.wav").getFullPathName(),
                                                  drops.getChildFile ("b.ogg").getFullPathName() });
    EXPECT_EQ (run.exitCode, 2) << run.output;
    EXPECT_TRUE (run.output.contains ("Harp_v100.wav -> C4 (60) ff\n")) << run.output;
    EXPECT_TRUE (run.output.contains ("Imported 1 sample(s), 1 refused: b.ogg: not a WAV / AIFF / FLAC file.")) << run.output;

    run = testsupport::runProgram (tool(), { "analyse", path });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // Hand-set settings far from the recording (35 cents flat, decays far too short), so that the
    // first generations of a short calibration beat them.
    const auto json = folder.getChildFile ("instrument.json");
    auto root = juce::JSON::parse (json.loadFileAsString());
    auto* zone = root.getProperty ("zones", {})[0].getDynamicObject();
    ASSERT_NE (zone, nullptr);
    zone->setProperty ("calibratedParams", juce::JSON::parse ("{\"fineCents\": -35, \"decayScale\": 0.5}"));
    ASSERT_TRUE (json.replaceWithText (juce::JSON::toString (root)));

    run = testsupport::runProgram (tool(), { "score", path });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    for (const char* part : { "C4 (60) ff: total ", " dB (", ", T60 ", " oct, frequency ", " cents, envelope ", ", gain ", ", offset ", " ms, paired partials " })
        EXPECT_TRUE (run.output.contains (part)) << part << "\n" << run.output;

    // The renderer plays the zone before and after the calibration: the saved result changes the
    // note.
    const auto midi = rendertest::writeMidi (drops.getChildFile ("c4.mid"));
    const auto before = renderDna (folder, midi, drops.getChildFile ("before.wav"));
    ASSERT_FALSE (before.empty());
    EXPECT_GT (*std::max_element (before.begin(), before.end()), 0.001f);

    EXPECT_EQ (testsupport::runProgram (tool(), { "calibrate", path }).exitCode, 2);   // --zone is required
    run = testsupport::runProgram (tool(), { "calibrate", path, "--zone", "0", "--seconds", "12", "--optimizer", "cmaes" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Calibrating: 1 tries, best ")) << run.output;
    EXPECT_TRUE (run.output.contains (" tries in ")) << run.output;
    EXPECT_TRUE (run.output.contains ("   Saved in instrument.json.")) << run.output;
    const auto after = renderDna (folder, midi, drops.getChildFile ("after.wav"));
    ASSERT_EQ (after.size(), before.size());
    EXPECT_NE (after, before);
    // --seconds was for that run only.
    EXPECT_TRUE (folder.getChildFile ("instrument.json").loadFileAsString().contains ("\"maxSeconds\": 0"));

    // Ctrl-C once a "Calibrating" line is out (maxSeconds 0: a 60 s limit): "Stopped." and 130.
    const auto log = folder.getSiblingFile ("calibrate.log");
    const juce::String script = "\"$1\" calibrate \"$2\" --zone 0 --optimizer neldermead > \"$3\" & pid=$!; "
                                "while ! grep -q Calibrating \"$3\" 2>/dev/null; do sleep 0.05; done; "
                                "kill -INT $pid; wait $pid; echo \"exit=$?\"; cat \"$3\"";
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    const auto stopped = testsupport::runProgram ({ "/bin/sh", "-c", script, "sh", tool(), path, log.getFullPathName() });
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - t0, 30000.0);
    EXPECT_TRUE (stopped.output.contains ("exit=130")) << stopped.output;
    EXPECT_TRUE (stopped.output.contains ("\nStopped.  ")) << stopped.output;
}
