// ondavell-dna ab: the DNA tab's A/B pair written to two WAV files, and the tab's text for a zone
// that cannot play.
#include "render/RenderRun.h"
#include "DnaRecordings.h"
#include "DnaTestSupport.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNASampleLoader.h"
#include "engines/dna/edit/DNAPaireAB.h"
#include "engines/dna/edit/DNATabTextes.h"
#include <gtest/gtest.h>

TEST (DnaToolAb, WritesThePairAsTheTabBuildsIt)
{
    const auto folder = dnatest::freshFolder ("tool-ab");
    folder.getChildFile ("samples").createDirectory();
    // The recording is rendered from the model, so the test needs no audio file of its own.
    const auto reference = DNAOfflineRenderer::rendre (dnatest::modelTarget(), dnatest::middleCNote (0.8), 44100.0);
    ASSERT_TRUE (dnatest::writeWav (folder.getChildFile ("samples/c.wav"), reference, 44100.0));
    // Both zones point to the same recording, but just the first has a dna object. Zone 1 thus
    // fails for want of a record, not of a sample.
    folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText (
        "{\"note\": 60, \"layer\": \"mf\", \"sample\": \"samples/c.wav\", \"dna\": " + dnatest::dnaJson() + "},"
        "{\"note\": 64, \"layer\": \"mf\", \"sample\": \"samples/c.wav\"}"));
    // The tool is looked up beside the render binary, so both programs must be built into the same
    // folder.
    const auto tool = juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-dna").getFullPathName();
    const auto a = folder.getChildFile ("a.wav"), b = folder.getChildFile ("b.wav");

    auto run = testsupport::runProgram (tool, { "ab", folder.getFullPathName(), "--zone", "0", "--out", a.getFullPathName(),
                                                "--out-b", b.getFullPathName() });
    // Stops the test here on failure, since the WAV files read further down exist only after a
    // successful run.
    ASSERT_EQ (run.exitCode, 0) << run.output;
    juce::String error;
    // The expected pair is built in this process from the same folder, through the same
    // `DNAPaireAB::construire` the DNA tab uses.
    const auto ins = DNAFolderWatcher::lireDossier (folder, error);
    ASSERT_NE (ins, nullptr) << error;
    const auto sample = DNASampleLoader::lire (folder.getChildFile ("samples/c.wav"));
    const auto paire = DNAPaireAB::construire (*ins, 0, sample.buffer, sample.sampleRate);
    ASSERT_NE (paire, nullptr);
    EXPECT_TRUE (run.output.contains ("B level: " + DNATabTextes::niveauB (paire->gainDb))) << run.output;
    const auto sideA = rendertest::readWav (a), sideB = rendertest::readWav (b);
    // The recording is mono, yet each file must have two channels, as the pair plays on both
    // sides.
    ASSERT_EQ (sideA.getNumChannels(), 2);
    ASSERT_EQ (sideB.getNumChannels(), 2);
    EXPECT_EQ (sideB.getNumSamples(), (int) reference.size());
    // Compares the overall level of the left channel and not single samples, leaving room for
    // small differences from writing and reading the file.
    EXPECT_NEAR (sideB.getRMSLevel (0, 0, sideB.getNumSamples()), paire->model.getRMSLevel (0, 0, paire->model.getNumSamples()), 1e-4f);

    run = testsupport::runProgram (tool, { "ab", folder.getFullPathName(), "--zone", "1", "--out", a.getFullPathName(),
                                           "--out-b", b.getFullPathName() });
    // Exit code 1 means the request was understood but the zone has no playable record; the text
    // printed is the tab's own.
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("This zone cannot play yet.")) << run.output;
    run = testsupport::runProgram (tool, { "ab", folder.getFullPathName(), "--zone", "0" });
    // Without the two output paths the command line itself is incomplete, which gives code 2 and
    // not 1.
    EXPECT_EQ (run.exitCode, 2) << run.output;
}
