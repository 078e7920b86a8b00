// The renderer's arpeggiator options as a user runs them.
#include "sequencing/ArpPresetFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::File dir()
{
    auto d = testsupport::testHome().getChildFile ("render-arp");
    d.createDirectory();
    return d;
}

// Runs the renderer as a program of its own and returns its exit code and output. The path of the
// binary is set by the build.
testsupport::ProgramRun render (juce::StringArray args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    return testsupport::runProgram (cmd);
}

juce::File chordFile()
{
    juce::MidiMessageSequence track;
    // The keys are out of order on purpose: the arpeggio must go by pitch, not by order of
    // arrival.
    for (int k : { 64, 60, 67 })
    {
        track.addEvent (juce::MidiMessage::noteOn (1, k, (juce::uint8) 100), 0);
        // Four beats are two seconds at 120 BPM, the length of the render, so the chord is held
        // throughout.
        track.addEvent (juce::MidiMessage::noteOff (1, k), 480 * 4);
    }
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (track);
    auto f = dir().getChildFile ("chord.mid");
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}

/** The note-on keys of a --midi-log file, with their samples. */
std::vector<std::pair<juce::int64, int>> noteOns (const juce::File& log)
{
    std::vector<std::pair<juce::int64, int>> r;
    juce::StringArray lines;
    lines.addLines (log.loadFileAsString());
    for (const auto& line : lines)
    {
        // A line has a sample, then status, key and velocity in hex: "6000 90 3c 64" gives sample
        // 6000 and key 60. Velocity 00 is a release and is left out.
        const auto words = juce::StringArray::fromTokens (line, " ", "");
        if (words.size() == 4 && words[1].startsWith ("9") && words[3] != "00")
            r.push_back ({ words[0].getLargeIntValue(), words[2].getHexValue32() });
    }
    return r;
}
} // namespace

TEST (RenderArp, ArpeggiatesTheMidiInput)
{
    const auto log = dir().getChildFile ("log.txt");
    const auto wav = dir().getChildFile ("arp.wav");
    const auto run = render ({ "--midi", chordFile().getFullPathName(), "--host-bpm", "120", "--arp", "0",
                               "--arp-set", "pattern=2,octaves=1,gate=0.5", "--midi-log", log.getFullPathName(),
                               "--out", wav.getFullPathName(), "--seconds", "2", "--rate", "48000" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto ons = noteOns (log);
    ASSERT_GE (ons.size(), 7u);
    // Up and down without repeating the top or the bottom key.
    const int expected[] = { 60, 64, 67, 64, 60, 64, 67 };
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ (ons[i].second, expected[i]) << i;
        // A beat is 24000 samples at 48 kHz, so a sixteenth is 6000. The first note comes one step
        // in, at 6000, and the seventh at 42000.
        EXPECT_EQ (ons[i].first, (juce::int64) (i + 1) * 6000) << i;   // 1/16 at 120 BPM
    }
    EXPECT_GT (wav.getSize(), 1000);
}

TEST (RenderArp, SaveAndLoadPresetFilesAndBadOptions)
{
    const auto saved = dir().getChildFile ("saved.txt");
    auto run = render ({ "--arp", "3", "--arp-set", "octaves=9,swing=0.25", "--save-arp", saved.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // The renderer writes the preset with the extension .xml, whatever the given name ends in.
    const auto file = saved.withFileExtension (".xml");
    ArpData d;
    ASSERT_TRUE (ArpPresetFile::load (file, d));
    EXPECT_EQ (d.octaves.get(), 4);       // clamped as the file reader clamps
    EXPECT_EQ (d.swing.get(), 0.25f);
    // The scale and the glide were not set on the command line, so they show that the rest of
    // preset 3 was saved too.
    EXPECT_EQ (d.scaleIndex.get(), 9);    // "Acid Line"
    EXPECT_TRUE (d.stepGlide[3].get());

    // A file as PRESET: the render runs with it.
    run = render ({ "--arp", file.getFullPathName(), "--seconds", "0.2", "--out", dir().getChildFile ("f.wav").getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;

    // In turn: a preset number that does not exist, a file that does not exist, an unknown
    // setting, and a setting without a value.
    for (const auto& args : { juce::StringArray { "--arp", "12", "--seconds", "0.1", "--out", "x.wav" },
                              juce::StringArray { "--arp", dir().getChildFile ("none.xml").getFullPathName(), "--seconds", "0.1", "--out", "x.wav" },
                              juce::StringArray { "--arp-set", "colour=2", "--seconds", "0.1", "--out", "x.wav" },
                              juce::StringArray { "--arp-set", "gate", "--seconds", "0.1", "--out", "x.wav" } })
    {
        run = render (args);
        EXPECT_NE (run.exitCode, 0) << args.joinIntoString (" ");
        // The message must mention the arpeggiator, so a failure for some other reason does not
        // pass as a refused option.
        EXPECT_TRUE (run.output.containsIgnoreCase ("arp")) << run.output;
    }
}
