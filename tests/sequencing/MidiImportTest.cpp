// MIDI import into a song, checked against midicsv's reading of the same files.
#include "sequencing/SeqSongFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include <map>

namespace
{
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
    bool operator< (const TickNote& o) const { return std::tie (start, key, length) < std::tie (o.start, o.key, o.length); }
};

/** What midicsv reads: the notes paired oldest-first per channel and key, the division and the first tempo. */
struct CsvReading
{
    std::vector<TickNote> notes;
    int division = 0;
    double firstTempoBpm = 0.0;
};

CsvReading readWithMidicsv (const juce::File& f)
{
    CsvReading r;
    juce::ChildProcess p;
    if (! p.start (juce::StringArray { "midicsv", f.getFullPathName() }))
        return r;
    const auto text = p.readAllProcessOutput();
    struct Ev { juce::int64 tick; int order; bool on; int channel, key; };
    std::vector<Ev> evs;
    int order = 0;
    for (const auto& line : juce::StringArray::fromLines (text))
    {
        auto items = juce::StringArray::fromTokens (line, ",", "\"");
        items.trim();
        if (items.size() < 3) continue;
        const auto type = items[2];
        if (type == "Header") r.division = items[5].getIntValue();
        else if (type == "Tempo" && r.firstTempoBpm == 0.0) r.firstTempoBpm = 60.0e6 / items[3].getDoubleValue();
        else if (type == "Note_on_c" || type == "Note_off_c")
        {
            const bool on = type == "Note_on_c" && items[5].getIntValue() > 0;
            evs.push_back ({ items[1].getLargeIntValue(), order++, on, items[3].getIntValue(), items[4].getIntValue() });
        }
    }
    std::stable_sort (evs.begin(), evs.end(), [] (const Ev& a, const Ev& b) { return a.tick < b.tick; });
    std::map<int, std::deque<size_t>> open;
    for (const auto& e : evs)
    {
        const int slot = e.channel * 128 + e.key;
        if (e.on)
        {
            open[slot].push_back (r.notes.size());
            r.notes.push_back ({ e.tick, -1, e.key });
        }
        else if (! open[slot].empty())
        {
            auto& n = r.notes[open[slot].front()];
            n.length = e.tick - n.start;
            open[slot].pop_front();
        }
    }
    return r;
}

juce::File writeMidi (const juce::String& name, const juce::MidiMessageSequence& seq, int timeFormat = 480)
{
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    if (timeFormat < 0)
        mf.setSmpteTimeFormat (25, 40);
    mf.addTrack (seq);
    auto f = tempFile (name);
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out, 0);
    return f;
}
} // namespace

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
        ASSERT_GT (csv.division, 0);
        Seq::Song song;
        ASSERT_TRUE (song.load (f));
        ASSERT_EQ (song.track.clips.size(), 1u);
        const auto& clip = song.track.clips[0];
        ASSERT_EQ (clip.notes.size(), csv.notes.size());

        std::vector<TickNote> mine, theirs = csv.notes;
        for (const auto& n : clip.notes)
            mine.push_back ({ std::llround (n.start * csv.division), std::llround (n.length * csv.division), n.pitch });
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
            EXPECT_NEAR (song.bpm, juce::jlimit (20.0, 300.0, csv.firstTempoBpm), 1e-6);
        }
        double last = 0.0;
        for (const auto& n : clip.notes)
            last = std::max (last, n.start + n.length);
        EXPECT_EQ (clip.length, std::max (4.0, std::ceil (last / 4.0 - 1e-9) * 4.0));
        EXPECT_EQ (song.loopEnd.load(), clip.length);
        // The MIDI file does not become the song's file.
        EXPECT_EQ (song.file, juce::File());
        EXPECT_EQ (song.title, f.getFileNameWithoutExtension());
    }
}

TEST (MidiImport, MapleLeafRagTypeZero)
{
    const auto f = testsupport::systemFile ("/usr/lib/python3/dist-packages/pyo/examples/snds/mapleleafrag.mid");
    ASSERT_NE (f, juce::File()) << "python3-pyo is needed";
    Seq::Song song;
    ASSERT_TRUE (song.load (f));
    ASSERT_EQ (song.track.clips.size(), 1u);
    EXPECT_EQ (song.track.clips[0].notes.size(), 2563u);
}

TEST (MidiImport, LengthsExpressionAndSongLength)
{
    juce::MidiMessageSequence seq;
    auto at = [&] (juce::MidiMessage m, double beat) { m.setTimeStamp (beat * 480.0); seq.addEvent (m); };
    at (juce::MidiMessage::tempoMetaEvent (500000), 0);
    at (juce::MidiMessage::tempoMetaEvent (1000000), 0);    // only the first tempo counts
    at (juce::MidiMessage::pitchWheel (2, 9000), 0.95);      // 0.05 beat before its note
    at (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 1.0);
    at (juce::MidiMessage::noteOff (2, 60), 2.0);
    at (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 90), 1.0);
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
    ASSERT_EQ (song.track.clips.size(), 1u);
    const auto& c = song.track.clips[0];
    EXPECT_EQ (c.start, 0.0);
    EXPECT_EQ (c.length, 244.0);
    EXPECT_EQ (song.bars, 65);
    EXPECT_EQ (song.loopStart.load(), 0.0);
    EXPECT_EQ (song.loopEnd.load(), 244.0);
    ASSERT_EQ (c.notes.size(), 5u);
    const auto& n60 = c.notes[0];
    ASSERT_EQ (n60.gestures.size(), 2u);
    EXPECT_NEAR (n60.gestures[0].time, -0.05, 1.0 / 480.0);
    EXPECT_EQ (n60.gestures[0].kind, 2);
    EXPECT_EQ (n60.gestures[0].value, 9000);
    EXPECT_EQ (n60.gestures[1].value, 55);
    const auto& n64 = c.notes[1];
    ASSERT_EQ (n64.gestures.size(), 1u);
    EXPECT_EQ (n64.gestures[0].value, 77);
    EXPECT_EQ (n64.length, 2.0);
    EXPECT_EQ (c.notes[2].length, 0.25);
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
    EXPECT_EQ (s2.track.clips.at (0).notes.at (0).start, 2.0);
    EXPECT_EQ (s2.bars, 64);
    EXPECT_EQ (s2.track.clips[0].length, 4.0);

    // A note past the song's limit is read at the limit, and its clip ends there too (found by a
    // fuzz target: the clip ran a bar past the limit).
    juce::MidiMessageSequence far;
    auto late = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    late.setTimeStamp (50000.0 * 480.0);
    far.addEvent (late);
    Seq::Song s3;
    ASSERT_TRUE (s3.load (writeMidi ("far.mid", far)));
    EXPECT_EQ (s3.track.clips.at (0).notes.at (0).start, Seq::SongFile::maxBeats);
    EXPECT_EQ (s3.track.clips[0].length, Seq::SongFile::maxBeats);
    EXPECT_EQ (s3.loopEnd.load(), Seq::SongFile::maxBeats);
    EXPECT_EQ (s3.bars, Seq::SongFile::maxBars);

    // Not a MIDI file: refused, song unchanged.
    auto bad = tempFile ("bad.mid");
    bad.replaceWithText ("MThd but not really");
    EXPECT_FALSE (song.load (bad));
    EXPECT_EQ (song.track.clips.at (0).notes.size(), 5u);
}
