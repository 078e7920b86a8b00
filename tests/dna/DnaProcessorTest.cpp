// The DNA engine inside the processor: the built-in instrument, the DNA strip of the road, and the
// two command-line tools that load instruments as the watcher does.
#include "instrument/LiveReadings.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/dna/DNAInstrumentIntegre.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "support/TestSupport.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
using testsupport::runProgram;

// The tool is found by taking the folder of the render binary, so both programs must be built into
// the same folder.
juce::String toolBinary()
{
    return juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-dna").getFullPathName();
}

/** A processor with only the DNA engine on. */
struct DnaAlone
{
    // Must stay the first member: the two references and the mixer below are set up from it in
    // order of declaration, and they are destroyed before it.
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    DNAEngine& dnaEngine = SoundEngines (*owned).dnaEngine;
    MixerValues mixer { *owned };
    DnaAlone()
    {
        // Switches off the four Moog parts, the four layers and then FM, so that whatever the
        // tests hear or measure can be put down to the DNA engine.
        for (size_t i = 0; i < 4; ++i) { mixer.moogActive[i] = false; mixer.layerActive[i] = false; }
        SoundEngines (*owned).fmEngine.params.set (FmIdx::enabled, 0.0f);
        dnaEngine.dnaOn = true;
    }
    // Plays one held note from sample 0 and returns the rendered audio. It prepares the processor
    // again and cuts the voices left from the previous call, so a test can call it several times
    // and compare the levels directly. No note-off is sent.
    juce::AudioBuffer<float> play (int note, double seconds, double rate = 48000.0)
    {
        p.setRateAndBufferSizeDetails (rate, 512);
        p.prepareToPlay (rate, 512);
        // False asks for no tail-off: a note still ringing from an earlier call would otherwise
        // add to the level of the next one.
        dnaEngine.synth.turnOffAllVoices (false);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (2, note, (juce::uint8) 100), 0);
        return testsupport::render (p, midi, rate, 512, seconds);
    }
};
} // namespace

TEST (DnaBuiltIn, UnpackedOnlyWhenInstrumentJsonIsMissingAndLoadsCleanly)
{
    DnaAlone a;
    const auto folder = DNAInstrumentIntegre::dossier();
    ASSERT_TRUE (folder.getChildFile ("instrument.json").existsAsFile());
    const auto ins = a.dnaEngine.slot.courant();
    ASSERT_NE (ins, nullptr) << a.dnaEngine.watcher.message;
    EXPECT_EQ (ins->warnings, juce::StringArray()) << ins->warnings.joinIntoString ("\n");
    ASSERT_EQ (ins->zones.size(), 1u);
    EXPECT_EQ (DNAInstrumentLoader::etiquette (ins->zones[0].note), "C4 (60)");
    EXPECT_EQ (ins->zones[0].layer, "mf");
    EXPECT_EQ (ins->zoneStatus[0], "");
    EXPECT_NE (ins->residuals[0], nullptr);
    EXPECT_EQ (ins->zones[0].dna->analyzerVersion, 7);
    EXPECT_TRUE (ins->zones[0].calibratedParams.isVoid());

    const auto sample = folder.getChildFile ("samples/60_mf.wav");
    // What a full disk left under an earlier version: a cut recording, an empty analysis file.
    const auto whole = sample.getSize();
    // The right sizes are noted before the damage, because they are what the repair is judged by
    // below.
    const auto attack = folder.getChildFile ("analysis/60_mf_attack.wav");
    const auto attackBytes = attack.getSize();
    {
        juce::MemoryBlock head;
        ASSERT_TRUE (sample.loadFileAsData (head));
        head.setSize (28672);
        ASSERT_TRUE (sample.replaceWithData (head.getData(), head.getSize()));
        ASSERT_TRUE (attack.replaceWithText ({}));
    }
    // Both damaged files still exist here, only with the wrong size. The installer must notice
    // that, write them again, report true and leave no working copy beside the folder.
    EXPECT_TRUE (DNAInstrumentIntegre::installer (folder));
    EXPECT_EQ (sample.getSize(), whole);
    EXPECT_EQ (attack.getSize(), attackBytes);
    EXPECT_FALSE (folder.getSiblingFile (".AcousticGuitar.copie").exists());

    // A deleted file is a different case from a damaged one: while instrument.json is present the
    // installer reports false and the sample stays deleted. Once instrument.json is gone too, the
    // folder is unpacked again and the sample returns.
    ASSERT_TRUE (sample.deleteFile());
    EXPECT_FALSE (DNAInstrumentIntegre::installer (folder));
    EXPECT_FALSE (sample.exists());
    ASSERT_TRUE (folder.getChildFile ("instrument.json").deleteFile());
    EXPECT_TRUE (DNAInstrumentIntegre::installer (folder));
    EXPECT_TRUE (sample.existsAsFile());
}

TEST (DnaBuiltIn, NoteSixtyPlaysAtMiddleC)
{
    DnaAlone a;
    const auto out = a.play (60, 1.5);
    ASSERT_TRUE (testsupport::allFinite (out));
    // Skips the first half second, so the attack does not weigh on the pitch. The window ends at
    // 24000 + 32768 = 56768, inside the 72000 samples of 1.5 s.
    const int start = 24000;
    const double hz = testsupport::peakFrequency (out.getReadPointer (0) + start, 32768, 48000.0);
    // Two cents at middle C are about 0.3 Hz.
    EXPECT_NEAR (1200.0 * std::log2 (hz / 261.6256), 0.0, 2.0) << hz;
    EXPECT_GT (LiveReadings (*a.owned).meters[13].getLufs(), -60.0f);
}

TEST (DnaRoad, StripVolumePanMuteAndSolo)
{
    DnaAlone a;
    auto out = a.play (64, 0.3);
    // The level with untouched settings, which every later step of the test is measured against.
    // The settings stay on the strip between steps, so each step has to undo the one before where
    // it matters.
    const float both = out.getRMSLevel (0, 0, out.getNumSamples());
    ASSERT_GT (both, 1.0e-4f);
    EXPECT_NEAR (out.getRMSLevel (1, 0, out.getNumSamples()), both, both * 1e-3f);

    a.mixer.dnaPan = 1.0f;   // balance: the left side goes silent
    out = a.play (64, 0.3);
    EXPECT_EQ (out.getMagnitude (0, 0, out.getNumSamples()), 0.0f);
    EXPECT_GT (out.getRMSLevel (1, 0, out.getNumSamples()), 0.5f * both);

    a.mixer.dnaPan = 0.0f;
    a.mixer.dnaVolume = 0.5f;
    out = a.play (64, 0.3);
    // The volume acts as a linear factor: 0.5 must give half the RMS level, between 0.48 and 0.52
    // of the first one.
    EXPECT_NEAR (out.getRMSLevel (0, 0, out.getNumSamples()), 0.5f * both, 0.02f * both);

    a.mixer.dnaMuted = true;
    out = a.play (64, 0.3);
    EXPECT_EQ (out.getMagnitude (0, out.getNumSamples()), 0.0f);

    // Unmuted first, so that the silence that follows can only come from switching the engine off.
    a.mixer.dnaMuted = false;
    a.dnaEngine.dnaOn = false;
    out = a.play (64, 0.3);
    EXPECT_EQ (out.getMagnitude (0, out.getNumSamples()), 0.0f);
}

TEST (DnaTools, CheckPitchAndRender)
{
    DnaAlone a;   // unpacks the built-in instrument
    const auto folder = DNAInstrumentIntegre::dossier();
    auto r = runProgram (toolBinary(), { "check", folder.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (r.output.trim(), "C4 (60) mf: playable");

    r = runProgram (toolBinary(), { "pitch", folder.getChildFile ("samples/60_mf.wav").getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.endsWith ("note 60\n")) << r.output;

    const auto broken = dnatest::freshFolder ("broken");
    broken.getChildFile ("instrument.json").replaceWithText ("{\"formatVersion\": 3}");
    r = runProgram (toolBinary(), { "check", broken.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_EQ (r.output.trim(), "formatVersion 3 is unknown: this version of the plugin reads formatVersion 1.");

    const auto wav = dnatest::freshFolder ("render").getChildFile ("dna.wav");
    r = runProgram (ONDAVELL_RENDER_BINARY, { "--dna", folder.getFullPathName(), "--out", wav.getFullPathName(), "--seconds", "0.5" });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // The subfolder "nothing" is never created. The WAV of the previous run is still there, so
    // only the exit code and the message tell the failure.
    r = runProgram (ONDAVELL_RENDER_BINARY, { "--dna", broken.getChildFile ("nothing").getFullPathName(), "--out", wav.getFullPathName(), "--seconds", "0.5" });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("Instrument folder not found: ")) << r.output;
}
