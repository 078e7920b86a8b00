// MIDI import into a song, checked against midicsv's reading of the same files.
#include "sequencing/SeqSongFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace
{
// The folder is made on first use. The file itself may still exist from an earlier run, so callers
// that write through a stream delete it first.
juce::File tempFile (const juce::String& name)
{
    auto dir = testsupport::testHome().getChildFile ("import");
    dir.createDirectory();
    return dir.getChildFile (name);
}

/** A note as ticks: start, length, key. */
struct TickNote
{
    juce::int64 start, length;
    int key;
    // The order is start, then key, then length, so two readings of one file sort alike even where
    // notes share a start and a key.
    bool operator< (const TickNote& o) const { return std::tie (start, key, length) < std::tie (o.start, o.key, o.length); }
};

/** What midicsv reads: the notes paired oldest-first per track, channel and key, the division,
    the first tempo and how many tracks hold notes. */
struct CsvReading
{
    // Kept in note-on order. A length of -1 marks a note whose end was not found.
    std::vector<TickNote> notes;
    // Stays 0 when midicsv does not start or prints no header, which the caller checks before
    // using the rest.
    int division = 0;
    double firstTempoBpm = 0.0;
    int tracksWithNotes = 0;
};

// Collects the note events of all tracks first, sorts them by tick, then pairs ons with offs. An
// empty reading comes back if the program cannot be started.
CsvReading readWithMidicsv (const juce::File& f)
{
    CsvReading r;
    juce::ChildProcess p;
    if (! p.start (juce::StringArray { "midicsv", f.getFullPathName() }))
        return r;
    const auto text = p.readAllProcessOutput();
    struct Ev { juce::int64 tick; int order; bool on; int track, channel, key; };
    std::vector<Ev> evs;
    int order = 0;
    for (const auto& line : juce::StringArray::fromLines (text))
    {
        // The quote character keeps a quoted text with commas in it as one field, so the field
        // numbers below stay right.
        auto items = juce::StringArray::fromTokens (line, ",", "\"");
        items.trim();
        if (items.size() < 3) continue;
        const auto type = items[2];
        // A header line such as "0, 0, Header, 1, 3, 96" has the division in field 5. A tempo line
        // has microseconds per quarter note in field 3: 500000 gives 60e6 / 500000 = 120 BPM. Only
        // the first tempo is taken, as 0.0 means none seen yet.
        if (type == "Header") r.division = items[5].getIntValue();
        else if (type == "Tempo" && r.firstTempoBpm == 0.0) r.firstTempoBpm = 60.0e6 / items[3].getDoubleValue();
        else if (type == "Note_on_c" || type == "Note_off_c")
        {
            // A note-on with velocity 0 is a note-off in MIDI.
            const bool on = type == "Note_on_c" && items[5].getIntValue() > 0;
            evs.push_back ({ items[1].getLargeIntValue(), order++, on, items[0].getIntValue(), items[3].getIntValue(), items[4].getIntValue() });
        }
    }
    // The sort must be stable: an off and an on at the same tick keep their file order, and
    // swapping them would pair the wrong notes.
    std::stable_sort (evs.begin(), evs.end(), [] (const Ev& a, const Ev& b) { return a.tick < b.tick; });
    // Holds indexes into r.notes and not pointers, because that vector moves its elements as it
    // grows.
    std::map<int, std::deque<size_t>> open;
    std::set<int> tracks;
    for (const auto& e : evs)
    {
        // One number for each track, channel (0 to 15) and key (0 to 127). Track 2, channel 3, key
        // 60 gives (2 * 16 + 3) * 128 + 60 = 4540.
        const int slot = (e.track * 16 + e.channel) * 128 + e.key;
        if (e.on)
            tracks.insert (e.track);
        if (e.on)
        {
            // Pushed before the note is added, so the current size is the index the note is about
            // to get.
            open[slot].push_back (r.notes.size());
            r.notes.push_back ({ e.tick, -1, e.key });
        }
        else if (! open[slot].empty())
        {
            // The oldest open note ends first: ons at 0 and 10 with offs at 20 and 30 give two
            // lengths of 20. An off with no open note is ignored.
            auto& n = r.notes[open[slot].front()];
            n.length = e.tick - n.start;
            open[slot].pop_front();
        }
    }
    r.tracksWithNotes = (int) tracks.size();
    return r;
}

/** A MIDI file of the given tracks (times in ticks, 480 to the beat) and header format. */
juce::File writeTracks (const juce::String& name, const std::vector<juce::MidiMessageSequence>& tracks, int format,
                        int timeFormat = 480)
{
    // Only the sign of timeFormat matters: a negative value replaces the 480 ticks per quarter
    // note with time code of 25 frames and 40 ticks a frame.
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    if (timeFormat < 0)
        mf.setSmpteTimeFormat (25, 40);
    for (const auto& t : tracks)
        mf.addTrack (t);
    auto f = tempFile (name);
    // A FileOutputStream opens an existing file at its end, so without this the new data would
    // follow the old file.
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out, format);
    return f;
}

/** One track, written as format 1: every channel of it is one part. */
juce::File writeMidi (const juce::String& name, const juce::MidiMessageSequence& seq, int timeFormat = 480)
{
    return writeTracks (name, { seq }, 1, timeFormat);
}

/** A track of messages at beats. */
juce::MidiMessageSequence track (std::initializer_list<std::pair<double, juce::MidiMessage>> events)
{
    juce::MidiMessageSequence seq;
    // Each pair is copied, since the elements of an initializer list are const and the time stamp
    // has to be set.
    for (auto [beat, m] : events)
    {
        m.setTimeStamp (beat * 480.0);
        // addEvent inserts by time and puts equal times after each other in the order given, so
        // cases can rely on the order they list.
        seq.addEvent (m);
    }
    return seq;
}

// Channels count from 1 here, as JUCE does, while midicsv prints them from 0.
juce::MidiMessage on (int channel, int key) { return juce::MidiMessage::noteOn (channel, key, (juce::uint8) 100); }
juce::MidiMessage off (int channel, int key) { return juce::MidiMessage::noteOff (channel, key); }
} // namespace

// Compares two independent readings of each file. Song beats are turned back into ticks, midicsv's
// lengths are put through the importer's length rules, and both lists are sorted before they are
// compared.
TEST (MidiImport, OpenMsxFilesAgreeWithMidicsv)
{
    const juce::File dir ("/usr/share/games/openttd/baseset/openmsx");
    auto files = dir.findChildFiles (juce::File::findFiles, false, "*.mid");
    ASSERT_EQ (files.size(), 31) << "openttd-openmsx is needed";
    files.sort();
    for (const auto& f : files)
    {
        SCOPED_TRACE (f.getFileName().toStdString());
        const auto csv = readWithMidicsv (f);
        // A division of 0 would turn each tick below into 0, so the test stops here if midicsv
        // gave nothing.
        ASSERT_GT (csv.division, 0);
        Seq::Song song;
        ASSERT_TRUE (song.load (f));
        // Each track with notes is a clip of its own, covering the whole bars around them.
        ASSERT_EQ ((int) song.track.clips.size(), csv.tracksWithNotes);
        std::vector<TickNote> mine, theirs = csv.notes;
        double songEnd = 0.0;
        for (const auto& clip : song.track.clips)
        {
            double first = 1e9, last = 0.0;
            for (const auto& n : clip.notes)
            {
                // Note starts are relative to their clip; the clip's start makes them song beats.
                const double at = clip.start + n.start;
                first = std::min (first, at);
                last = std::max (last, at + n.length);
                // Rounding takes up the floating-point error of the beats. With 96 ticks per beat,
                // 1.25 beats is tick 120.
                mine.push_back ({ std::llround (at * csv.division), std::llround (n.length * csv.division), n.pitch });
            }
            ASSERT_FALSE (clip.notes.empty());
            EXPECT_EQ (std::fmod (clip.start, 4.0), 0.0);
            EXPECT_LE (clip.start, first);
            // The clip ends on the first bar line at or after its last note: 9.5 gives 12, and 8
            // stays 8. The 1e-9 stops a rounding error just above 8 from adding a bar.
            EXPECT_EQ (clip.end(), std::ceil (last / 4.0 - 1e-9) * 4.0);
            songEnd = std::max (songEnd, clip.end());
        }
        // Must hold before the loop below, which reads both lists with one index.
        ASSERT_EQ (mine.size(), csv.notes.size());
        // The import's length rules: a note that is never ended lasts a quarter of a beat, and no
        // note is shorter than 1/64 beat. With 96 ticks per beat these are 24 ticks and 1.5
        // rounded up to 2.
        for (auto& n : theirs)
            n.length = n.length < 0 ? csv.division / 4 : std::max<juce::int64> (n.length, (juce::int64) std::ceil (csv.division / 64.0));
        std::sort (mine.begin(), mine.end());
        std::sort (theirs.begin(), theirs.end());
        int mismatches = 0;
        for (size_t i = 0; i < mine.size(); ++i)
            if (mine[i].key != theirs[i].key || std::abs (mine[i].start - theirs[i].start) > 1
                || std::abs (mine[i].length - theirs[i].length) > 1)
                ++mismatches;
        EXPECT_EQ (mismatches, 0);
        if (csv.firstTempoBpm > 0.0)
        {
            // The song holds tempos from 20 to 300 BPM only, so a file at 400 BPM is expected to
            // load as 300.
            EXPECT_NEAR (song.bpm, juce::jlimit (20.0, 300.0, csv.firstTempoBpm), 1e-6);
        }
        EXPECT_EQ (song.loopEnd.load(), songEnd);
        // The MIDI file does not become the song's file.
        EXPECT_EQ (song.file, juce::File());
        EXPECT_EQ (song.title, f.getFileNameWithoutExtension());
    }
}

// Each case lists the clips a file must give and the notes heard when all clips play together. The
// times are halves and wholes of a beat, which ticks and doubles hold exactly, so they are
// compared without tolerance.
TEST (MidiImport, EachPartBecomesAClipOfItsOwnAndAllPlayTogether)
{
    using Msg = juce::MidiMessage;
    struct Heard { double beat, length; int pitch; };
    struct ClipShape { double start, length; size_t ccs; };
    struct Case
    {
        const char* name;
        int format;
        std::vector<juce::MidiMessageSequence> tracks;
        std::vector<ClipShape> clips;
        std::vector<Heard> heard;   // the whole song in song beats, by time, then by clip
    };
    // In the first case the tempo track gets no clip. The part that ends at beat 6 gets two bars,
    // and the one entering at beat 9 starts its clip at beat 8, the bar line before it. In the MPE
    // case controllers 101, 100 and 6 set up the zone and must not show up among the clip's
    // controllers, and channels 2 and 3 stay in one clip.
    const Case cases[] = {
        { "tracks: a tempo track, two parts sharing channel and key, a part entering in bar 3", 1,
          { track ({ { 0.0, Msg::tempoMetaEvent (500000) } }),
            track ({ { 0.5, on (1, 60) }, { 1.0, off (1, 60) } }),
            track ({ { 0.0, on (1, 60) }, { 6.0, off (1, 60) } }),
            track ({ { 9.0, on (2, 67) }, { 10.0, Msg::controllerEvent (2, 64, 127) }, { 10.5, off (2, 67) } }) },
          { { 0.0, 4.0, 0 }, { 0.0, 8.0, 0 }, { 8.0, 4.0, 1 } },
          { { 0.0, 6.0, 60 }, { 0.5, 0.5, 60 }, { 9.0, 1.5, 67 } } },
        { "one track, format 0: each channel is a part", 0,
          { track ({ { 0.0, on (1, 48) }, { 0.0, on (10, 36) }, { 1.0, off (10, 36) }, { 2.0, off (1, 48) },
                     { 4.5, on (10, 38) }, { 5.0, off (10, 38) } }) },
          { { 0.0, 4.0, 0 }, { 0.0, 8.0, 0 } },
          { { 0.0, 2.0, 48 }, { 0.0, 1.0, 36 }, { 4.5, 0.5, 38 } } },
        { "format 0 setting up an MPE zone: its channels are one instrument", 0,
          { track ({ { 0.0, Msg::controllerEvent (1, 101, 0) }, { 0.0, Msg::controllerEvent (1, 100, 6) },
                     { 0.0, Msg::controllerEvent (1, 6, 15) }, { 1.0, on (2, 60) }, { 1.0, on (3, 64) },
                     { 2.0, off (2, 60) }, { 3.0, off (3, 64) } }) },
          { { 0.0, 4.0, 0 } },
          { { 1.0, 1.0, 60 }, { 1.0, 2.0, 64 } } },
        { "tracks without notes: one clip keeps their controllers", 1,
          { track ({ { 0.0, Msg::controllerEvent (1, 7, 90) } }), track ({ { 2.0, Msg::controllerEvent (1, 64, 0) } }) },
          { { 0.0, 4.0, 2 } },
          {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Seq::Song song;
        // All cases share one file name; writeTracks deletes the file before each write.
        ASSERT_TRUE (song.load (writeTracks ("parts.mid", c.tracks, c.format)));
        ASSERT_EQ (song.track.clips.size(), c.clips.size());
        double end = 0.0;
        for (size_t i = 0; i < c.clips.size(); ++i)
        {
            const auto& clip = song.track.clips[i];
            EXPECT_EQ (clip.start, c.clips[i].start) << "clip " << i;
            EXPECT_EQ (clip.length, c.clips[i].length) << "clip " << i;
            EXPECT_EQ (clip.ccs.size(), c.clips[i].ccs) << "clip " << i;
            end = std::max (end, clip.end());
        }
        // The loop covers the whole song, so it ends with the latest clip: beat 12 in the first
        // case.
        EXPECT_EQ (song.loopEnd.load(), end);
        // The range ends far behind the last note, so nothing is cut off. Time comes before clip
        // order: in the first case the second clip's note at 0 is heard before the first clip's at
        // 0.5.
        const auto heard = song.heard (0.0, 1e6);   // by time, then in clip order
        ASSERT_EQ (heard.size(), c.heard.size());
        for (size_t i = 0; i < heard.size(); ++i)
        {
            EXPECT_EQ (heard[i].time, c.heard[i].beat) << "note " << i;
            EXPECT_EQ (heard[i].length, c.heard[i].length) << "note " << i;
            EXPECT_EQ (heard[i].pitch, c.heard[i].pitch) << "note " << i;
        }
    }
}

TEST (MidiImport, MapleLeafRagTypeZero)
{
    const auto f = testsupport::systemFile ("/usr/lib/python3/dist-packages/pyo/examples/snds/mapleleafrag.mid");
    // An empty File stands for a missing package, so the test fails with the package's name
    // instead of a load error.
    ASSERT_NE (f, juce::File()) << "python3-pyo is needed";
    Seq::Song song;
    ASSERT_TRUE (song.load (f));
    ASSERT_EQ (song.track.clips.size(), 1u);
    EXPECT_EQ (song.track.clips[0].notes.size(), 2563u);
}

// One track with notes on several channels checks the length limits, which note each expression
// point goes to, and the song's length. The smaller songs after it check time code, the beat limit
// and a refused file.
TEST (MidiImport, LengthsExpressionAndSongLength)
{
    juce::MidiMessageSequence seq;
    // Takes the message by value, so the time stamp goes on a copy.
    auto at = [&] (juce::MidiMessage m, double beat) { m.setTimeStamp (beat * 480.0); seq.addEvent (m); };
    at (juce::MidiMessage::tempoMetaEvent (500000), 0);
    at (juce::MidiMessage::tempoMetaEvent (1000000), 0);    // only the first tempo counts
    at (juce::MidiMessage::pitchWheel (2, 9000), 0.95);      // 0.05 beat before its note
    at (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 1.0);
    at (juce::MidiMessage::noteOff (2, 60), 2.0);
    at (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 90), 1.0);
    // The two pressures fall at the same beat while both notes sound; only the channel tells whose
    // they are. 77 must reach key 64 and 55 key 60.
    at (juce::MidiMessage::channelPressureChange (3, 77), 1.5);
    at (juce::MidiMessage::channelPressureChange (2, 55), 1.5);
    at (juce::MidiMessage::noteOff (3, 64), 3.0);
    at (juce::MidiMessage::noteOn (4, 67, (juce::uint8) 80), 4.0);   // never ended: 0.25 beat
    at (juce::MidiMessage::noteOn (5, 69, (juce::uint8) 80), 5.0);
    at (juce::MidiMessage::noteOff (5, 69), 5.0 + 1.0 / 480.0);     // shorter than 1/64
    at (juce::MidiMessage::controllerEvent (1, 64, 127), 6.0);
    at (juce::MidiMessage::controllerEvent (1, 101, 0), 6.0);        // parameter numbers are dropped
    at (juce::MidiMessage::noteOn (2, 48, (juce::uint8) 100), 240.0);
    at (juce::MidiMessage::noteOff (2, 48), 241.0);
    Seq::Song song;
    ASSERT_TRUE (song.load (writeMidi ("expr.mid", seq)));
    EXPECT_EQ (song.bpm, 120.0);
    // Five channels still give one clip, because a track of a format 1 file is one part.
    ASSERT_EQ (song.track.clips.size(), 1u);
    const auto& c = song.track.clips[0];
    EXPECT_EQ (c.start, 0.0);
    // The last note ends at 241, and the next bar line is 244. That is 61 bars of notes, in a song
    // of 65 bars.
    EXPECT_EQ (c.length, 244.0);
    EXPECT_EQ (song.bars, 65);
    EXPECT_EQ (song.loopStart.load(), 0.0);
    EXPECT_EQ (song.loopEnd.load(), 244.0);
    ASSERT_EQ (c.notes.size(), 5u);
    const auto& n60 = c.notes[0];
    ASSERT_EQ (n60.gestures.size(), 2u);
    // A gesture's time counts from its note's start, so a point before the note is negative. The
    // file holds whole ticks, hence the tolerance of one tick.
    EXPECT_NEAR (n60.gestures[0].time, -0.05, 1.0 / 480.0);
    EXPECT_EQ (n60.gestures[0].kind, 2);
    EXPECT_EQ (n60.gestures[0].value, 9000);
    EXPECT_EQ (n60.gestures[1].value, 55);
    const auto& n64 = c.notes[1];
    ASSERT_EQ (n64.gestures.size(), 1u);
    EXPECT_EQ (n64.gestures[0].value, 77);
    EXPECT_EQ (n64.length, 2.0);
    EXPECT_EQ (c.notes[2].length, 0.25);
    // One tick is 1/480 beat, below the shortest length of 1/64, so the note is lengthened to
    // that.
    EXPECT_EQ (c.notes[3].length, 1.0 / 64.0);
    ASSERT_EQ (c.ccs.size(), 1u);
    EXPECT_EQ (c.ccs[0].cc, 64);

    // A time-code file is read with 480 ticks per quarter note; a short song keeps 64 bars.
    juce::MidiMessageSequence smpte;
    auto on = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    on.setTimeStamp (960);
    smpte.addEvent (on);
    Seq::Song s2;
    ASSERT_TRUE (s2.load (writeMidi ("smpte.mid", smpte, -1)));
    // 960 ticks / 480 = beat 2. The file's own time-code rate plays no part.
    EXPECT_EQ (s2.track.clips.at (0).notes.at (0).start, 2.0);
    EXPECT_EQ (s2.bars, 64);
    EXPECT_EQ (s2.track.clips[0].length, 4.0);

    // A note past the song's limit is read at the limit, and its clip ends there too (found by a
    // fuzz target: the clip ran a bar past the limit).
    juce::MidiMessageSequence far;
    auto late = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    // This is 24 million ticks, which still fits the four bytes of a MIDI delta time.
    late.setTimeStamp (50000.0 * 480.0);
    far.addEvent (late);
    Seq::Song s3;
    ASSERT_TRUE (s3.load (writeMidi ("far.mid", far)));
    EXPECT_EQ (s3.track.clips.at (0).notes.at (0).start, Seq::SongFile::maxBeats);
    EXPECT_EQ (s3.track.clips[0].length, Seq::SongFile::maxBeats);
    EXPECT_EQ (s3.loopEnd.load(), Seq::SongFile::maxBeats);
    EXPECT_EQ (s3.bars, Seq::SongFile::maxBars);
    // A part of its own out there gets the last bar before the limit, not an empty clip at it.
    Seq::Song s4;
    const auto early = track ({ { 0.0, juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100) } });
    ASSERT_TRUE (s4.load (writeTracks ("far-parts.mid", { early, far }, 1)));
    ASSERT_EQ (s4.track.clips.size(), 2u);
    // The note sits exactly on the limit, so its clip starts one bar earlier and the note is 4
    // beats in, at the clip's very end.
    EXPECT_EQ (s4.track.clips[1].start, Seq::SongFile::maxBeats - 4.0);
    EXPECT_EQ (s4.track.clips[1].length, 4.0);
    EXPECT_EQ (s4.track.clips[1].notes.at (0).start, 4.0);

    // Not a MIDI file: refused, song unchanged.
    auto bad = tempFile ("bad.mid");
    bad.replaceWithText ("MThd but not really");
    EXPECT_FALSE (song.load (bad));
    // This is still the first song of the test, with the five notes it had before the refused
    // load.
    EXPECT_EQ (song.track.clips.at (0).notes.size(), 5u);
}
