// The renderer's sequencing options as a user runs them.
#include "sequencing/SeqSongFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// Puts the renderer's own path in front of the arguments, so a test passes just its options and
// gets back the exit code and output of a separate process.
testsupport::ProgramRun runRender (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    return testsupport::runProgram (cmd);
}

// The tests here share this one folder and reuse names inside it, such as take.wav for two
// renders, so a new test should pick names that no other test reads.
juce::File dir()
{
    auto d = testsupport::testHome().getChildFile ("render-song");
    d.createDirectory();
    return d;
}

// Gives the length in samples per channel, or -1 when no reader can be made for the file, so a
// missing render fails the length checks instead of dereferencing null.
juce::int64 wavLength (const juce::File& wav)
{
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (fm.createReaderFor (wav));
    return reader != nullptr ? reader->lengthInSamples : -1;
}

// Writes two notes back to back at 480 ticks a beat: key 60 on channel 2 from beat 0 to 1, with
// pressure 90 at beat 0.5, then key 64 on channel 3 from beat 1 to lastBeat. lastBeat has to be
// above 1, or the second note-off would not come after its note-on.
juce::File writeMidi (const juce::String& name, double lastBeat)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    track.addEvent (juce::MidiMessage::channelPressureChange (2, 90), 240);
    track.addEvent (juce::MidiMessage::noteOff (2, 60), 480);
    track.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 100), 480);
    track.addEvent (juce::MidiMessage::noteOff (3, 64), lastBeat * 480);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (track);
    auto f = dir().getChildFile (name);
    // The stream is local, so it is flushed and closed by the time the caller hands the path to
    // another process.
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}
} // namespace

TEST (RenderSong, SongSaveExportAndPlay)
{
    const auto song = dir().getChildFile ("in.ondaseq");
    {
        // The rest of the test works from the file, so the song can go at the end of this scope.
        // The lock guard is declared after the song and therefore lets go before the song and its
        // lock are destroyed.
        Seq::Song s;
        const juce::ScopedLock sl (s.lock);
        auto& c = s.addClip (0, 0.0, 4.0);
        Seq::Note n;
        n.start = 0.0; n.length = 1.0; n.pitch = 60; n.velocity = 100; n.id = s.nextNoteId++;
        // A gesture is a time in beats from the note's start, a kind and a value. Kind 0 is sent
        // as channel pressure, so this one is logged as "d1 4d" (77 is 0x4d).
        n.gestures = { { 0.5, 0, 77 } };
        c.notes.push_back (n);
        ASSERT_TRUE (Seq::SongFile::saveSongFile (s, song));
    }
    const auto saved = dir().getChildFile ("saved.ondaseq"), exported = dir().getChildFile ("out.mid");
    auto r = runRender ({ "--song", song.getFullPathName(), "--save-song", saved.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // Loading and saving again has to give the same text, so neither step may round a value or
    // reorder anything.
    EXPECT_EQ (saved.loadFileAsString(), song.loadFileAsString());
    r = runRender ({ "--song", song.getFullPathName(), "--export-midi", exported.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    Seq::Song back;
    ASSERT_TRUE (back.load (exported));
    EXPECT_EQ (back.track.clips.at (0).notes.size(), 1u);

    // Played at 300 BPM without loop: the transport stops at 64 bars (51.2 s), then 2 s more.
    const auto wav = dir().getChildFile ("song.wav"), log = dir().getChildFile ("song.log");
    r = runRender ({ "--song", song.getFullPathName(), "--song-set", "bpm=300,metronome=0", "--midi-log",
                     log.getFullPathName(), "--out", wav.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = juce::StringArray::fromLines (log.loadFileAsString().trim());
    ASSERT_GE (lines.size(), 3);
    // A log line is the sample position in decimal, then the message bytes in hex: 91 is a note-on
    // for channel 2, 3c is key 60, 64 is velocity 100. At 300 BPM and 48 kHz a beat is 9,600
    // samples, hence 4,800 for the pressure and 9,600 for the note-off.
    EXPECT_EQ (lines[0], "0 91 3c 64");
    EXPECT_EQ (lines[1], "4800 d1 4d");   // pressure half a beat in, on the note's channel
    EXPECT_EQ (lines[2], "9600 81 3c 00");
    // 51.2 s is 2,457,600 samples, exactly 4,800 blocks of 512. With one more block, and the 2 s
    // tail rounded up from 187.5 to 188 blocks, the expected file has 4,989 blocks or 2,554,368
    // samples.
    const juce::int64 stopBlock = (juce::int64) std::ceil (51.2 * 48000 / 512);
    // (one block either way: the song end is found by the first block that starts at or after it)
    EXPECT_NEAR ((double) wavLength (wav), (double) ((stopBlock + 1) * 512 + (juce::int64) std::ceil (2.0 * 48000 / 512) * 512), 512.0);

    r = runRender ({ "--song", song.getFullPathName(), "--song-set", "nonsense=1", "--out", wav.getFullPathName() });
    EXPECT_NE (r.exitCode, 0);
    r = runRender ({ "--song", dir().getChildFile ("missing.ondaseq").getFullPathName(), "--out", wav.getFullPathName() });
    EXPECT_NE (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("Could not open "));
}

TEST (RenderSong, RecordPlayMidiAndDemo)
{
    const auto mid = writeMidi ("take.mid", 2.0);

    // Recording the --midi input from beat 0.
    const auto rec = dir().getChildFile ("rec.ondaseq");
    auto r = runRender ({ "--midi", mid.getFullPathName(), "--record", rec.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    Seq::Song song;
    ASSERT_TRUE (song.load (rec));
    ASSERT_EQ (song.track.clips.size(), 1u);
    const auto& notes = song.track.clips[0].notes;
    ASSERT_EQ (notes.size(), 2u);
    // At 120 BPM and 48 kHz, 0.03 beat is 720 samples, a little more than one 512-sample block.
    EXPECT_NEAR (notes[0].length, 1.0, 0.03);
    bool pressure = false;
    for (const auto& g : notes[0].gestures)
        pressure |= g.kind == 0 && g.value == 90 && std::abs (g.time - 0.5) < 0.03;
    EXPECT_TRUE (pressure);

    // The take player and the demo: until the player stops (4 beats, one bar), plus 2 s.
    for (const char* option : { "--play-midi", "--demo" })
    {
        SCOPED_TRACE (option);
        const auto wav = dir().getChildFile ("take.wav"), log = dir().getChildFile ("take.log");
        r = runRender ({ option, mid.getFullPathName(), "--midi-log", log.getFullPathName(), "--out", wav.getFullPathName() });
        ASSERT_EQ (r.exitCode, 0) << r.output;
        const auto lines = juce::StringArray::fromLines (log.loadFileAsString().trim());
        EXPECT_TRUE (lines.contains ("0 91 3c 64"));
        // The MIDI file has no tempo event, which means 120 BPM, so beat 1 falls on sample 24,000;
        // 92 is a note-on for channel 3 and 40 is key 64.
        EXPECT_TRUE (lines.contains ("24000 92 40 64"));
        // The last note ends at beat 2, but the stop waits for the end of the bar: 2 s is 187.5
        // blocks, rounded up to 188. The tail adds another 188, giving 376 blocks or 192,512
        // samples.
        const juce::int64 stopBlock = (juce::int64) std::ceil (2.0 * 48000 / 512);
        EXPECT_NEAR ((double) wavLength (wav), (double) (stopBlock * 512 + (juce::int64) std::ceil (2.0 * 48000 / 512) * 512), 512.0);
    }
}

TEST (RenderSong, FortyThousandEventsAtOneTickOnEveryPath)
{
    // One note and 20,000 bends and 20,000 pressures at tick 0: every path hands all of them on,
    // in the file's order, in one block (each used to cost a search of the whole block).
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    for (int i = 0; i < 20000; ++i)
    {
        // Counting values let the log be checked for order without a stored list. Bends start
        // again at 0 when i reaches 16384, pressures at each multiple of 128.
        track.addEvent (juce::MidiMessage::pitchWheel (2, i % 16384), 0);
        track.addEvent (juce::MidiMessage::channelPressureChange (2, i % 128), 0);
    }
    track.addEvent (juce::MidiMessage::noteOff (2, 60), 960);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (track);
    const auto midi = dir().getChildFile ("burst.mid");
    {
        // The scope closes the stream before the renderer opens the file.
        juce::FileOutputStream out (midi);
        ASSERT_TRUE (mf.writeTo (out));
    }
    for (const char* path : { "--midi", "--play-midi", "--demo", "--song" })
    {
        const auto log = dir().getChildFile ("burst.log"), wav = dir().getChildFile ("burst.wav");
        const auto r = runRender ({ path, midi.getFullPathName(), "--fm", "--seconds", "0.5", "--midi-log",
                                    log.getFullPathName(), "--out", wav.getFullPathName() });
        ASSERT_EQ (r.exitCode, 0) << path << r.output;
        const auto lines = juce::StringArray::fromLines (log.loadFileAsString().trim());
        int bends = 0, pressures = 0, lastPressure = -1;
        bool inOrder = true;
        for (const auto& line : lines)
        {
            const auto t = juce::StringArray::fromTokens (line, " ", "");
            // Events at other samples are not counted, so a burst spread over later samples leaves
            // the totals below 20,000. An empty line is skipped as well, because a StringArray
            // gives an empty string for an index out of range.
            if (t[0] != "0")
                continue;
            // The low seven bits come first: a bend of 300 is logged as "2c 02", which is 44 + 128
            // * 2. Once inOrder is false, the && no longer reaches either increment, so both
            // counts stop there.
            if (t[1] == "e1")
                inOrder = inOrder && t[2].getHexValue32() + 128 * t[3].getHexValue32() == bends++ % 16384;
            if (t[1] == "d1")
            {
                lastPressure = t[2].getHexValue32();
                inOrder = inOrder && lastPressure == pressures++ % 128;
            }
        }
        EXPECT_EQ (bends, 20000) << path;
        EXPECT_EQ (pressures, 20000) << path;
        EXPECT_TRUE (inOrder) << path;
        EXPECT_GT (wavLength (wav), 0) << path;
    }
}

TEST (RenderSong, DeepSongIsRefusedWithItsReason)
{
    const auto deep = dir().getChildFile ("deep.ondaseq"), out = dir().getChildFile ("deep-out.ondaseq");
    // The brackets balance, so the text is well-formed JSON and its depth is what gets it refused.
    deep.replaceWithText ("{\"app\":\"Ondavell\",\"format\":1,\"tracks\":" + juce::String::repeatedString ("[", 50000)
                          + juce::String::repeatedString ("]", 50000) + "}");
    const auto r = testsupport::runProgramErrors ({ ONDAVELL_RENDER_BINARY, "--song", deep.getFullPathName(),
                                                    "--save-song", out.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_EQ (r.output.trim(), "Could not open " + deep.getFullPathName() + ": The file nests values more than 64 levels deep");
    // The failed load has to end the run before --save-song writes a file.
    EXPECT_FALSE (out.exists());
}
