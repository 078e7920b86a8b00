// ondavell-render --input and --fx-set: an audio file through one effect chain, slot fields set by
// their attribute names, and the mistakes a user makes refused with the valid choices.
#include "RenderRun.h"
#include <gtest/gtest.h>

using rendertest::readWav;
using rendertest::runRender;

namespace
{
/** Writes a 16-bit WAV of a 440 Hz sine at `level` (both channels the same when stereo). */
juce::File writeTone (const juce::String& name, int channels, double rate, int length, float level)
{
    auto file = testsupport::testHome().getChildFile ("renderinput").getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::AudioBuffer<float> b (channels, length);
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < channels; ++c)
            b.setSample (c, i, level * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / rate));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (file), rate,
                                                                     (unsigned int) channels, 16, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, length);
    return file;
}

juce::File outFile (const char* name)
{
    return testsupport::testHome().getChildFile ("renderinput").getChildFile (name);
}
} // namespace

TEST (RenderInput, FileRunsThroughTheChainAtItsOwnRateAndLength)
{
    const auto in = writeTone ("tone.wav", 2, 44100.0, 22050, 0.1f);
    const auto out = outFile ("gain.wav");
    // Utility at -6 dB ignores the mix; the gain glides from unity over 5 ms.
    auto r = runRender ({ "--input", in.getFullPathName(), "--master-fx", "22", "--fx-set", "1:utGainDb=-6,mix=0",
                          "--out", out.getFullPathName(), "--block", "128" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("rendered"));
    int channels = 0;
    const auto b = readWav (out, &channels);
    EXPECT_EQ (channels, 2);
    ASSERT_EQ (b.getNumSamples(), 22050);
    const auto src = readWav (in);
    for (int i = 4410; i < 22050; i += 37)
        ASSERT_NEAR (b.getSample (1, i), src.getSample (1, i) * 0.5012f, 2e-4f) << i;

    // A mono file stays mono; --seconds sets the length (silence after the file's end).
    const auto mono = writeTone ("mono.wav", 1, 48000.0, 4800, 0.1f);
    r = runRender ({ "--input", mono.getFullPathName(), "--master-fx", "16", "--fx-set", "1:eqLowGain=6",
                     "--seconds", "0.5", "--out", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto m = readWav (out, &channels);
    EXPECT_EQ (channels, 1);
    EXPECT_EQ (m.getNumSamples(), 24000);
}

TEST (RenderInput, FxSetClampsToTheFieldsRange)
{
    const auto in = writeTone ("quiet.wav", 1, 48000.0, 9600, 0.001f);
    const auto out = outFile ("clamped.wav");
    auto r = runRender ({ "--input", in.getFullPathName(), "--master-fx", "0,22", "--fx-set", "2:utGainDb=1000",
                          "--out", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto b = readWav (out);
    // +36 dB at most: 0.001 becomes 0.063.
    EXPECT_NEAR (b.getMagnitude (0, 4800, 4800), 0.001f * std::pow (10.0f, 36.0f / 20.0f), 0.002f);
}

TEST (RenderInput, MistakesAreRefusedWithTheValidChoices)
{
    const auto in = writeTone ("err.wav", 1, 48000.0, 480, 0.1f);
    const auto out = outFile ("err-out.wav");
    const auto path = in.getFullPathName();
    auto r = runRender ({ "--input", path, "--master-fx", "16", "--fx-set", "1:eqMiddle=3", "--out", out.getFullPathName() });
    EXPECT_NE (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("eqMiddle") && r.output.contains ("eqMidFreq") && r.output.contains ("filtMode")) << r.output;
    for (const auto& bad : { juce::StringArray { "--fx-set", "9:mix=1" }, juce::StringArray { "--fx-set", "0:mix=1" },
                             juce::StringArray { "--fx-set", "mix=1" }, juce::StringArray { "--fx-set", "1:mix" },
                             juce::StringArray { "--fx-set", "1:mix=loud" }, juce::StringArray { "--rate", "44100" } })
    {
        juce::StringArray args { "--input", path, "--out", out.getFullPathName() };
        args.addArray (bad);
        r = runRender (args);
        EXPECT_NE (r.exitCode, 0) << bad.joinIntoString (" ");
        EXPECT_TRUE (r.output.contains (bad[0])) << r.output;
    }
    r = runRender ({ "--input", "/nonexistent.wav", "--out", out.getFullPathName() });
    EXPECT_NE (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("Could not read")) << r.output;
}

TEST (RenderInput, FxSetWorksOnTheProcessorsMasterChain)
{
    const auto midi = rendertest::writeMidi (outFile ("note.mid"));
    const auto out = outFile ("muted.wav");
    // The note is heard through a Utility at unity and not at all once the Utility mutes.
    for (const char* mute : { "0", "1" })
    {
        auto r = runRender ({ "--midi", midi.getFullPathName(), "--out", out.getFullPathName(), "--seconds", "0.5",
                              "--master-fx", "22", "--fx-set", juce::String ("1:utMute=") + mute });
        ASSERT_EQ (r.exitCode, 0) << r.output;
        const auto b = readWav (out);
        ASSERT_GT (b.getNumSamples(), 0);
        if (juce::String (mute) == "1") EXPECT_LT (b.getMagnitude (4800, b.getNumSamples() - 4800), 1e-6f) << "after the 5 ms glide";
        else EXPECT_GT (b.getMagnitude (0, b.getNumSamples()), 1e-3f);
    }
}

TEST (RenderInput, ReverbAndLinearPhaseEqualiserAreInUseFromTheFirstSample)
{
    // One impulse at sample 100 through a unit-impulse Conv Reverb (wet 512 samples late, gain 0.125)
    // and a flat linear-phase Zav AV in phase 2 (2,048 samples late): one peak, at 100 + 512 + 2,048.
    const char* const delta = "/usr/lib/lv2/zeroconvo.lv2/ir/delta-48k.wav";
    if (! juce::File (delta).existsAsFile())
        GTEST_SKIP() << "x42-plugins' unit impulse is not installed";
    auto in = testsupport::testHome().getChildFile ("renderinput").getChildFile ("click.wav");
    in.getParentDirectory().createDirectory();
    {
        juce::AudioBuffer<float> b (1, 9600);
        b.clear();
        b.setSample (0, 100, 1.0f);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (in), 48000.0, 1, 24, {}, 0));
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    }
    const auto out = outFile ("reverb-eq.wav");
    const auto r = runRender ({ "--input", in.getFullPathName(), "--master-fx", "7,37", "--ir", delta,
                                "--fx-set", "1:mix=1,irPreDelay=0", "--zav-band", "2:forme=0,freq=1000,gain=0,q=1",
                                "--fx-set", "2:phase=2,mix=1", "--out", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto b = readWav (out);
    ASSERT_EQ (b.getNumSamples(), 9600);
    int peak = 0;
    for (int i = 1; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (0, i)) > std::abs (b.getSample (0, peak)))
            peak = i;
    EXPECT_EQ (peak, 100 + 512 + 2048);
    EXPECT_NEAR (b.getSample (0, peak), 0.125f, 0.01f);

    // The equaliser's globals are refused like any unknown name when the value is not a number.
    EXPECT_NE (runRender ({ "--input", in.getFullPathName(), "--master-fx", "37", "--fx-set", "1:phase=x",
                            "--out", out.getFullPathName() }).exitCode, 0);
}

TEST (RenderInput, SlotsCompAtItsDefaultsKeepsARecordingBelowFullScale)
{
    // Recordings peaking at -3 dBFS (a drum break, a kick: fast transients) through the Slots Comp
    // as a new slot has it: nothing reaches full scale.
    for (const char* recording : { "beats/break01.ogg", "drums/kick01.ogg", "instruments/piano01.ogg" })
    {
        auto source = readWav (testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/") + recording).toRawUTF8()));
        ASSERT_GT (source.getNumSamples(), 0) << recording;
        source.applyGain (0.7079f / source.getMagnitude (0, source.getNumSamples()));
        const auto in = outFile ("recording.wav"), out = outFile ("compressed.wav");
        {
            in.getParentDirectory().createDirectory();
            in.deleteFile();
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (in), 44100.0, 2, 24, {}, 0));
            ASSERT_TRUE (w != nullptr && w->writeFromAudioSampleBuffer (source, 0, source.getNumSamples()));
        }
        const auto r = runRender ({ "--input", in.getFullPathName(), "--master-fx", "27", "--out", out.getFullPathName() });
        ASSERT_EQ (r.exitCode, 0) << r.output;
        const auto result = readWav (out);
        ASSERT_GT (result.getNumSamples(), 0);
        EXPECT_LT (result.getMagnitude (0, result.getNumSamples()), 0.99f) << recording;
        EXPECT_GT (result.getRMSLevel (0, 0, result.getNumSamples()), 0.01f) << recording;   // still sounds
    }
}
