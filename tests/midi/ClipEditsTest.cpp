// The arrangement's clip edits on a song built in memory: clearing under a placed clip,
// duplicate, split at the cursor, join, and the occurrence walk they share.
#include "sequencing/SeqClipEdits.h"
#include <gtest/gtest.h>
#include <chrono>

namespace
{
using namespace Seq;

// Returns the clip inside the song, not a copy, so a test can go on to set its offset or loop. The
// tests stop using the reference once another clip is added.
Clip& addClip (Song& song, double start, double length, bool selected = false)
{
    auto& c = song.addClip (0, start, length);
    c.selected = selected;
    song.reindex();
    return c;
}

// The start is in the clip's content time. Ids come from the song's counter, so no two notes made
// here share one, and a reused id after a split shows up.
void addNote (Song& song, Clip& c, double start, double length, int pitch = 60)
{
    Note n;
    n.start = start;
    n.length = length;
    n.pitch = pitch;
    n.id = song.nextNoteId++;
    c.notes.push_back (n);
}

/** The (start, end) of every clip in list order. */
std::vector<std::pair<double, double>> spans (const Song& song)
{
    std::vector<std::pair<double, double>> out;
    for (const auto& c : song.track.clips)
        out.push_back ({ c.start, c.end() });
    return out;
}

using Spans = std::vector<std::pair<double, double>>;
} // namespace

TEST (ClipEdits, ClearUnderSplitsTrimsAndRemoves)
{
    // The expected spans are in list order, not time order: the placed clip is added second, and a
    // part split off goes behind it. A rightOffset of -1 means there is no offset to check.
    struct Case { const char* what; double s, l; Spans expected; double rightOffset; };
    // The placed clip covers [8, 12).
    const Case cases[] = {
        { "longer clip across it is split", 4, 12, { { 4, 8 }, { 8, 12 }, { 12, 16 } }, 8 },
        { "shorter clip inside is removed", 9, 2, { { 8, 12 } }, -1 },
        { "clip over its start is trimmed", 6, 4, { { 6, 8 }, { 8, 12 } }, -1 },
        { "clip over its end starts at its end", 10, 6, { { 12, 16 }, { 8, 12 } }, 2 },
        { "clip beside it is left", 12, 4, { { 12, 16 }, { 8, 12 } }, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Song song;
        auto& other = addClip (song, c.s, c.l);
        addNote (song, other, 0.0, 1.0);
        const int otherId = other.id;
        // A copy, so clearUnder can change the clip list while it reads the placed span. The clip
        // is selected because that is what keeps it from being cleared by its own span.
        const Clip placed = addClip (song, 8, 4, true);
        ClipEdits::clearUnder (song, 0, placed);
        EXPECT_EQ (spans (song), c.expected);
        if (c.rightOffset >= 0)
        {
            // After a split the right part is last in the list; after a trim the placed clip is
            // last and the trimmed one first. The offset grows by what was cut off in front: 12 -
            // 4 = 8 for the split, 12 - 10 = 2 for the trim.
            const auto& right = song.track.clips.back().id == placed.id ? song.track.clips.front() : song.track.clips.back();
            EXPECT_DOUBLE_EQ (right.offset, c.rightOffset);
            if (right.id != otherId)
                EXPECT_NE (right.notes[0].id, song.findClip (otherId)->notes[0].id) << "a split part gets new note ids";
        }
    }
}

TEST (ClipEdits, SelectedClipsAreNeverCleared)
{
    Song song;
    // This span lies wholly inside [8, 12), so an unselected clip here would be removed.
    addClip (song, 9, 2, true);
    const Clip placed = addClip (song, 8, 4, true);
    ClipEdits::clearUnder (song, 0, placed);
    EXPECT_EQ (spans (song), (Spans { { 9, 11 }, { 8, 12 } }));
}

TEST (ClipEdits, DuplicatePlacesCopiesAfterTheSelectionAndStopsAtTheSongEnd)
{
    Song song;
    song.bars = 4;   // 16 beats
    addClip (song, 4, 4, true);
    addClip (song, 8, 4, true);
    // The selection runs from 4 to 12, so copies move by 8. The first lands on 12 to 16 and just
    // fits; the second would land on 16 to 20 and is not made.
    ClipEdits::duplicateSelected (song);
    EXPECT_EQ (spans (song), (Spans { { 4, 8 }, { 8, 12 }, { 12, 16 } }));
    EXPECT_FALSE (song.track.clips[0].selected);
    EXPECT_TRUE (song.track.clips[1].selected) << "the clip whose copy would pass the end stays selected";
    EXPECT_TRUE (song.track.clips[2].selected);
}

TEST (ClipEdits, SplitAtTheCursor)
{
    struct Case { double cursor; bool selectFirst; Spans expected; };
    const Case cases[] = {
        { 6, false, { { 4, 6 }, { 10, 14 }, { 6, 8 } } },         // no selection: every clip under the cursor
        { 4, false, { { 4, 8 }, { 10, 14 } } },                    // on a start: nothing
        { 8, false, { { 4, 8 }, { 10, 14 } } },                    // on an end: nothing
        { 12, true, { { 4, 8 }, { 10, 14 } } },                    // a selection limits the split
        { 12, false, { { 4, 8 }, { 10, 12 }, { 12, 14 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cursor);
        Song song;
        addClip (song, 4, 4, c.selectFirst);
        auto& second = addClip (song, 10, 4);
        second.offset = 1;
        ClipEdits::splitAt (song, c.cursor);
        EXPECT_EQ (spans (song), c.expected);
        // The second clip began at 10 with offset 1, so its right half starts 2 beats further into
        // the content: 1 + (12 - 10) = 3. It is found at index 2 because new parts go to the end
        // of the list.
        if (c.cursor == 12 && ! c.selectFirst)
            EXPECT_DOUBLE_EQ (song.track.clips[2].offset, 3.0);
    }
}

TEST (ClipEdits, JoinOfALoopingClipGivesEveryHeardNote)
{
    Song song;
    auto& c = addClip (song, 0, 8, true);
    c.looping = true;
    c.loopStart = 0;
    c.loopLength = 2;
    addNote (song, c, 0.0, 3.0);
    // Each pass of the loop lasts 2 beats, so the points at 0.5 and 1.5 stay and 2.5 falls away
    // with the note's third beat.
    c.notes[0].gestures = { { 0.5, 0, 10 }, { 1.5, 0, 20 }, { 2.5, 0, 30 } };
    c.ccs.push_back ({ 1.0, 1, 64 });
    ClipEdits::joinSelected (song);
    ASSERT_EQ (song.track.clips.size(), 1u);
    const auto& j = song.track.clips[0];
    EXPECT_FALSE (j.looping);
    EXPECT_TRUE (j.selected);
    ASSERT_EQ (j.notes.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ (j.notes[i].start, 2.0 * (double) i);
        EXPECT_DOUBLE_EQ (j.notes[i].length, 2.0) << "cut at the loop's end";
        EXPECT_EQ (j.notes[i].gestures.size(), 2u) << "points past the new length dropped";
    }
    // The controller event at 1.0 is heard once in each of the 8 / 2 = 4 passes.
    EXPECT_EQ (j.ccs.size(), 4u);
}

TEST (ClipEdits, TinyLoopsAreWalkedInBoundedTime)
{
    Song song;
    song.bars = 0;
    auto& c = addClip (song, 0, 64, true);
    c.looping = true;
    c.loopStart = 0;
    // Taken as it stands, this length would mean 6.4e10 passes over 64 beats. The walk raises it
    // to minLoopLength, and the note count below follows from that.
    c.loopLength = 1e-9;
    addNote (song, c, 0.0, 1.0);
    const auto t0 = std::chrono::steady_clock::now();
    ClipEdits::joinSelected (song);
    const auto ms = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT (ms, 10000.0) << "an unbounded walk takes minutes; speed is measured in bench/";
    EXPECT_EQ (song.track.clips[0].notes.size(), (size_t) (64 / ClipEdits::minLoopLength));
    EXPECT_EQ (ClipEdits::songBeats (song), 4.0) << "a song of 0 bars is walked as one bar";
}
