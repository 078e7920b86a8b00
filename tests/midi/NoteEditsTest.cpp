// The piano roll's note edits on a note list, and its keys over a real song.
#include "sequencing/SeqNoteEdits.h"
#include "ui/midi/PianoRoll.h"
#include <gtest/gtest.h>

namespace
{
using namespace Seq;

// Selected unless told otherwise, because the edits under test work on the selection. The id is
// left at its default, so a test can see an edit give one.
Note note (double start, double length, int pitch, bool selected = true, bool muted = false)
{
    Note n;
    n.start = start; n.length = length; n.pitch = pitch; n.selected = selected; n.muted = muted;
    return n;
}
} // namespace

TEST (NoteEdits, DuplicateMovesBySpanRoundedUpToTheGrid)
{
    // The shift is the span rounded up to whole grid steps of 0.25: 1.1 becomes 1.25, while 1.0
    // already fits and must not gain a step.
    struct Case { double span, shift; };
    for (const auto& c : { Case { 1.1, 1.25 }, Case { 1.0, 1.0 } })
    {
        Song song;
        std::vector<Note> ns { note (2.0, c.span, 60) };
        NoteEdits::duplicateSelected (song, ns, 0.25);
        ASSERT_EQ (ns.size(), 2u);
        EXPECT_DOUBLE_EQ (ns[1].start, 2.0 + c.shift);
        // The selection moves from the source to the copy, so duplicating again carries on from
        // the copy.
        EXPECT_FALSE (ns[0].selected);
        EXPECT_TRUE (ns[1].selected);
        EXPECT_NE (ns[1].id, 0);
    }
}

TEST (NoteEdits, CopyPasteMuteNudgeAndHits)
{
    Song song;
    // The third note is not selected and starts earliest. It must neither be copied nor serve as
    // the zero point: the copies count from 3.0, giving 0.0 and 0.5.
    std::vector<Note> ns { note (3.0, 1, 60), note (3.5, 1, 64), note (0.0, 1, 50, false) };
    const auto board = NoteEdits::copySelected (ns);
    ASSERT_EQ (board.size(), 2u);
    EXPECT_DOUBLE_EQ (board[0].start, 0.0);
    EXPECT_DOUBLE_EQ (board[1].start, 0.5);
    NoteEdits::paste (song, ns, board, 8.0);
    ASSERT_EQ (ns.size(), 5u);
    // Pasted notes go to the end of the list, with the paste beat added to their stored starts:
    // 8.0 + 0.5 = 8.5.
    EXPECT_DOUBLE_EQ (ns[3].start, 8.0);
    EXPECT_DOUBLE_EQ (ns[4].start, 8.5);
    EXPECT_FALSE (ns[0].selected);

    std::vector<Note> m { note (0, 1, 60, true, true), note (1, 1, 61, true, false) };
    NoteEdits::toggleMute (m);
    EXPECT_TRUE (m[0].muted && m[1].muted) << "some muted: all muted";
    NoteEdits::toggleMute (m);
    EXPECT_FALSE (m[0].muted || m[1].muted) << "all muted: all unmuted";

    // Both limits are hit: a start of 0 - 4 is held at 0, and a pitch of 61 + 100 = 161 is held at
    // 127.
    NoteEdits::nudgeSelected (m, -4.0, 100);
    EXPECT_DOUBLE_EQ (m[0].start, 0.0);
    EXPECT_EQ (m[1].pitch, 127);

    std::vector<Note> hits;
    // 1.13 / 0.25 = 4.52 rounds to step 5, which is 1.25. The 1.2 below rounds to the same step
    // (4.8), so it is refused as taken although the beat asked for differs.
    EXPECT_TRUE (NoteEdits::placeHit (hits, 38, 1.13, 0.25));
    EXPECT_DOUBLE_EQ (hits[0].start, 1.25) << "the nearest line of the row's grid";
    EXPECT_FALSE (NoteEdits::placeHit (hits, 38, 1.2, 0.25)) << "never two at the same start";
    // -1 is what the roll's pitchAt gives outside the rows, so a click there must place nothing.
    EXPECT_FALSE (NoteEdits::placeHit (hits, -1, 1.2, 0.25));
}

TEST (PianoRollKeys, EditsTakeOneCheckpointEach)
{
    Song song;
    Engine engine { song };
    PianoRoll roll { song, engine };
    roll.setSize (1000, 600);
    int id;
    {
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, 0, 16);
        // Note starts count from the clip's content, not from what is heard first: with an offset
        // of 4, the note at 4.0 sits on the clip's left edge.
        c.offset = 4;
        c.notes = { note (4.0, 1, 60), note (5.0, 1, 62, false) };
        id = c.id;
        song.reindex();
    }
    roll.setClip (0, id);
    // A reference into the song's own list, so each check below sees what the key did. It holds as
    // long as the clip itself is not replaced.
    auto& ns = song.findClip (id)->notes;
    const auto cmd = juce::ModifierKeys::commandModifier;
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (ns[0].pitch, 61);
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
    // One press of shift and right moves the note 4 beats, from 4.0 to 8.0.
    EXPECT_DOUBLE_EQ (ns[0].start, 8.0);
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress ('c', cmd, 0)));
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress ('v', cmd, 0)));
    ASSERT_EQ (ns.size(), 3u);
    EXPECT_DOUBLE_EQ (ns[2].start, 4.0) << "pasted at the clip's offset";
    // Pasting left just the new note selected, so the mute and the delete that follow touch ns[2]
    // alone.
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress ('0')));
    EXPECT_TRUE (ns[2].muted);
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (ns.size(), 2u);
    // Five checkpoints: up, shift and right, paste, mute and delete. Copying changes no note and
    // takes none.
    EXPECT_EQ (song.undo.size(), 5u);
    EXPECT_TRUE (roll.keyPressed (juce::KeyPress ('b')));
    EXPECT_TRUE (roll.drawButton.getToggleState());
    // The delete removed the selected note, so the arrow has nothing to move. Returning false lets
    // JUCE offer the key to the parent component, as for command and S below.
    EXPECT_FALSE (roll.keyPressed (juce::KeyPress (juce::KeyPress::leftKey))) << "nothing selected";
    EXPECT_FALSE (roll.keyPressed (juce::KeyPress ('s', cmd, 0)));
}
