// The song file: round trip, limits on reading, refused and malformed files.
#include "sequencing/SeqSongFile.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// Creates the folder but not the file, so the tests for missing files can use a name nothing has
// written.
juce::File tempFile (const juce::String& name)
{
    auto dir = testsupport::testHome().getChildFile ("songs");
    dir.createDirectory();
    return dir.getChildFile (name);
}

juce::File writeText (const juce::String& name, const juce::String& text)
{
    auto f = tempFile (name);
    f.replaceWithText (text);
    return f;
}

// Fills an empty song with two clips whose values mostly differ from the defaults, so a field lost
// in saving or loading shows up. Tests rely on the two clips and on the tempo of 97.5.
void fillRichSong (Seq::Song& song)
{
    const juce::ScopedLock sl (song.lock);
    song.bpm = 97.5;
    song.bars = 80;
    song.loopStart = 4.0;
    song.loopEnd = 12.25;
    song.track.name = "Lead";
    song.track.solo = true;
    auto& a = song.addClip (0, 0.0, 8.0);
    Seq::Note n;
    n.start = 0.5; n.length = 1.0; n.pitch = 60; n.velocity = 100; n.id = song.nextNoteId++;
    // Covers a point before the note's start, one exactly on it, the three kinds, and a time with
    // enough decimals to show rounding in the text.
    n.gestures = { { -0.05, 2, 8000 }, { 0.0, 1, 64 }, { 0.25, 2, 8192 }, { 0.3333333333333, 0, 127 } };
    a.notes.push_back (n);
    // The same Note object is changed and pushed again, so what is not reset here, such as start
    // and length, carries over from the first note. The id has to be taken anew for each copy.
    n.muted = true; n.pitch = 62; n.gestures.clear(); n.id = song.nextNoteId++;
    a.notes.push_back (n);
    // The last event is earlier than the one before it, so a reload that sorted them would not
    // compare equal.
    a.ccs = { { 0.0, 64, 127 }, { 3.75, 64, 0 }, { 1.1, 1, 42 } };
    auto& b = song.addClip (0, 8.0, 16.0);
    b.looping = true; b.loopStart = 1.0; b.loopLength = 3.0; b.offset = 0.5;
    n.muted = false; n.pitch = 72; n.start = 1.25; n.id = song.nextNoteId++;
    b.notes.push_back (n);
}

// Doubles are compared exactly, so the file has to hold them without loss. Ids are left out
// because loading gives out new ones. A failed ASSERT on a size leaves this helper before the
// indexing below, but the calling test goes on.
void expectSameSong (const Seq::Song& a, const Seq::Song& b)
{
    EXPECT_EQ (a.bpm, b.bpm);
    EXPECT_EQ (a.bars, b.bars);
    EXPECT_EQ (a.loopStart.load(), b.loopStart.load());
    EXPECT_EQ (a.loopEnd.load(), b.loopEnd.load());
    EXPECT_EQ (a.track.name, b.track.name);
    EXPECT_EQ (a.track.mute, b.track.mute);
    EXPECT_EQ (a.track.solo, b.track.solo);
    ASSERT_EQ (a.track.clips.size(), b.track.clips.size());
    for (size_t i = 0; i < a.track.clips.size(); ++i)
    {
        const auto& x = a.track.clips[i];
        const auto& y = b.track.clips[i];
        EXPECT_EQ (x.start, y.start);
        EXPECT_EQ (x.length, y.length);
        EXPECT_EQ (x.offset, y.offset);
        EXPECT_EQ (x.looping, y.looping);
        EXPECT_EQ (x.loopStart, y.loopStart);
        EXPECT_EQ (x.loopLength, y.loopLength);
        EXPECT_TRUE (x.ccs == y.ccs);
        ASSERT_EQ (x.notes.size(), y.notes.size());
        for (size_t k = 0; k < x.notes.size(); ++k)
        {
            EXPECT_EQ (x.notes[k].start, y.notes[k].start);
            EXPECT_EQ (x.notes[k].length, y.notes[k].length);
            EXPECT_EQ (x.notes[k].pitch, y.notes[k].pitch);
            EXPECT_EQ (x.notes[k].velocity, y.notes[k].velocity);
            EXPECT_EQ (x.notes[k].muted, y.notes[k].muted);
            EXPECT_TRUE (x.notes[k].gestures == y.notes[k].gestures);
        }
    }
}

// The header is either empty or a run of members that each end in a comma, such as "\"bars\":10,",
// because "tracks" follows it directly. The clips are a comma-separated list without the outer
// brackets.
juce::String songJson (const juce::String& header, const juce::String& clips)
{
    return "{\"app\":\"Ondavell\",\"format\":1," + header + "\"tracks\":[{\"name\":\"T\",\"clips\":[" + clips + "]}]}";
}
} // namespace

TEST (SongFile, RoundTripKeepsEverything)
{
    Seq::Song song;
    fillRichSong (song);
    const auto f = tempFile ("rich.ondaseq");
    ASSERT_TRUE (Seq::SongFile::saveSongFile (song, f));
    const auto text = f.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("{"));
    // The header values come before the tracks in the text, with "app" ahead of "format".
    EXPECT_LT (text.indexOf ("\"app\""), text.indexOf ("\"format\""));
    EXPECT_LT (text.indexOf ("\"loopEnd\""), text.indexOf ("\"tracks\""));

    Seq::Song back;
    // An undo step of the previous song is planted here, since a successful load has to drop it.
    // The load must also report exactly one change.
    back.undo.push_back ({});
    int changed = 0;
    back.onChanged = [&] { ++changed; };
    ASSERT_TRUE (back.load (f));
    expectSameSong (song, back);
    EXPECT_EQ (changed, 1);
    EXPECT_TRUE (back.undo.empty());
    EXPECT_FALSE (back.dirty);
    EXPECT_EQ (back.file, f);
    // New ids, all distinct, and findable.
    for (const auto& c : back.track.clips)
        for (const auto& n : c.notes)
            EXPECT_EQ (back.findNote (c.id, n.id), &n);

    // A muted track still saves every clip.
    song.track.mute = true;
    ASSERT_TRUE (Seq::SongFile::saveSongFile (song, f));
    Seq::Song muted;
    ASSERT_TRUE (muted.load (f));
    expectSameSong (song, muted);
}

TEST (SongFile, ValuesAreLimitedOnReading)
{
    // The two strings go to songJson; the numbers after them are what the loaded song should hold.
    struct Case { const char* name; juce::String header, clips; double bpm; int bars; double loopStart, loopEnd; };
    // Bars are kept from 64 to 10,000 and the tempo from 20 to 300 BPM. The loop is at least one
    // beat long, so a start of 8 moves an end of 8.5 to 9. In the last case the clip ends at beat
    // 308, and 308 / 4 gives 77 bars although the file says 64.
    const std::vector<Case> cases {
        { "defaults", "", "", 120.0, 64, 0.0, 16.0 },
        { "bars 10", "\"bars\":10,", "", 120.0, 64, 0.0, 16.0 },
        { "bars 2000 is kept", "\"bars\":2000,", "", 120.0, 2000, 0.0, 16.0 },
        { "bars above 10000", "\"bars\":50000,", "", 120.0, 10000, 0.0, 16.0 },
        { "bpm 500", "\"bpm\":500,", "", 300.0, 64, 0.0, 16.0 },
        { "bpm 5", "\"bpm\":5,", "", 20.0, 64, 0.0, 16.0 },
        { "loop end before start", "\"loopStart\":8,\"loopEnd\":8.5,", "", 120.0, 64, 8.0, 9.0 },
        { "negative loop start", "\"loopStart\":-3,\"loopEnd\":4,", "", 120.0, 64, 0.0, 4.0 },
        { "clips reach past bars", "\"bars\":64,", "{\"start\":300,\"length\":8}", 120.0, 77, 0.0, 16.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Seq::Song song;
        ASSERT_TRUE (song.load (writeText ("limits.ondaseq", songJson (c.header, c.clips))));
        EXPECT_EQ (song.bpm, c.bpm);
        EXPECT_EQ (song.bars, c.bars);
        EXPECT_EQ (song.loopStart.load(), c.loopStart);
        EXPECT_EQ (song.loopEnd.load(), c.loopEnd);
    }

    Seq::Song song;
    // The sixth item of a note is its muted flag and may be left out, which reads as not muted.
    // The loopLength of 0 is raised to 0.25, since a body of no length has no finite number of
    // repeats in a clip.
    ASSERT_TRUE (song.load (writeText ("clip.ondaseq", songJson ("",
        "{\"start\":0,\"length\":4,\"loopLength\":0,\"notes\":[[0,1,60,100,[],false],[1,1,61,100,[]],[2,1,62,100,[],true]]}"))));
    ASSERT_EQ (song.track.clips.size(), 1u);
    const auto& clip = song.track.clips[0];
    EXPECT_EQ (clip.loopLength, 0.25);
    ASSERT_EQ (clip.notes.size(), 3u);
    EXPECT_FALSE (clip.notes[0].muted);
    EXPECT_FALSE (clip.notes[1].muted);
    EXPECT_TRUE (clip.notes[2].muted);
    EXPECT_EQ (song.track.name, "T");

    Seq::Song noTracks;
    // The "app" member alone makes a valid song: format and tracks may be missing, and the track
    // then keeps its default name and has no clips.
    ASSERT_TRUE (noTracks.load (writeText ("empty.ondaseq", "{\"app\":\"Ondavell\"}")));
    EXPECT_EQ (noTracks.track.name, "MPE");
    EXPECT_TRUE (noTracks.track.clips.empty());
}

TEST (SongFile, OtherFilesAreRefusedAndTheSongKept)
{
    // Nested far past what the reader takes: refused before parsing, where the parser's recursion
    // used to exhaust the stack.
    const juce::String deep = "{\"app\":\"Ondavell\",\"format\":1,\"tracks\":" + juce::String::repeatedString ("[", 50000)
                              + juce::String::repeatedString ("]", 50000) + "}";
    // The reason is looked for as a part of the message, so the text around it may change.
    struct Case { const char* name; juce::String text; const char* reason; };
    // The truncated text stops after 60 characters, right behind the bracket that opens "clips",
    // which leaves four levels unclosed. The deep text is balanced, so it is refused for its
    // nesting and not for its syntax.
    const std::vector<Case> refused {
        { "other app", "{\"app\":\"Other\",\"tracks\":[]}", "not a song file" },
        { "no app", "{\"bpm\":100}", "not a song file" },
        { "app not a string", "{\"app\":1}", "not a song file" },
        { "not JSON", "this is not a song", "not readable JSON (1:1: error:" },
        { "truncated", songJson ("", "{\"start\":0,\"length\":4,\"notes\":[[0,1,60").substring (0, 60), "not readable JSON" },
        { "empty", "", "is empty" },
        { "deep", deep, "nests values more than 64 levels deep" },
    };
    for (const auto& [name, text, reason] : refused)
    {
        SCOPED_TRACE (name);
        Seq::Song song;
        // The song starts out filled and dirty, so a load that clears or changes something before
        // it refuses the file is noticed.
        fillRichSong (song);
        song.dirty = true;
        int changed = 0;
        song.onChanged = [&] { ++changed; };
        juce::String why;
        EXPECT_FALSE (song.load (writeText ("refused.ondaseq", text), &why));
        EXPECT_TRUE (why.contains (reason)) << why;
        EXPECT_EQ (song.track.clips.size(), 2u);
        EXPECT_EQ (song.bpm, 97.5);
        EXPECT_TRUE (song.dirty);
        EXPECT_EQ (changed, 0);
    }
    Seq::Song song;
    // Both extensions are tried, as a song file and a MIDI file have to give the same reason with
    // the full path in it.
    for (const char* name : { "missing.ondaseq", "missing.mid" })
    {
        juce::String why;
        EXPECT_FALSE (song.load (tempFile (name), &why));
        EXPECT_TRUE (why.contains (tempFile (name).getFullPathName() + " does not exist")) << why;
    }
    juce::String why;
    // A MIDI file starts with "MThd", so these four characters fail at the last one.
    EXPECT_FALSE (song.load (writeText ("not-midi.mid", "MThx"), &why));
    EXPECT_TRUE (why.contains ("not a MIDI file")) << why;
}

TEST (SongFile, OversizedSongIsRefusedAtSaveAndTheOldFileKept)
{
    // Notes with expression, as a large MIDI import gives them, until the text passes the
    // reader's bound: the writer refuses with the reason and leaves the file that was there.
    Seq::Song song;
    {
        const juce::ScopedLock sl (song.lock);
        auto& clip = song.addClip (0, 0.0, 4000.0);
        Seq::Note n;
        n.length = 0.5; n.velocity = 100;
        // Sixteen points on each of 12,000 notes make 192,000 points, which is where the size of
        // the text comes from. The values stay within 14 bits: the largest is 8192 + 15 * 101 =
        // 9707.
        for (int g = 0; g < 16; ++g)
            n.gestures.push_back ({ g * 0.03125, 2, 8192 + g * 101 });
        clip.notes.reserve (12000);
        for (int i = 0; i < 12000; ++i)
        {
            n.start = i * 0.0625; n.pitch = 36 + i % 60; n.id = song.nextNoteId++;
            clip.notes.push_back (n);
        }
    }
    const auto target = writeText ("large.ondaseq", "the old song");
    // The count is compared after the refused save, so a temporary file left behind in the folder
    // also fails the test.
    const auto filesBefore = target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles);
    juce::String why;
    EXPECT_FALSE (Seq::SongFile::saveSongFile (song, target, &why));
    EXPECT_TRUE (why.contains ("too large for a song file") && why.contains ("16 MB")) << why;
    EXPECT_EQ (target.loadFileAsString(), "the old song");
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), filesBefore);

    // A song a little under the bound is saved and opens again.
    {
        const juce::ScopedLock sl (song.lock);
        // Half the notes, with 96,000 points, bring the text under the bound, and the same target
        // that kept its old text above is now replaced.
        song.track.clips[0].notes.resize (6000);
    }
    ASSERT_TRUE (Seq::SongFile::saveSongFile (song, target, &why)) << why;
    Seq::Song back;
    ASSERT_TRUE (back.load (target, &why)) << why;
    EXPECT_EQ (back.track.clips[0].notes.size(), 6000u);
}

TEST (SongFile, MalformedElementsAreSkippedAndCounted)
{
    Seq::Song song;
    const auto clips = juce::String ("{\"start\":0,\"length\":8,\"notes\":[")
        + "[0,1,60,100,[]],"                  // fine
        + "[0,1,60,100],"                     // four items
        + "[\"a\",1,60,100,[]],"              // not a number
        + "5,"                                // not an array
        + "[1,1,62,100,{}],"                  // gestures not an array
        + "[2,1,64,100,[[0.1,0,5],[0.2,1],[\"x\",1,2]]]"   // two bad points
        + "],\"ccs\":[[0,64,127],[1,64],[1,\"b\",3],[2,7,100]]},\"not a clip\"";
    // Bad elements do not make the load fail; they are left out and the rest of the song is used.
    ASSERT_TRUE (song.load (writeText ("bad.ondaseq", songJson ("", clips))));
    ASSERT_EQ (song.track.clips.size(), 1u);
    const auto& c = song.track.clips[0];
    ASSERT_EQ (c.notes.size(), 2u);
    EXPECT_EQ (c.notes[1].pitch, 64);
    // A bad point costs just itself: the note keeps its one good point and stays in the clip.
    EXPECT_EQ (c.notes[1].gestures.size(), 1u);
    EXPECT_EQ (c.ccs.size(), 2u);
    // Four notes (four items, a string as start, a bare 5, an object for gestures), two points,
    // two controller events and one clip that is a string: 9 in all. A skipped note counts once,
    // whatever it contains.
    EXPECT_EQ (song.skippedOnLoad, 4 + 2 + 2 + 1);
}

TEST (SongFile, RunawayValuesStayBounded)
{
    Seq::Song song;
    // These numbers are legal JSON but far outside what a song can hold, so each has to be limited
    // on reading before repeats are worked out from it.
    const auto clips = juce::String ("{\"start\":1e15,\"length\":1e12,\"looping\":true,\"loopStart\":0,\"loopLength\":0.25,")
        + "\"notes\":[[0,1e300,60,1e20,[[1e30,0,5]]]],\"ccs\":[[-1e40,1e12,3]]}";
    ASSERT_TRUE (song.load (writeText ("runaway.ondaseq", songJson ("\"bars\":1e12,\"loopEnd\":1e300,", clips))));
    const auto& c = song.track.clips.at (0);
    EXPECT_EQ (c.start, Seq::SongFile::maxBeats);
    EXPECT_EQ (c.length, Seq::SongFile::maxBeats);
    EXPECT_EQ (c.notes.at (0).length, Seq::SongFile::maxBeats);
    EXPECT_EQ (c.notes.at (0).gestures.at (0).time, Seq::SongFile::maxBeats);
    // Times are limited in both directions, as a negative one is allowed and ends at minus the
    // bound.
    EXPECT_EQ (c.ccs.at (0).time, -Seq::SongFile::maxBeats);
    // The limited clip runs from beat 40,000 to 80,000, which would need 20,000 bars, so the
    // growth that makes room for clips stops at this limit too.
    EXPECT_EQ (song.bars, Seq::SongFile::maxBars);
    EXPECT_LE (song.loopEnd.load(), Seq::SongFile::maxBeats);
    // The heard expansion is bounded by the clamped clip: 40,000 / 0.25 repeats of one note.
    const auto heard = song.heard (0.0, 1e9);
    // The range asked for reaches far beyond the clip's end, so the count depends on the clip and
    // not on the range.
    EXPECT_EQ (heard.size(), 160000u);

    // A file over 16 MB is refused before parsing.
    auto big = tempFile ("big.ondaseq");
    {
        juce::FileOutputStream out (big);
        out << "{\"app\":\"Ondavell\",\"pad\":\"";
        // Seventeen chunks of 1,048,576 characters make 17,825,792 bytes, above the 16,777,216 of
        // 16 MB. The text is otherwise a well-formed song file, so its size is the ground for
        // refusing it.
        const juce::String chunk = juce::String::repeatedString ("x", 1 << 20);
        for (int i = 0; i < 17; ++i) out << chunk;
        out << "\"}";
    }
    EXPECT_FALSE (song.load (big));
    // The song loaded before is still there after the refusal.
    EXPECT_EQ (song.track.clips.size(), 1u);
}
