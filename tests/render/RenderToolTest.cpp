// The offline renderer as a user runs it: a MIDI file in, a WAV of the asked length out.
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
struct Run { int exitCode; juce::String output; };

Run runRender (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    juce::ChildProcess p;
    if (! p.start (cmd, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, {} };
    auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    return { (int) p.getExitCode(), out };
}

juce::File writeMidi (const juce::File& f)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 960);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (960);
    mf.addTrack (track);
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}
} // namespace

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
    for (auto args : { juce::StringArray { "--out" }, juce::StringArray { "--out", "/tmp/x.wav", "--block", "0" },
                       juce::StringArray { "--midi", "/nonexistent.mid", "--out", "/tmp/x.wav" },
                       juce::StringArray { "--out", "/tmp/x.wav", "--no-such-engine" } })
        EXPECT_NE (runRender (args).exitCode, 0) << args.joinIntoString (" ");
}
