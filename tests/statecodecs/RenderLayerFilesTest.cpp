// ondavell-render's layer options: --sampler-fx, --sf2-switch, --export-layer and --import-layer
// with --layer-slot, run as a player would run them.
#include "core/settings/Produits.h"
#include "render/RenderRun.h"
#include <gtest/gtest.h>

namespace
{
const char* const timgm = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Creates the folder but not the file, so it serves for outputs and for a path that must not
// exist.
juce::File work (const char* name)
{
    const auto dir = testsupport::testHome().getChildFile ("render-layers");
    dir.createDirectory();
    return dir.getChildFile (name);
}

// Skips the first 4410 samples, 0.1 s at 44100 Hz, to get past the attack, then analyses 16384
// samples of the first channel. A file too short for both gives 0, which the caller has to rule
// out.
double peakHz (const juce::File& wav)
{
    const auto audio = rendertest::readWav (wav);
    return audio.getNumSamples() > 16384 + 4410 ? testsupport::peakFrequency (audio.getReadPointer (0) + 4410, 16384, 44100.0) : 0.0;
}
/** The renderer runs with the test's HOME: the samples an import keeps land in its Samples folder. */
struct RenderLayerFiles : ::testing::Test
{
    // Runs after a failed assertion as well, so kept samples do not pile up between tests.
    void TearDown() override { Produits::sousDossier ("Samples").deleteRecursively(); }
};
} // namespace

TEST_F (RenderLayerFiles, PresetSwitchesRememberEachPresetsChains)
{
    ASSERT_TRUE (testsupport::systemFile (timgm).existsAsFile());
    // The two layer effects fill the first two slots and the other six print as 0. Each of the
    // four switches prints one line.
    const auto run = rendertest::runRender ({ "--sf2", timgm, "--preset", "0", "--sampler-fx", "2,24", "--master-fx", "5",
                                              "--sf2-switch", "0,1,0,1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto lines = juce::StringArray::fromLines (run.output.trim());
    // Fatal, because the lines are indexed below.
    ASSERT_EQ (lines.size(), 4) << run.output;
    EXPECT_EQ (lines[0], "preset 0: layer fx 2,24,0,0,0,0,0,0 master fx 5,0,0,0,0,0,0,0");
    // A first visit starts from a cleared layer chain (the master chain stays); coming back
    // restores what was left there.
    EXPECT_EQ (lines[1], "preset 1: layer fx 0,0,0,0,0,0,0,0 master fx 5,0,0,0,0,0,0,0");
    EXPECT_EQ (lines[2], lines[0]);
    // Preset 1 was left with its chain cleared, so coming back to it prints the same line.
    EXPECT_EQ (lines[3], lines[1]);
}

TEST_F (RenderLayerFiles, AnExportedLayerImportsIntoAnotherSlotAndPlaysAtItsPitch)
{
    const auto midi = rendertest::writeMidi (work ("c4.mid"));
    const auto bundle = work ("Flute.ovak");
    auto run = rendertest::runRender ({ "--sf2", timgm, "--preset", "73", "--export-layer", bundle.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    juce::ZipFile zip (bundle);
    // More than layer.xml alone: the bundle has to carry the sound as well.
    ASSERT_GT (zip.getNumEntries(), 1);
    EXPECT_EQ (zip.getEntry (0)->filename, "layer.xml");

    const auto original = work ("original.wav"), imported = work ("imported.wav");
    run = rendertest::runRender ({ "--sf2", timgm, "--preset", "73", "--midi", midi.getFullPathName(),
                                   "--out", original.getFullPathName(), "--seconds", "1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // No --sf2 here, so the sound can come from the bundle alone; the MIDI file and length are
    // those of the first render.
    run = rendertest::runRender ({ "--import-layer", bundle.getFullPathName(), "--layer-slot", "3",
                                   "--midi", midi.getFullPathName(), "--out", imported.getFullPathName(), "--seconds", "1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_FALSE (run.output.contains ("missing")) << run.output;
    const double f0 = peakHz (original), f1 = peakHz (imported);
    // Without this, two silent or short files would pass: both peaks 0 and a tolerance of 0.
    EXPECT_GT (f0, 50.0);
    // 0.3 % is about a twentieth of a semitone, so a sample imported with a wrong root key or rate
    // would fall outside.
    EXPECT_NEAR (f1, f0, f0 * 0.003);
}

TEST_F (RenderLayerFiles, BadLayerOptionsAreRefusedWithTheirReason)
{
    // An ordinary file used in two ways: as a bundle that is not one, and as the parent of an
    // output path that therefore cannot be created.
    const auto notAFolder = work ("plain.txt");
    notAFolder.replaceWithText ("x");
    struct Case { juce::StringArray args; const char* reason; };
    // Each reason is the option that the message must name. The last case gives no bank either,
    // yet the effect list is what has to be reported.
    const Case cases[] = {
        { { "--import-layer", work ("absent.ovak").getFullPathName() }, "--import-layer" },
        { { "--import-layer", notAFolder.getFullPathName() }, "--import-layer" },
        { { "--sf2", timgm, "--export-layer", notAFolder.getChildFile ("x.ovak").getFullPathName() }, "--export-layer" },
        { { "--sf2", timgm, "--export-layer", work ("slot.ovak").getFullPathName(), "--layer-slot", "5" }, "--layer-slot" },
        { { "--sf2", timgm, "--export-layer", work ("slot.ovak").getFullPathName(), "--layer-slot", "x" }, "--layer-slot" },
        { { "--sf2", timgm, "--sf2-switch", "0,99999" }, "--sf2-switch" },
        { { "--sf2", timgm, "--sf2-switch", "-1" }, "--sf2-switch" },
        { { "--sampler-fx", "2,99", "--sf2-switch", "0" }, "--sampler-fx" },
    };
    for (const auto& c : cases)
    {
        const auto run = rendertest::runRender (c.args);
        EXPECT_EQ (run.exitCode, 1) << c.args.joinIntoString (" ") << "\n" << run.output;
        EXPECT_TRUE (run.output.contains (c.reason)) << c.args.joinIntoString (" ") << "\n" << run.output;
    }
    // A refused slot must be caught before the export starts writing.
    EXPECT_FALSE (work ("slot.ovak").exists());
}
