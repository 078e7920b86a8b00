// ondavell-render --reset-all / --reset-layer N, run after --preset-file.
#include "RenderRun.h"
#include <gtest/gtest.h>

using namespace rendertest;

namespace
{
// Resolves a path from the root of the source tree, two levels above the fixtures folder.
juce::File source (const char* path)
{
    return juce::File (ONDAVELL_TEST_FIXTURES_DIR).getParentDirectory().getParentDirectory().getChildFile (path);
}

juce::File demoPreset() { return source ("tools/render/ResetDemo.xml"); }

// A file in this test's own folder, which is created when needed; the file itself is not.
juce::File scratch (const juce::String& name)
{
    const auto folder = testsupport::testHome().getChildFile ("render-resets");
    folder.createDirectory();
    return folder.getChildFile (name);
}

/** The demo preset, then `resets`, saved as a preset file; its Mixer and second Moog elements. */
struct Saved
{
    // Owns the tree that the two pointers below point into, so they are valid only as long as this
    // is. Moving a Saved keeps them valid, as the tree itself stays where it is.
    std::unique_ptr<juce::XmlElement> root;
    const juce::XmlElement* mixer = nullptr;
    const juce::XmlElement* moog2 = nullptr;
};

// The resets stand between loading and saving on the command line. When the saved file cannot be
// parsed, or an element is missing, the pointers stay null, so callers check them before use.
Saved saveAfter (const juce::StringArray& resets, const juce::String& name)
{
    const auto out = scratch (name + ".xml");
    juce::StringArray args { "--preset-file", demoPreset().getFullPathName() };
    args.addArray (resets);
    args.addArray ({ "--save-preset", out.getFullPathName() });
    const auto run = runRender (args);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    Saved s;
    s.root = juce::parseXML (out);
    if (s.root == nullptr)
        return s;
    s.mixer = s.root->getChildByName ("Mixer");
    // Child indices start at 0, so 1 is the second layer; the result is null when there are fewer.
    if (const auto* layers = s.root->getChildByName ("MoogLayers"))
        s.moog2 = layers->getChildElement (1);
    return s;
}

/** Rendered audio of the demo preset with these resets: one middle C. */
juce::AudioBuffer<float> renderAfter (const juce::StringArray& resets, const juce::String& name)
{
    static const auto midi = writeMidi (scratch ("c4.mid"));   // written once: the stream appends
    const auto wav = scratch (name + ".wav");
    juce::StringArray args { "--preset-file", demoPreset().getFullPathName() };
    args.addArray (resets);
    args.addArray ({ "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(), "--rate", "48000" });
    const auto run = runRender (args);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return readWav (wav);
}
} // namespace

// Renders the same note three times and tells the sounds apart by level and pitch: 523.25 Hz is
// twice middle C's 261.63 Hz, so the octave shows which sound is playing.
TEST (RenderResets, ResetLayerTwoSilencesTheDemoAndResetAllPlaysTheInitSoundOnLayerOne)
{
    ASSERT_TRUE (demoPreset().existsAsFile());
    struct Case { const char* name; juce::StringArray resets; bool sounds; double pitchHz; };
    const Case cases[] = {
        { "preset", {}, true, 523.25 },                           // the demo: synth layer 2, an octave up
        { "reset-layer", { "--reset-layer", "2" }, false, 0.0 },  // layer 2 off, nothing else on
        { "reset-all", { "--reset-all" }, true, 261.63 },         // synth layer 1 on the init sound
    };
    for (const auto& c : cases)
    {
        const auto audio = renderAfter (c.resets, c.name);
        // Over half a second at 48 kHz, which also covers the 12992 samples the pitch measurement
        // below reaches into.
        ASSERT_GT (audio.getNumSamples(), 24000) << c.name;
        const float peak = testsupport::peakAbs (audio);
        if (! c.sounds)
        {
            // Below -80 dB of full scale counts as silence; there is no pitch to measure then.
            EXPECT_LT (peak, 1.0e-4f) << c.name;
            continue;
        }
        ASSERT_GT (peak, 0.003f) << c.name;
        // Starts 0.1 s in, past the attack, and ends at sample 12992, while the half-second note
        // (24000 samples) is still held.
        const double hz = testsupport::peakFrequency (audio.getReadPointer (0, 4800), 8192, 48000.0);
        // The 3 percent allowed is about half a semitone, and an octave error would give a ratio
        // of 0.5 or 2.
        EXPECT_NEAR (hz / c.pitchHz, 1.0, 0.03) << c.name << ": " << hz << " Hz";
    }
}

TEST (RenderResets, SavedStateAfterEachResetHoldsTheStartValues)
{
    // Attribute indices start at 0 while the option counts from 1: --reset-layer 2 shows in
    // moogActive1 and layerActive1.
    const auto layer = saveAfter ({ "--reset-layer", "2" }, "after-layer");
    ASSERT_NE (layer.mixer, nullptr);
    ASSERT_NE (layer.moog2, nullptr);
    EXPECT_EQ (layer.mixer->getIntAttribute ("moogActive1"), 0);
    EXPECT_EQ (layer.mixer->getIntAttribute ("layerActive1"), 1);
    // An attribute that is left out also reads as an empty string here, just as a missing integer
    // reads as 0.
    EXPECT_EQ (layer.mixer->getStringAttribute ("moogName1"), juce::String());
    // The text is read as a double and narrowed, so the comparison is exact at float precision.
    EXPECT_EQ ((float) layer.moog2->getDoubleAttribute ("layerGain"), 0.20097485f);
    EXPECT_EQ (layer.moog2->getStringAttribute ("engineName"), juce::String());
    EXPECT_EQ (layer.mixer->getIntAttribute ("layerActive0"), 0) << "layer pair 1 untouched";

    const auto all = saveAfter ({ "--reset-all" }, "after-all");
    ASSERT_NE (all.mixer, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (all.mixer->getIntAttribute ("layerActive" + juce::String (i)), 0) << i;
        // After a full reset only the first of the four is on.
        EXPECT_EQ (all.mixer->getIntAttribute ("moogActive" + juce::String (i)), i == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ ((float) all.mixer->getDoubleAttribute ("masterVolume"), 1.0f);
}

TEST (RenderResets, ALayerOutsideOneToFourIsRefused)
{
    for (const char* value : { "0", "5", "-1", "two", "" })
    {
        juce::StringArray args { "--preset-file", demoPreset().getFullPathName(), "--reset-layer" };
        // For the empty string no value is added, so --reset-layer is followed directly by
        // --save-preset, and that must not pass as a layer number.
        if (juce::String (value).isNotEmpty())
            args.add (value);
        args.addArray ({ "--save-preset", scratch ("refused.xml").getFullPathName() });
        const auto run = runRender (args);
        EXPECT_EQ (run.exitCode, 1) << value;
        // All five values must give the same message, whether out of range, not a number or
        // missing.
        EXPECT_TRUE (run.output.contains ("--reset-layer takes a layer 1..4")) << value << ": " << run.output;
    }
}
