// The offline renderer as a user runs it: a MIDI file in, a WAV of the asked length out.
#include "RenderRun.h"
#include <gtest/gtest.h>

namespace
{
using rendertest::readWav;
using rendertest::runRender;
using rendertest::writeMidi;

} // namespace

// The length must be exact although it is no whole number of blocks: 1.5 s at 44100 Hz is 66150
// samples, or 258.4 blocks of 256. Rounding up to whole blocks would give 66304.
TEST (RenderTool, WritesAWavOfTheRequestedLength)
{
    auto dir = testsupport::testHome().getChildFile ("render");
    dir.createDirectory();
    auto midi = writeMidi (dir.getChildFile ("one.mid"));
    auto wav = dir.getChildFile ("out.wav");

    auto r = runRender ({ "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(),
                          "--rate", "44100", "--block", "256", "--seconds", "1.5" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("rendered"));

    // Reads the header directly, because readWav gives two channels whatever the file has and does
    // not report the rate.
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (fm.createReaderFor (wav));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->lengthInSamples, 66150);
}

TEST (RenderTool, RefusesBadArguments)
{
    // An option without its value, a block size of zero, a score that does not exist, an unknown
    // option and a tempo of 0.5. Only the exit code is checked.
    for (auto args : { juce::StringArray { "--out" }, juce::StringArray { "--out", "/tmp/x.wav", "--block", "0" },
                       juce::StringArray { "--midi", "/nonexistent.mid", "--out", "/tmp/x.wav" },
                       juce::StringArray { "--out", "/tmp/x.wav", "--no-such-engine" },
                       juce::StringArray { "--out", "/tmp/x.wav", "--host-bpm", "0.5" } })
        EXPECT_NE (runRender (args).exitCode, 0) << args.joinIntoString (" ");
}

TEST (RenderTool, SynthWithAWavetablePlaysTheNote)
{
    auto dir = testsupport::testHome().getChildFile ("renderSynth");
    dir.createDirectory();
    auto midi = writeMidi (dir.getChildFile ("one.mid"));
    auto wav = dir.getChildFile ("synth.wav");
    // Taken from the system, not from the fixtures; without it the test fails with the name of the
    // package to install.
    const auto table = testsupport::systemFile ("/usr/share/lmms/samples/waveforms/saw1.flac");
    ASSERT_NE (table, juce::File()) << "lmms-common is missing";

    auto r = runRender ({ "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(), "--seconds", "1",
                          "--synth", "--wavetable", table.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto b = readWav (wav);
    // readWav returns an empty buffer for a file it cannot read, so this comes before the level
    // checks.
    ASSERT_GT (b.getNumSamples(), 0);
    // Above -40 dB of full scale: the note is heard, not just a faint residue.
    EXPECT_GT (testsupport::peakAbs (b), 0.01f);
    EXPECT_TRUE (testsupport::allFinite (b));

    // No score and no --synth this time: a table that cannot be read still has to fail the run.
    r = runRender ({ "--out", wav.getFullPathName(), "--seconds", "1", "--wavetable", "/nonexistent/table.wav" });
    EXPECT_NE (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("Unsupported audio file: ")) << r.output;
}

TEST (RenderTool, OneSampleImportedPlaysAtItsRootAndSavesAsASoundFont)
{
    auto dir = testsupport::testHome().getChildFile ("renderSample");
    dir.createDirectory();
    // A one-second 440 Hz tone, root A4: the written note (middle C) must sound at 261.6 Hz.
    auto tone = dir.getChildFile ("a440.wav");
    {
        // Mono at half of full scale, one second long: twice the length of the note that will play
        // it.
        juce::AudioBuffer<float> b (1, 44100);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / 44100.0f));
        juce::WavAudioFormat wavFormat;
        // The writer takes over the stream. Both end with this block, which completes the WAV
        // header and closes the file before the renderer opens it.
        std::unique_ptr<juce::AudioFormatWriter> w (wavFormat.createWriterFor (new juce::FileOutputStream (tone), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    }
    auto midi = writeMidi (dir.getChildFile ("one.mid"));
    auto wav = dir.getChildFile ("sample.wav");
    auto sf2 = dir.getChildFile ("layer.sf2");

    // Root 69 is A4. The score plays note 60, nine semitones lower, so the tone must be slowed to
    // 440 * 2^(-9/12) = 261.63 Hz.
    auto r = runRender ({ "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(), "--rate", "44100",
                          "--seconds", "1", "--sample", tone.getFullPathName(), "--root", "69",
                          "--save-sf2", sf2.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // The tone alone is 44100 samples of 16 bits, or 88200 bytes, so a file with only headers
    // stays far below this limit.
    EXPECT_GT (sf2.getSize(), 44100);

    const auto b = readWav (wav);
    ASSERT_GT (b.getNumSamples(), 0);
    // Samples 2000 to 18384 lie within the half-second note (22050 samples). The window resolves
    // about 2.7 Hz, which the tolerance of 3 Hz allows for; a sample played without transposing
    // would show 440 Hz.
    EXPECT_NEAR (testsupport::peakFrequency (b.getReadPointer (0, 2000), 16384, 44100.0), 261.63, 3.0);

    r = runRender ({ "--out", wav.getFullPathName(), "--seconds", "1", "--sample", "/nonexistent.wav" });
    EXPECT_NE (r.exitCode, 0);
}
