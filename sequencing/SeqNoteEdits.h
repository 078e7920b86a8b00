#pragma once
#include "sequencing/SeqSong.h"

/** The note edits of the piano roll on one clip's note list: removal, duplicate, clipboard copy
    and paste, mute, nudges, and drum hits. Thread: message; the caller holds the song's lock and
    has taken the undo checkpoint where the edit changes the song. */
namespace Seq::NoteEdits
{
/** Removes every selected note. */
void removeSelected (std::vector<Note>&);
/** Copies the selected notes after themselves, moved by their span rounded up to the grid; the
    copies (fresh ids) become the selection. */
void duplicateSelected (Song&, std::vector<Note>&, double grid);
/** Copies of the selected notes, their starts made relative to the earliest one. */
std::vector<Note> copySelected (const std::vector<Note>&);
/** Deselects every note and appends the clipboard's notes at `offset`, selected, with fresh ids. */
void paste (Song&, std::vector<Note>&, const std::vector<Note>& clipboard, double offset);
/** Mutes the selected notes, or unmutes them all when every one of them is muted. */
void toggleMute (std::vector<Note>&);
/** Moves the selected notes' starts by dt (never below 0) and pitches by dp (kept in 0..127). */
void nudgeSelected (std::vector<Note>&, double dt, int dp);
/** Adds a drum hit at the grid line of step g nearest to beat; false (nothing added) when a note
    of that pitch already starts there. */
bool placeHit (std::vector<Note>&, int pitch, double beat, double g);
/** Selects every note of the pitch; the others are deselected unless `add`. */
void selectPitch (std::vector<Note>&, int pitch, bool add);
} // namespace Seq::NoteEdits
