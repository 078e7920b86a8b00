// Storing demo takes from a song built in memory: the piano roll's selection with a muted note,
// controllers of looping clips and at the window's edges, nothing written without notes, and
// each failure's own text.
#include "sequencing/TakeWriter.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using namespace Seq;

// The id comes from the song's own counter, which this call advances, so two notes built for one
// song never share an id. It changes the song, so the tests call it with song.lock held.
Note note (Song& song, double start, double length, bool selected = false, bool muted = false)
{
    Note n;
    n.start = start;
    n.length = length;
    n.selected = selected;
    n.muted = muted;
    n.id = song.nextNoteId++;
    return n;
}

// Only the folder is created. The file is neither made nor emptied, so each test uses its own
// names; a check that a file does not exist would fail if another test wrote to the same name.
juce::File scratch (const char* name)
{
    auto dir = testsupport::testHome().getChildFile ("takes");
    dir.createDirectory();
    return dir.getChildFile (name);
}

// Returns -1 when the file cannot be opened or parsed, which keeps a broken file apart from a
// readable one without notes (0).
int noteOns (const juce::File& f)
{
    juce::FileInputStream in (f);
    juce::MidiFile mf;
    if (! in.openedOk() || ! mf.readFrom (in))
        return -1;
    int n = 0;
    // Summed over every track, so the count does not depend on which track holds the notes. JUCE's
    // isNoteOn() leaves out note-ons of velocity 0, as these stand for note-offs.
    for (int t = 0; t < mf.getNumTracks(); ++t)
        for (auto* e : *mf.getTrack (t))
            n += e->message.isNoteOn() ? 1 : 0;
    return n;
}
} // namespace

TEST (TakeWriter, PianoRollSelectionCountsMutedNotesButStoresOnlyHeardOnes)
{
    Song song;
    int id = 0;
    {
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, 4.0, 8.0);
        // Note starts count from the clip's start. The first note is selected, the second selected
        // and muted, the third neither, so counting and storing give different results.
        c.notes = { note (song, 1.0, 1.0, true), note (song, 2.0, 1.0, true, true), note (song, 3.0, 1.0) };
        id = c.id;
        song.reindex();
    }
    const TakeWriter::Source roll { true, 0, id };
    // The muted note counts here, so the number is 2, while gather below keeps just the one note
    // that is both selected and heard.
    EXPECT_EQ (TakeWriter::selectionCount (song, roll), 2);
    const auto sel = TakeWriter::gather (song, roll);
    ASSERT_EQ (sel.notes.size(), 1u);
    // With the roll as source, times stay relative to the clip: the note at 1.0 in a clip at beat
    // 4 gives 1.0, not 5.0.
    EXPECT_EQ (sel.start, 1.0);
    const auto file = scratch ("roll_take1.mid");
    const auto r = TakeWriter::storeSelection (song, sel, 0, file);
    EXPECT_TRUE (r.written);
    // The slot is passed from 0 and shown from 1, so slot 0 reads as take 1. The wording stays
    // "notes" even for one.
    EXPECT_EQ (r.status, "Take 1: 1 notes stored.");
    EXPECT_EQ (noteOns (file), 1);

    // A piano roll whose clip is gone falls back to the lanes, where nothing is selected.
    EXPECT_EQ (TakeWriter::selectionCount (song, { true, 0, id + 99 }), 0);
    // The file from the store above is still there, so only the returned flag tells that nothing
    // was written this time.
    EXPECT_FALSE (TakeWriter::storeSelection (song, TakeWriter::gather (song, { true, 0, id + 99 }), 0, file).written);
}

TEST (TakeWriter, ControllersOfLoopingClipsAndAtTheWindowsEdges)
{
    Song song;
    {
        const juce::ScopedLock sl (song.lock);
        auto& loop = song.addClip (0, 0.0, 8.0);
        loop.selected = true;
        loop.looping = true;
        loop.loopStart = 0.0;
        loop.loopLength = 2.0;
        loop.notes = { note (song, 0.0, 0.5) };
        loop.ccs = { { 1.0, 1, 64 }, { 3.0, 1, 99 } };   // the second lies outside the loop region
        // The loop clip is filled before this second addClip and its reference is not used
        // afterwards, so the test does not rely on it surviving growth of the clip list.
        auto& plain = song.addClip (0, 10.0, 4.0);
        plain.selected = true;
        plain.notes = { note (song, 0.0, 2.0) };
        // At the window start; at the last note's end (inside the window's 1e-6 allowance); past it.
        plain.ccs = { { 0.0, 7, 10 }, { 2.0, 7, 20 }, { 2.5, 7, 30 } };
        song.reindex();
    }
    // An empty source means the lanes, where the clip's selection decides: none of these notes is
    // selected itself, yet all are gathered.
    const auto sel = TakeWriter::gather (song, {});
    EXPECT_EQ (sel.start, 0.0);
    EXPECT_EQ (sel.notes.size(), 5u) << "four loop passes and the plain clip's note";
    std::vector<std::pair<double, int>> got;
    for (const auto& c : sel.controllers)
        got.push_back ({ c.time, c.value });
    // Times are song beats here. The controller at 1.0 repeats every 2 beats through the 8-beat
    // clip, giving 1, 3, 5 and 7. The plain clip starts at 10 and its note ends at 12, so 10 and
    // 12 are kept and 12.5 is dropped. The comparison also fixes the order.
    const std::vector<std::pair<double, int>> expected { { 1.0, 64 }, { 3.0, 64 }, { 5.0, 64 }, { 7.0, 64 }, { 10.0, 10 }, { 12.0, 20 } };
    EXPECT_EQ (got, expected);
}

TEST (TakeWriter, NothingToWriteAndTheFailuresTexts)
{
    Song song;
    {
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, 0.0, 4.0);
        c.selected = true;
        // The clip is selected but its only note is muted, so there is a selection and still
        // nothing to store.
        c.notes = { note (song, 0.0, 1.0, false, true) };
        song.reindex();
    }
    const auto file = scratch ("none_take2.mid");
    const auto sel = TakeWriter::gather (song, {});
    EXPECT_TRUE (sel.notes.empty());
    const auto none = TakeWriter::storeSelection (song, sel, 1, file);
    EXPECT_FALSE (none.written);
    EXPECT_TRUE (none.status.isEmpty()) << "no message";
    EXPECT_FALSE (file.exists());
    // Storing the whole song explains itself when there are no notes, whereas storing a selection
    // stays silent.
    EXPECT_EQ (TakeWriter::storeSong (song, file).status, "Nothing to store: the song has no notes.");

    {
        // With one note heard again, both stores below get past the check for notes and fail at
        // the writing itself.
        const juce::ScopedLock sl (song.lock);
        song.track.clips.front().notes.front().muted = false;
    }
    // A folder that cannot be made: its parent is a file.
    const auto blocker = scratch ("blocker.txt");
    blocker.replaceWithText ("x");
    const auto unwritable = blocker.getChildFile ("Song_take3.mid");
    EXPECT_EQ (TakeWriter::storeSong (song, unwritable).status, "Could not write the take: " + unwritable.getFullPathName());
    EXPECT_EQ (TakeWriter::storeSelection (song, TakeWriter::gather (song, {}), 2, unwritable).status,
               "Could not write the take: " + unwritable.getFullPathName());
    // A successful store of the whole song leaves the status empty, unlike a stored selection,
    // which reports its count. Callers must read the written flag, not the text.
    const auto ok = TakeWriter::storeSong (song, scratch ("song_take3.mid"));
    EXPECT_TRUE (ok.written);
    EXPECT_TRUE (ok.status.isEmpty());
}
