/*
 * Edits one clip's note list in place, with the notes' selected flags carrying the selection from
 * one edit to the next. Copies take their ids from the song's nextNoteId. Nothing here calls
 * Song::reindex, so until that is done findNote reaches moved or new notes by its scan.
 */
#include "sequencing/SeqNoteEdits.h"

namespace Seq::NoteEdits
{
void removeSelected (std::vector<Note>& notes)
{
    notes.erase (std::remove_if (notes.begin(), notes.end(), [] (const Note& n) { return n.selected; }), notes.end());
}

void duplicateSelected (Song& song, std::vector<Note>& notes, double grid)
{
    double lo = 1e18, hi = -1e18;
    for (const auto& n : notes)
        if (n.selected)
        {
            lo = std::min (lo, n.start);
            hi = std::max (hi, n.start + n.length);
        }
    // Still true only when no note was selected.
    if (lo > hi)
        return;
    // A span of 1.3 at grid 0.5 moves by 3 steps, 1.5 beats. The small tolerance keeps a span of
    // exactly 2 steps from rounding up to 3. The grid must be above 0.
    const double shift = std::ceil ((hi - lo) / grid - 1e-6) * grid;
    // Gathered aside because appending to notes inside the loop would invalidate its iterators.
    std::vector<Note> copies;
    for (auto& n : notes)
        if (n.selected)
        {
            Note c = n;
            c.start += shift;
            c.id = song.nextNoteId++;
            copies.push_back (std::move (c));
            n.selected = false;
        }
    for (auto& c : copies)
        notes.push_back (std::move (c));
}

std::vector<Note> copySelected (const std::vector<Note>& notes)
{
    std::vector<Note> out;
    for (const auto& n : notes)
        if (n.selected)
            out.push_back (n);
    // min_element below is dereferenced, which needs at least one note.
    if (out.empty())
        return out;
    const double first = std::min_element (out.begin(), out.end(), [] (const Note& a, const Note& b) { return a.start < b.start; })->start;
    for (auto& n : out)
        n.start -= first;
    return out;
}

void paste (Song& song, std::vector<Note>& notes, const std::vector<Note>& clipboard, double offset)
{
    for (auto& n : notes)
        n.selected = false;
    // Taken by value, so the clipboard stays unchanged for the next paste.
    for (auto n : clipboard)
    {
        n.start += offset;
        n.selected = true;
        n.id = song.nextNoteId++;
        notes.push_back (std::move (n));
    }
}

void toggleMute (std::vector<Note>& notes)
{
    // A mixed selection is muted as a whole; only a fully muted one is unmuted.
    bool allMuted = true;
    for (const auto& n : notes)
        if (n.selected && ! n.muted)
            allMuted = false;
    for (auto& n : notes)
        if (n.selected)
            n.muted = ! allMuted;
}

void nudgeSelected (std::vector<Note>& notes, double dt, int dp)
{
    for (auto& n : notes)
        if (n.selected)
        {
            n.start = std::max (0.0, n.start + dt);
            n.pitch = std::clamp (n.pitch + dp, 0, 127);
        }
}

bool placeHit (std::vector<Note>& notes, int pitch, double beat, double g)
{
    if (pitch < 0)
        return false;
    // With g = 0.25, beat 1.3 gives round (5.2) = 5 and the hit starts at 1.25.
    const double start = std::max (0.0, std::round (beat / g) * g);
    for (const auto& n : notes)
        if (n.pitch == pitch && std::abs (n.start - start) < 1e-6)
            return false;
    Note hit;
    hit.start = start;
    hit.length = g;
    hit.pitch = pitch;
    hit.velocity = 100;
    notes.push_back (hit);
    return true;
}

void selectPitch (std::vector<Note>& notes, int pitch, bool add)
{
    for (auto& n : notes)
        n.selected = n.pitch == pitch || (add && n.selected);
}
} // namespace Seq::NoteEdits
