// The MIDI file players: loading, playing block by block, stopping, the demo in the processor.
#include "sequencing/MidiFilePlayer.h"
#include "instrument/DriverSide.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SongParts.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include "sequencing/SeqTestRig.h"

namespace
{
juce::File writeFile (const juce::String& name, const juce::MidiMessageSequence& seq, bool smpte = false)
{
    juce::MidiFile mf;
    // 25 frames of 40 parts give 1000 ticks a second, a format that carries no ticks per quarter
    // note.
    if (smpte) mf.setSmpteTimeFormat (25, 40);
    else mf.setTicksPerQuarterNote (480);
    mf.addTrack (seq);
    auto dir = testsupport::testHome().getChildFile ("players");
    dir.createDirectory();
    auto f = dir.getChildFile (name);
    // A FileOutputStream opens an existing file at its end, so without this a second run would
    // append to the old contents.
    f.deleteFile();
    // The stream is flushed when it goes out of scope on return, so the caller gets a complete
    // file.
    juce::FileOutputStream out (f);
    mf.writeTo (out, 1);
    return f;
}

struct Seq1
{
    juce::MidiMessageSequence seq;
    double ticks = 480.0;
    // Stamps its own copy of the message in ticks and returns the object, so calls can be chained.
    // JUCE inserts by time, after events with an equal time, so calls may come in any order and
    // ties keep the order of the calls.
    Seq1& at (double beat, juce::MidiMessage m) { m.setTimeStamp (beat * ticks); seq.addEvent (m); return *this; }
};

struct Sent { juce::int64 sample; juce::MidiMessage message; };

/** Runs a player block by block at 48 kHz (120 BPM: 24,000 samples a beat). */
struct PlayerRig
{
    MidiFilePlayer player;
    juce::MidiBuffer midi;
    std::vector<Sent> sent;
    juce::int64 pos = 0;
    int block = 512;
    PlayerRig() { midi.ensureSize (65536); }
    // The log holds absolute samples: pos grows by one block for each call of the player, whether
    // or not it sent something.
    void run (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            player.processBlock (midi, nullptr, block, 48000.0);
            for (const auto meta : midi)
                sent.push_back ({ pos + meta.samplePosition, meta.getMessage() });
            pos += block;
        }
    }
    int count (std::function<bool (const juce::MidiMessage&)> f) const
    {
        int c = 0;
        for (const auto& s : sent) c += f (s.message) ? 1 : 0;
        return c;
    }
};
} // namespace

// Covers what loading works out for itself: missing or very short note lengths, the tempo limit
// and the length in whole bars. The same player is then loaded again, which shows that a good file
// replaces the contents and a bad one does not.
TEST (MidiFilePlayer, LoadingReadsTempoMetreAndLengths)
{
    Seq1 s;
    s.at (0, juce::MidiMessage::tempoMetaEvent (500000))
     .at (0, juce::MidiMessage::timeSignatureMetaEvent (3, 4))
     .at (0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100))
     .at (0.01, juce::MidiMessage::noteOff (1, 60))            // shorter than 1/16: 1/16
     .at (1, juce::MidiMessage::noteOn (2, 62, (juce::uint8) 100))   // never ended: 1/4
     .at (12, juce::MidiMessage::noteOn (3, 64, (juce::uint8) 100))
     .at (13, juce::MidiMessage::noteOff (3, 64))
     .at (13, juce::MidiMessage::tempoMetaEvent (150000));      // 400 BPM: the last one, limited to 300
    MidiFilePlayer p;
    ASSERT_TRUE (p.loadFile (writeFile ("metre.mid", s.seq)));
    EXPECT_EQ (p.beatsPerBar, 3);
    // The last event is at beat 13, which needs five bars of three beats.
    EXPECT_EQ (p.length, 15.0);
    EXPECT_EQ (p.bpm.load(), 300.0f);
    ASSERT_EQ (p.notes.size(), 3u);
    EXPECT_EQ (p.notes[0].length, 1.0 / 16.0);
    EXPECT_EQ (p.notes[1].length, 0.25);
    EXPECT_EQ (p.notes[1].channel, 2);

    // A time-code file is read with 480 ticks per quarter note.
    Seq1 t;
    t.at (2, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)).at (3, juce::MidiMessage::noteOff (1, 60));
    ASSERT_TRUE (p.loadFile (writeFile ("smpte.mid", t.seq, true)));
    // The note-on was written at tick 960, and 960 / 480 gives beat 2, whatever the file's time
    // code says.
    EXPECT_EQ (p.notes.at (0).start, 2.0);

    // An unreadable file keeps the contents.
    auto bad = testsupport::testHome().getChildFile ("players/bad.mid");
    bad.replaceWithText ("not midi");
    EXPECT_FALSE (p.loadFile (bad));
    // One note is the content of the time-code file, the last one that loaded; the first file had
    // three.
    EXPECT_EQ (p.notes.size(), 1u);
    EXPECT_FALSE (p.loadFile (testsupport::testHome().getChildFile ("players/none.mid")));
}

TEST (MidiFilePlayer, PlaysToTheEndOfTheLastBar)
{
    Seq1 s;
    s.at (0, juce::MidiMessage::timeSignatureMetaEvent (3, 4))
     .at (0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100))
     .at (0.5, juce::MidiMessage::pitchWheel (2, 9000))
     .at (0.5, juce::MidiMessage::controllerEvent (2, 64, 127))   // sustain: not played
     .at (0.75, juce::MidiMessage::channelPressureChange (2, 80))
     .at (1, juce::MidiMessage::controllerEvent (2, 74, 20))
     .at (12, juce::MidiMessage::noteOn (3, 64, (juce::uint8) 100))
     .at (13, juce::MidiMessage::noteOff (3, 64));   // the note with no end on channel 2 lasts 0.25
    PlayerRig r;
    ASSERT_TRUE (r.player.loadFile (writeFile ("play.mid", s.seq)));
    r.player.requestStart (0.0);
    // 800 blocks are 409,600 samples, about 17 beats, so the run goes past the end at beat 15
    // (sample 360,000).
    r.run (800);
    EXPECT_FALSE (r.player.playing.load());
    EXPECT_EQ (r.player.position.load(), 0.0);

    // Two note-ons, two note-offs, the bend, the pressure and controller 74 make seven.
    ASSERT_GE (r.sent.size(), 7u);
    EXPECT_TRUE (r.sent[0].message.isNoteOn());
    EXPECT_EQ (r.sent[0].sample, 0);
    // Only a pressed pedal is counted, so a message that lifts it would not fail here.
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isSustainPedalOn(); }), 0);
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isPitchWheel() && m.getPitchWheelValue() == 9000; }), 1);
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isChannelPressure(); }), 1);
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isControllerOfType (74); }), 1);
    for (const auto& e : r.sent)
        if (e.message.isNoteOff() && e.message.getNoteNumber() == 60)
        {
            // The missing note-off is placed 0.25 beats after the start: 0.25 * 24,000 samples.
            EXPECT_EQ (e.sample, 6000);
        }
    for (const auto& e : r.sent)
        if (e.message.isPitchWheel())
        {
            // The bend is at beat 0.5. As the loop takes in all pitch wheel messages, a bend sent
            // at another time would fail too.
            EXPECT_EQ (e.sample, 12000);
        }
    // Length 15 beats (13 rounded up to bars of 3): the block holding beat 15 is the last.
    const juce::int64 lastBlock = (15 * 24000) / 512;
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isNoteOn(); }), 2);
    EXPECT_LE (r.sent.back().sample, lastBlock * 512 + 511);
}

// Two notes of one key on one channel overlap, beside a long note on another channel. The run
// stops in the middle of both sounding notes, so the stop has something to end.
TEST (MidiFilePlayer, OverlapsOfOneKeyAndStops)
{
    Seq1 s;
    s.at (0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100))
     .at (1, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90))   // ends the first one here
     .at (2, juce::MidiMessage::noteOff (2, 60))
     .at (0, juce::MidiMessage::noteOn (5, 70, (juce::uint8) 100))
     .at (8, juce::MidiMessage::noteOff (5, 70));
    PlayerRig r;
    ASSERT_TRUE (r.player.loadFile (writeFile ("overlap.mid", s.seq)));
    ASSERT_EQ (r.player.notes.size(), 3u);
    r.player.requestStart();
    // 48 blocks are 24,576 samples, and beat 1 is at 24,000.
    r.run (48);   // past beat 1
    ASSERT_EQ (r.player.sounding.size(), 2u);   // the second 60 and the 70
    // At beat 1 the first note's off comes before the second's on.
    std::vector<bool> at1;
    for (const auto& e : r.sent)
        if (e.sample == 24000 && e.message.getNoteNumber() == 60) at1.push_back (e.message.isNoteOn());
    // In the other order, the note-off would end the new note as well, since both have the same
    // key and channel.
    EXPECT_EQ (at1, (std::vector<bool> { false, true }));

    // A stop ends the notes and lifts the pedal on channel 1 and on the channels that sounded.
    r.sent.clear();
    r.player.requestStop();
    r.run (1);
    EXPECT_TRUE (r.player.sounding.empty());
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isNoteOff(); }), 2);
    std::vector<int> pedal;
    for (const auto& e : r.sent)
        if (e.message.isControllerOfType (64)) pedal.push_back (e.message.getChannel());
    EXPECT_EQ (pedal, (std::vector<int> { 1, 2, 5 }));
    // Further blocks show that the stop lasts: the file's later events must not start a note.
    r.run (10);
    EXPECT_EQ (r.count ([] (const juce::MidiMessage& m) { return m.isNoteOn(); }), 0);
}

// Holds the player's lock during the block in which the note falls due. That block must pass
// without output, and the note must be sent late rather than lost.
TEST (MidiFilePlayer, BusyLockDefersToTheNextBlock)
{
    Seq1 s;
    s.at (0.01, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100)).at (1, juce::MidiMessage::noteOff (2, 60));
    PlayerRig r;
    ASSERT_TRUE (r.player.loadFile (writeFile ("busy.mid", s.seq)));
    r.player.requestStart();
    seqtest::LockHolder holder (r.player.lock);
    r.run (1);
    EXPECT_TRUE (r.sent.empty());
    holder.release();
    r.run (1);
    ASSERT_EQ (r.sent.size(), 1u);
    // The note was due about 240 samples into the first block and comes at the first sample of the
    // second. If the file's time had only begun with the second block, it would have come near
    // sample 752.
    EXPECT_EQ (r.sent[0].sample, 512);
}

// Follows one demo through start, replacement, a stop by a played note and a failed load. Both
// files hold one note of eight beats, far longer than the blocks run here, so a note-off seen in
// the tap comes from the change and not from the file.
TEST (MidiFilePlayer, DemoInTheProcessor)
{
    Seq1 a, b;
    a.at (0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100)).at (8, juce::MidiMessage::noteOff (2, 60));
    b.at (0, juce::MidiMessage::noteOn (3, 72, (juce::uint8) 100)).at (8, juce::MidiMessage::noteOff (3, 72));
    const auto fa = writeFile ("demo-a.mid", a.seq), fb = writeFile ("demo-b.mid", b.seq);

    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    DriverSide driver (*owned);
    // prepareToPlay does not store the rate and block size in the base class, so they are set
    // first.
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    juce::MidiBuffer tap, midi;
    tap.ensureSize (1 << 16);
    midi.ensureSize (1 << 16);
    driver.noteSourcesTap = &tap;
    juce::AudioBuffer<float> audio (2, 512);
    // Clears the tap before each block, so has() answers for the latest block alone.
    auto block = [&] (std::function<void (juce::MidiBuffer&)> input = {})
    {
        midi.clear();
        tap.clear();
        if (input) input (midi);
        p.processBlock (audio, midi);
    };
    auto has = [&] (std::function<bool (const juce::MidiMessage&, int)> f)
    {
        for (const auto meta : tap)
            if (f (meta.getMessage(), meta.samplePosition)) return true;
        return false;
    };

    ASSERT_TRUE (driver.jouerDemo (fa));
    block();
    EXPECT_TRUE (driver.demoPlayer.playing.load());
    EXPECT_TRUE (has ([] (const juce::MidiMessage& m, int) { return m.isNoteOn() && m.getNoteNumber() == 60; }));
    for (int i = 0; i < 20; ++i) block();

    // A new demo while one plays: the old notes end in the next block, the new file starts at 0.
    ASSERT_TRUE (driver.jouerDemo (fb));
    // Loading stops the old demo at once, while the new one starts only inside the next block.
    // That one block carries both the old note's end and the new note's start, at sample 0.
    EXPECT_FALSE (driver.demoPlayer.playing.load());
    block();
    EXPECT_TRUE (has ([] (const juce::MidiMessage& m, int s) { return m.isNoteOff() && m.getNoteNumber() == 60 && s == 0; }));
    EXPECT_TRUE (has ([] (const juce::MidiMessage& m, int s) { return m.isNoteOn() && m.getNoteNumber() == 72 && s == 0; }));
    EXPECT_TRUE (driver.demoPlayer.playing.load());
    for (int i = 0; i < 5; ++i) block();

    // A played note stops the demo in the same block.
    block ([] (juce::MidiBuffer& m) { m.addEvent (juce::MidiMessage::noteOn (2, 50, (juce::uint8) 90), 100); });
    EXPECT_FALSE (driver.demoPlayer.playing.load());
    // The played note is at sample 100, yet the demo's note ends at sample 0: the stop applies to
    // the whole block.
    EXPECT_TRUE (has ([] (const juce::MidiMessage& m, int s) { return m.isNoteOff() && m.getNoteNumber() == 72 && s == 0; }));

    // An unreadable file: false, the demo stopped.
    EXPECT_FALSE (driver.jouerDemo (testsupport::testHome().getChildFile ("players/none.mid")));
    block();
    EXPECT_FALSE (driver.demoPlayer.playing.load());
    // The tap is declared after the driver and so is destroyed before it; the driver must not keep
    // a pointer to it.
    driver.noteSourcesTap = nullptr;
}

// Runs the song with its metronome, the take player and the demo together and counts heap
// allocations while blocks are processed. The setting up, loading and first blocks are left out of
// the count.
TEST (MidiFilePlayer, NoAllocationInTheRoadWithEverySource)
{
    Seq1 a;
    // The notes cycle through channels 2 to 16 and keys 40 to 79. A new one starts every quarter
    // beat and lasts half a beat, so neighbours overlap, and the file runs for about 50 beats.
    for (int i = 0; i < 200; ++i)
        a.at (i * 0.25, juce::MidiMessage::noteOn (2 + i % 15, 40 + i % 40, (juce::uint8) 100))
         .at (i * 0.25 + 0.1, juce::MidiMessage::channelPressureChange (2 + i % 15, i % 128))
         .at (i * 0.25 + 0.5, juce::MidiMessage::noteOff (2 + i % 15, 40 + i % 40));
    const auto f = writeFile ("busy-road.mid", a.seq);

    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    DriverSide driver (*owned);
    SongParts songParts (*owned);
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);
    {
        const juce::ScopedLock sl (songParts.song.lock);
        auto& c = songParts.song.addClip (0, 0.0, 64.0);
        for (int i = 0; i < 100; ++i)
        {
            Seq::Note n;
            n.start = 4.0 + i * 0.5; n.length = 0.75; n.pitch = 50 + i % 30; n.velocity = 100; n.id = songParts.song.nextNoteId++;
            n.gestures = { { 0.1, 0, 60 }, { 0.3, 2, 9000 } };
            c.notes.push_back (n);
        }
        songParts.song.reindex();
    }
    songParts.songEngine.metronome = true;
    songParts.songEngine.restart = true;
    songParts.songEngine.playing = true;
    ASSERT_TRUE (driver.takePlayer.loadFile (f));
    driver.takePlayer.requestStart();
    ASSERT_TRUE (driver.jouerDemo (f));

    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    // The space is reserved here, and clear() keeps it, so adding the note inside the counted loop
    // needs no memory.
    midi.ensureSize (1 << 16);
    // 50 blocks run before the counting, so that work done only on the first blocks is not
    // included.
    for (int i = 0; i < 50; ++i)
    {
        midi.clear();
        p.processBlock (audio, midi);
    }
    testsupport::ScopedAllocationCount count;
    for (int i = 0; i < 400; ++i)
    {
        midi.clear();
        // The note comes halfway through the counted blocks, so ending the demo is covered by the
        // count too. A three-byte message is stored inside the MidiMessage itself and takes no
        // heap memory.
        if (i == 200)
            midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 10);   // stops the demo
        p.processBlock (audio, midi);
    }
    EXPECT_EQ (count.count(), 0);
    EXPECT_FALSE (driver.demoPlayer.playing.load());
    // The played note ends the demo but not the take. At 120 BPM the 450 blocks last 4.8 beats, so
    // the take is also far from its own end.
    EXPECT_TRUE (driver.takePlayer.playing.load());
    // Looks at the last block alone, since each call writes into the same buffer.
    EXPECT_TRUE (testsupport::allFinite (audio));
}
