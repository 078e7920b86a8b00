// The song model: placement of played notes into clips, the heard expansion and the undo history.
#include "sequencing/SeqSong.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace
{
// Flag only the first spec of a row as current: the loop keeps the id of the last flagged clip,
// but the checks read the first spec's flag alone.
struct ClipSpec { double start, length; bool current; };

struct GrowthCase
{
    const char* name;
    std::vector<ClipSpec> clips;   // existing clips; `current` names the recording pass's clip
    double t, len;
    double wantStart, wantLength;
    size_t wantClips;
};

Seq::Note noteAt (double start, double length = 0.5, int pitch = 60)
{
    Seq::Note n;
    n.start = start;
    n.length = length;
    n.pitch = pitch;
    return n;
}
} // namespace

TEST (SongModel, ClipForPlayedPlacesAndGrowsClips)
{
    // Bar lines fall every 4. A note from 7.9 to 8.4 crosses the line at 8, so its new clip covers
    // both bars, 4 to 12. Growing backwards, 6.5 floors to 4 while the end stays at 12, which
    // makes the length 8. A following clip is a hard limit: a note from 5 to 6 would round up to
    // 8, but stops at 6 when the neighbour starts there.
    const std::vector<GrowthCase> cases {
        { "empty track, inside a bar", {}, 5.3, 0.5, 4.0, 4.0, 1 },
        { "empty track, note crossing the bar", {}, 7.9, 0.5, 4.0, 8.0, 1 },
        { "tolerance floors to the bar line", {}, 8.0 - 5e-10, 0.5, 8.0, 4.0, 1 },
        { "grows past its end", { { 0, 4, true } }, 5.0, 1.0, 0.0, 8.0, 1 },
        { "grows only up to the next clip", { { 0, 4, true }, { 6, 4, false } }, 5.0, 1.0, 0.0, 6.0, 2 },
        { "grows backwards", { { 8, 4, true } }, 6.5, 0.5, 4.0, 8.0, 1 },
        { "inside an existing clip", { { 0, 8, false } }, 3.0, 1.0, 0.0, 8.0, 1 },
        { "new clip between neighbours", { { 0, 4, false }, { 12, 4, false } }, 9.0, 0.5, 8.0, 4.0, 3 },
        { "new clip squeezed by the next one", { { 0, 4, false }, { 10, 4, false } }, 9.0, 0.5, 8.0, 2.0, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Seq::Song song;
        // -1 means the pass has no clip yet. The variable is checked again after the call, because
        // clipForPlayed must leave the id of a clip it creates in it.
        int current = -1;
        for (const auto& spec : c.clips)
        {
            auto& clip = song.addClip (0, spec.start, spec.length);
            clip.notes.push_back (noteAt (1.0));
            clip.ccs.push_back ({ 2.0, 64, 127 });
            if (spec.current) current = clip.id;
        }
        const double songTimeOfFirstNote = c.clips.empty() ? 0.0 : c.clips[0].start + 1.0;
        auto& got = song.clipForPlayed (0, c.t, c.len, current);
        EXPECT_DOUBLE_EQ (got.start, c.wantStart);
        EXPECT_DOUBLE_EQ (got.length, c.wantLength);
        EXPECT_EQ (song.track.clips.size(), c.wantClips);
        const bool hasCurrent = ! c.clips.empty() && c.clips[0].current;
        if (hasCurrent || c.wantClips > c.clips.size())
        {
            EXPECT_EQ (current, got.id);
        }
        if (hasCurrent)
        {
            // The existing content keeps its song time.
            const auto& first = song.track.clips[0];
            // Song time is clip start plus content time minus offset. In the backwards row the
            // start drops from 8 to 4, so content time minus offset must rise from 1 to 5 to keep
            // the note at 9.
            EXPECT_DOUBLE_EQ (first.start + first.notes[0].start - first.offset, songTimeOfFirstNote);
            // No offset in this sum: the controller's own time has to move, from 2 to 6 in the
            // backwards row, to stay at 10.
            EXPECT_DOUBLE_EQ (first.start + first.ccs[0].time, c.clips[0].start + 2.0);
        }
    }
}

TEST (SongModel, AddClipAndLoopingInsert)
{
    Seq::Song song;
    const juce::ScopedLock sl (song.lock);
    auto& small = song.addClip (0, 0.0, 0.5);
    EXPECT_DOUBLE_EQ (small.length, 0.5);
    EXPECT_DOUBLE_EQ (small.loopLength, 1.0);

    auto& loopClip = song.addClip (0, 8.0, 16.0);
    loopClip.looping = true;
    loopClip.loopStart = 1.0;
    loopClip.loopLength = 2.0;
    // Copied out before insertPlayed runs, so the checks do not depend on the loopClip reference.
    const int loopId = loopClip.id;
    int pass = loopId;   // a looping clip found by id is never grown
    const auto ids = song.insertPlayed (0, 13.5, 0.5, 64, 90, {}, pass);
    EXPECT_EQ (ids.first, loopId);
    const auto* n = song.findNote (ids.first, ids.second);
    ASSERT_NE (n, nullptr);
    // 13.5 - 8 = 5.5 into the clip: 1 + (5.5 + (0 - 1)) mod 2 = 1.5.
    EXPECT_DOUBLE_EQ (n->start, 1.5);
    // A tiny negative content time for a note just before a bar line.
    int fresh = -1;
    const auto ids2 = song.insertPlayed (0, 32.0 - 5e-10, 0.5, 60, 100, {}, fresh);
    const auto* n2 = song.findNote (ids2.first, ids2.second);
    ASSERT_NE (n2, nullptr);
    // The clip starts on the bar line at 32, within the tolerance, so the note's content time is
    // about -5e-10. It is kept as it is and not clamped to 0.
    EXPECT_LT (n2->start, 0.0);
    EXPECT_GT (n2->start, -1e-8);
}

TEST (SongModel, HeardUnrollsLoopsAndCutsNotes)
{
    Seq::Song song;
    const juce::ScopedLock sl (song.lock);
    auto& c = song.addClip (0, 4.0, 7.0);   // [4, 11)
    // Passes of the two-long body start at 4, 6, 8 and 10, and the last is cut at 11. The note at
    // 0.5 therefore sounds four times, 4.5 to 10.5, but the one at 1.0 only three times, as its
    // fourth start would be 11, the excluded end.
    c.looping = true;
    c.loopStart = 0.0;
    c.loopLength = 2.0;
    c.notes.push_back (noteAt (0.5, 3.0, 60));        // cut at the loop body's end: 1.5
    c.notes.push_back (noteAt (1.0, 0.5, 62));
    auto muted = noteAt (0.0, 0.5, 64);
    muted.muted = true;
    c.notes.push_back (muted);
    c.notes.push_back (noteAt (2.5, 0.5, 65));        // outside the loop body: never heard
    auto gest = noteAt (0.5, 3.0, 67);
    // Gesture times count from the note's start. The loop end leaves 1.5 of the note, which keeps
    // 0.25 and 1.4 and drops 1.6; the last pass leaves 0.5, which keeps only 0.25.
    gest.gestures = { { 0.25, 0, 10 }, { 1.4, 0, 20 }, { 1.6, 0, 30 } };
    c.notes.push_back (gest);

    auto& plain = song.addClip (0, 20.0, 4.0);
    // Content time 1 now sits at the clip's start, so the note at 2 sounds at 20 + 2 - 1 = 21 and
    // has 3 left before the end at 24.
    plain.offset = 1.0;
    plain.notes.push_back (noteAt (0.5, 1.0, 70));    // before the offset: never heard
    plain.notes.push_back (noteAt (2.0, 8.0, 71));    // cut at the clip end: 3

    const auto heard = song.heard (0.0, 100.0);
    std::vector<std::pair<double, int>> got;
    for (const auto& h : heard)
        got.push_back ({ h.time, h.pitch });
    const std::vector<std::pair<double, int>> want {
        { 4.5, 60 }, { 4.5, 67 }, { 5.0, 62 }, { 6.5, 60 }, { 6.5, 67 }, { 7.0, 62 },
        { 8.5, 60 }, { 8.5, 67 }, { 9.0, 62 }, { 10.5, 60 }, { 10.5, 67 }, { 21.0, 71 } };
    // Must stop the test on a mismatch, since the loop below indexes got up to want's size.
    ASSERT_EQ (got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_DOUBLE_EQ (got[i].first, want[i].first) << i;
        // Equal times keep no defined order; compare the set at each time.
        EXPECT_TRUE (std::count (want.begin(), want.end(), got[i]) == 1) << i;
    }
    for (const auto& h : heard)
    {
        if (h.pitch == 60) { EXPECT_DOUBLE_EQ (h.length, h.time == 10.5 ? 0.5 : 1.5); }
        if (h.pitch == 71) { EXPECT_DOUBLE_EQ (h.length, 3.0); }
        if (h.pitch == 67) { EXPECT_EQ (h.gestures.size(), h.time == 10.5 ? 1u : 2u); }
    }
    // A window: only the occurrences inside it.
    EXPECT_EQ (song.heard (6.0, 8.0).size(), 3u);
    song.track.mute = true;
    EXPECT_TRUE (song.heard (0.0, 100.0).empty());
}

TEST (SongModel, UndoKeepsTwoHundredStepsAndRedoClears)
{
    Seq::Song song;
    int calls = 0;
    song.onChanged = [&] { ++calls; };

    // The first argument is the history to take a state from, the second receives the present one:
    // (undo, redo) steps back and (redo, undo) steps forward.
    song.swapWith (song.undo, song.redo);   // empty: nothing at all
    EXPECT_FALSE (song.dirty);
    EXPECT_EQ (calls, 0);

    for (int i = 0; i < 201; ++i)
    {
        // Taken before the edit, so the snapshot of round i holds i clips.
        song.checkpoint();
        const juce::ScopedLock sl (song.lock);
        song.addClip (0, i * 4.0, 4.0);
    }
    EXPECT_EQ (song.undo.size(), 200u);
    // The oldest snapshot (no clips) went; the oldest left holds one clip.
    EXPECT_EQ (song.undo.front().clipCount(), 1u);

    song.swapWith (song.undo, song.redo);
    EXPECT_EQ (song.track.clips.size(), 200u);
    EXPECT_TRUE (song.dirty);
    EXPECT_EQ (calls, 1);
    song.swapWith (song.redo, song.undo);
    EXPECT_EQ (song.track.clips.size(), 201u);
    song.swapWith (song.undo, song.redo);
    EXPECT_EQ (song.redo.size(), 1u);
    song.checkpoint();
    EXPECT_TRUE (song.redo.empty());

    // Undo deep-copies notes with their gestures.
    {
        const juce::ScopedLock sl (song.lock);
        auto n = noteAt (0.0);
        n.gestures = { { 0.1, 2, 9000 } };
        song.track.clips[0].notes.push_back (n);
    }
    {
        auto& c = song.track.clips[0];
        c.looping = true; c.loopStart = 0.5; c.loopLength = 3.0; c.offset = 0.25; c.selected = true;
        c.ccs = { { 1.5, 64, 127 } };
        c.notes[0].muted = true;
        c.notes[0].id = 77;
    }
    song.checkpoint();
    // Both edits touch only the live song. If the snapshot shared its gestures or controllers, the
    // undo below would bring back 1 and an empty list.
    song.track.clips[0].notes[0].gestures[0].value = 1;
    song.track.clips[0].ccs.clear();
    song.swapWith (song.undo, song.redo);
    const auto& c = song.track.clips[0];
    EXPECT_EQ (c.notes[0].gestures[0].value, 9000);
    EXPECT_TRUE (c.looping && c.selected && c.notes[0].muted);
    EXPECT_EQ (c.loopStart, 0.5);
    EXPECT_EQ (c.loopLength, 3.0);
    EXPECT_EQ (c.offset, 0.25);
    EXPECT_EQ (c.notes[0].id, 77);
    EXPECT_TRUE (c.ccs == (std::vector<Seq::Cc> { { 1.5, 64, 127 } }));
    EXPECT_EQ (song.track.clips.size(), 200u);
}
