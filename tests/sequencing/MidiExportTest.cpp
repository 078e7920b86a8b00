// MPE MIDI export, read back by juce::MidiFile, by midicsv and by the song's own import.
#include "sequencing/SeqSongFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
juce::File tempFile (const juce::String& name)
{
    auto dir = testsupport::testHome().getChildFile ("export");
    dir.createDirectory();
    return dir.getChildFile (name);
}

// Merges all tracks into one sequence, with times left in ticks. The false given to readFrom keeps
// JUCE from adding note-offs of its own, so the tests see the note-offs that are in the file. The
// checks here are EXPECT because ASSERT needs a function that returns void.
juce::MidiMessageSequence readBack (const juce::File& f, short* timeFormat = nullptr, int* tracks = nullptr)
{
    juce::FileInputStream in (f);
    juce::MidiFile mf;
    EXPECT_TRUE (in.openedOk() && mf.readFrom (in, false));
    if (timeFormat) *timeFormat = mf.getTimeFormat();
    if (tracks) *tracks = mf.getNumTracks();
    juce::MidiMessageSequence all;
    for (int t = 0; t < mf.getNumTracks(); ++t)
        all.addSequence (*mf.getTrack (t), 0.0);
    return all;
}

Seq::HeardNote heardNote (double time, double length, int pitch, std::vector<Seq::Expr> g = {})
{
    return { time, length, pitch, 100, std::move (g) };
}

/** Channel of each note-on, in order. */
std::vector<int> noteOnChannels (const juce::MidiMessageSequence& seq)
{
    std::vector<int> out;
    for (const auto* e : seq)
        if (e->message.isNoteOn())
            out.push_back (e->message.getChannel());
    return out;
}
} // namespace

// Writes one small song with values outside the MIDI ranges and reads the file from its first
// event on. The index i runs through the whole test: the set-up loop leaves it on the tempo event,
// and the last loop goes on from there.
TEST (MidiExport, SetUpTempoChannelsAndExpression)
{
    Seq::Song song;
    {
        const juce::ScopedLock sl (song.lock);
        song.bpm = 100.0;
        auto& c = song.addClip (0, 0.0, 8.0);
        Seq::Note n;
        // Velocity 200 must come out as 127, and the second note's 0 as 1, because a note-on with
        // velocity 0 means a note-off in MIDI.
        n.start = 1.0; n.length = 1.0; n.pitch = 60; n.velocity = 200;
        // Gesture times count from the note's start, and a negative one comes before it. The bend
        // lands at beat 1.0 - 0.25 = 0.75, tick 360; the pressure at beat 1.5, tick 720; the
        // timbre at beat 1.75, tick 840.
        n.gestures = { { -0.25, 2, 9000 }, { 0.5, 0, 70 }, { 0.75, 1, 33 } };
        c.notes.push_back (n);
        n.start = 1.5; n.pitch = 64; n.velocity = 0; n.gestures.clear();
        c.notes.push_back (n);
        // Both numbers are above 127: controller 192 must be written as 64, and value 255 as 127.
        c.ccs.push_back ({ 3.0, 64 + 128, 127 + 128 });
    }
    const auto f = tempFile ("song.mid");
    ASSERT_TRUE (song.writeMidi (f, true));

    short format = 0;
    int tracks = 0;
    const auto seq = readBack (f, &format, &tracks);
    EXPECT_EQ (format, 480);
    EXPECT_EQ (tracks, 1);

    // Set-up first: channel 1 configuration, then 48 semitones on each member channel, then the tempo.
    std::vector<std::tuple<int, int, int>> setup;
    int i = 0;
    // Three messages on channel 1 and five on each of the 15 member channels make 78 events, all
    // of them controllers at time 0.
    for (; i < seq.getNumEvents() && setup.size() < 3 + 15 * 5; ++i)
    {
        const auto& m = seq.getEventPointer (i)->message;
        ASSERT_TRUE (m.isController());
        EXPECT_EQ (m.getTimeStamp(), 0.0);
        setup.push_back ({ m.getChannel(), m.getControllerNumber(), m.getControllerValue() });
    }
    // Controllers 101 and 100 select registered parameter 6, the MPE configuration, and controller
    // 6 then gives it 15 member channels.
    EXPECT_EQ (setup[0], std::make_tuple (1, 101, 0));
    EXPECT_EQ (setup[1], std::make_tuple (1, 100, 6));
    EXPECT_EQ (setup[2], std::make_tuple (1, 6, 15));
    for (int ch = 2; ch <= 16; ++ch)
    {
        // The block of five for channel 2 starts at index 3, and the one for channel 16 at 3 + 14
        // * 5 = 73.
        const size_t k = 3 + (size_t) (ch - 2) * 5;
        EXPECT_EQ (setup[k + 2], std::make_tuple (ch, 6, 48));
        // Parameter number 127 closes the selection, so a later data entry on this channel can't
        // change the bend range.
        EXPECT_EQ (setup[k + 4], std::make_tuple (ch, 100, 127));
    }
    const auto& tempo = seq.getEventPointer (i)->message;
    ASSERT_TRUE (tempo.isTempoMetaEvent());
    EXPECT_NEAR (tempo.getTempoSecondsPerQuarterNote(), 0.6, 1e-9);

    // Notes on member channels, expression on the note's channel at its tick.
    int bendTick = -1, pressureTick = -1, timbreTick = -1, ccTick = -1;
    std::vector<int> channels, velocities;
    for (; i < seq.getNumEvents(); ++i)
    {
        const auto& m = seq.getEventPointer (i)->message;
        const int tick = (int) m.getTimeStamp();
        if (m.isNoteOn()) { channels.push_back (m.getChannel()); velocities.push_back (m.getVelocity()); }
        if (m.isPitchWheel()) { bendTick = tick; EXPECT_EQ (m.getPitchWheelValue(), 9000); EXPECT_EQ (m.getChannel(), 2); }
        if (m.isChannelPressure()) { pressureTick = tick; EXPECT_EQ (m.getChannelPressureValue(), 70); }
        if (m.isController() && m.getControllerNumber() == 74) { timbreTick = tick; EXPECT_EQ (m.getControllerValue(), 33); }
        if (m.isController() && m.getControllerNumber() == 64) { ccTick = tick; EXPECT_EQ (m.getChannel(), 1); EXPECT_EQ (m.getControllerValue(), 127); }
    }
    // The second note starts at beat 1.5 while the first sounds until 2.0, so it needs a channel
    // of its own.
    EXPECT_EQ (channels, (std::vector<int> { 2, 3 }));
    EXPECT_EQ (velocities, (std::vector<int> { 127, 1 }));
    EXPECT_EQ (bendTick, 360);
    EXPECT_EQ (pressureTick, 720);
    EXPECT_EQ (timbreTick, 840);
    EXPECT_EQ (ccTick, 1440);

    // midicsv reads the same file: format 1, one track, 480 ticks.
    juce::ChildProcess p;
    // The test needs the midicsv program on the machine and stops here if it can't be started.
    ASSERT_TRUE (p.start (juce::StringArray { "midicsv", f.getFullPathName() }));
    const auto csv = p.readAllProcessOutput();
    // A midicsv record begins with track, tick and type. Its channels count from 0, so channel 2
    // appears as 1, and 100 BPM appears as 600,000 microseconds a beat.
    EXPECT_TRUE (csv.contains ("0, 0, Header, 1, 1, 480"));
    EXPECT_TRUE (csv.contains ("Tempo, 600000"));
    EXPECT_TRUE (csv.contains ("Note_on_c, 1, 60, 127"));
    EXPECT_TRUE (csv.contains ("Pitch_bend_c, 1, 9000"));
}

TEST (MidiExport, SixteenOverlappingNotes)
{
    // Fifteen long notes, then a sixteenth: it shares the channel that frees first.
    auto make = [] (bool expression)
    {
        std::vector<Seq::HeardNote> notes;
        // The starts run from beat 0 to 1.4 and the ends from 4.0 to 5.4, except for the fifth
        // note, which lasts from 0.4 to 2.4. At beat 1.5 all 15 member channels are therefore
        // busy.
        for (int i = 0; i < 15; ++i)
            notes.push_back (heardNote (i * 0.1, i == 4 ? 2.0 : 4.0, 40 + i));
        notes.push_back (heardNote (1.5, 1.0, 70, expression ? std::vector<Seq::Expr> { { 0.25, 0, 99 } } : std::vector<Seq::Expr> {}));
        return notes;
    };
    for (bool expression : { false, true })
    {
        SCOPED_TRACE (expression ? "with expression" : "plain");
        const auto f = tempFile ("sixteen.mid");
        ASSERT_TRUE (Seq::SongFile::exportMidi (f, make (expression), {}, 0.0, 120.0));
        const auto seq = readBack (f);
        const auto chans = noteOnChannels (seq);
        ASSERT_EQ (chans.size(), 16u);
        EXPECT_EQ (chans[15], 6);   // the note on channel 6 ends first (beat 2.4)
        // Where the fifth note (key 44, channel 6) ends.
        int offTick = -1;
        for (const auto* e : seq)
            if (e->message.isNoteOff() && e->message.getNoteNumber() == 44)
                offTick = (int) e->message.getTimeStamp();
        // Tick 1152. Rounding matters because a product just under the whole number would be cut
        // to 1151 by the cast.
        EXPECT_EQ (offTick, (int) std::llround (2.4 * 480));   // shared, never ended early
    }
}

TEST (MidiExport, FortyNoteChordComesBackWhole)
{
    // Forty notes at once over twenty keys, each key twice with different lengths (0.5, 0.5 and
    // 2 beats among them), some with expression: no note may end another on the way back.
    std::vector<Seq::HeardNote> chord;
    // Notes i and i + 20 have the same key. The first lasts 0.5 to 1.0 beats and the second 2.0 to
    // 2.5, so if both were on one channel the early note-off could end the wrong one. With 40
    // notes on 15 channels, sharing can't be avoided.
    for (int i = 0; i < 40; ++i)
        chord.push_back (heardNote (1.0, i < 20 ? 0.5 + 0.25 * (i % 3) : 2.0 + 0.125 * (i % 5), 50 + i % 20,
                                    i % 7 == 0 ? std::vector<Seq::Expr> { { 0.25, 0, 80 } } : std::vector<Seq::Expr> {}));
    const auto f = tempFile ("chord.mid");
    ASSERT_TRUE (Seq::SongFile::exportMidi (f, chord, {}, 0.0, 120.0));
    Seq::Song back;
    ASSERT_TRUE (back.load (f));
    auto notes = back.track.clips.at (0).notes;
    ASSERT_EQ (notes.size(), chord.size());
    // Pairs of key and length are compared without regard to order, because the notes all start
    // together and may come back in another sequence.
    std::multiset<std::pair<int, double>> sent, read;
    for (const auto& n : chord)
        sent.insert ({ n.pitch, n.length });
    for (const auto& n : notes)
    {
        EXPECT_NEAR (n.start, 1.0, 1.0 / 480.0);
        // The lengths sent are multiples of 60 ticks, so rounding to whole ticks gives back the
        // same doubles and the sets can be compared exactly.
        read.insert ({ n.pitch, std::round (n.length * 480.0) / 480.0 });
    }
    EXPECT_EQ (read, sent);
}

TEST (MidiExport, ReimportGivesTheHeardNotes)
{
    Seq::Song song;
    {
        const juce::ScopedLock sl (song.lock);
        auto& a = song.addClip (0, 8.0, 8.0);
        a.looping = true;
        // Eight beats of a two-beat loop play the four notes four times. With the single note of
        // the second clip, that makes the 17 heard notes.
        a.loopLength = 2.0;
        for (int i = 0; i < 4; ++i)
        {
            Seq::Note n;
            n.start = i * 0.5; n.length = 0.4; n.pitch = 60 + i; n.velocity = 50 + i; n.id = song.nextNoteId++;
            n.gestures = { { 0.1, 0, 10 + i } };
            a.notes.push_back (n);
        }
        auto& b = song.addClip (0, 20.0, 4.0);
        Seq::Note n;
        n.start = 0.0; n.length = 10.0; n.pitch = 72; n.velocity = 100; n.id = song.nextNoteId++;
        b.notes.push_back (n);
        b.ccs.push_back ({ 1.0, 7, 90 });
    }
    const auto heard = song.heard (0.0, 24.0);
    ASSERT_EQ (heard.size(), 17u);

    // From the first clip: beat 8 is tick 0; the set-up stays at tick 0.
    const auto f = tempFile ("reimport.mid");
    ASSERT_TRUE (song.writeMidi (f, false));
    Seq::Song back;
    ASSERT_TRUE (back.load (f));
    const auto& notes = back.track.clips.at (0).notes;
    ASSERT_EQ (notes.size(), heard.size());
    // Notes are matched by index, so this also checks that the import keeps the order of the heard
    // list. Times may differ by one tick.
    for (size_t i = 0; i < heard.size(); ++i)
    {
        EXPECT_NEAR (notes[i].start, heard[i].time - 8.0, 1.0 / 480.0);
        EXPECT_NEAR (notes[i].length, heard[i].length, 1.0 / 480.0);
        EXPECT_EQ (notes[i].pitch, heard[i].pitch);
        EXPECT_EQ (notes[i].velocity, heard[i].velocity);
        ASSERT_EQ (notes[i].gestures.size(), heard[i].gestures.size());
        for (size_t k = 0; k < heard[i].gestures.size(); ++k)
        {
            EXPECT_NEAR (notes[i].gestures[k].time, heard[i].gestures[k].time, 1.0 / 480.0);
            EXPECT_EQ (notes[i].gestures[k].value, heard[i].gestures[k].value);
        }
    }
    ASSERT_EQ (back.track.clips[0].ccs.size(), 1u);
    // The controller is at beat 20 + 1 of the song, and the file starts at beat 8.
    EXPECT_EQ (back.track.clips[0].ccs[0].time, 13.0);

    // A muted track: only the set-up from the song start, nothing from the first clip.
    song.track.mute = true;
    const auto g = tempFile ("muted.mid");
    ASSERT_TRUE (song.writeMidi (g, true));
    EXPECT_TRUE (noteOnChannels (readBack (g)).empty());
    const auto h = tempFile ("muted-first.mid");
    // With nothing heard there is no first clip to start from, so the export reports false and
    // leaves no file behind.
    EXPECT_FALSE (song.writeMidi (h, false));
    EXPECT_FALSE (h.exists());
}
