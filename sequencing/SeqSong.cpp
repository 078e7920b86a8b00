/*
 * Keeps the song's clips: undo snapshots, the placing of played notes, and lookup by id; file work
 * is passed on to SongFile. checkpoint stores the clips as a flat State, and swapWith trades the
 * present clips for a stored one. insertPlayed lets clipForPlayed find, stretch or make the clip
 * for a note. Notes move in memory as the vectors change, so others hold ids and ask findNote,
 * whose index reindex rebuilds.
 */
#include "sequencing/SeqSong.h"
#include "sequencing/SeqSongFile.h"

namespace Seq
{
namespace
{
// Bars are 4 beats: beat 6 floors to 4 and ceils to 8. The tolerance keeps a beat that rounding
// put a hair beside a bar line on that line.
double barFloor (double x) noexcept { return std::floor (x / 4.0 + 1e-9) * 4.0; }
double barCeil (double x) noexcept { return std::ceil (x / 4.0 - 1e-9) * 4.0; }
} // namespace

// Counts first, so that each flat vector is allocated once however many notes and points there
// are.
Song::State::State (const std::vector<Clip>& source)
{
    size_t numNotes = 0, numPoints = 0, numCcs = 0;
    for (const auto& c : source)
    {
        numNotes += c.notes.size();
        numCcs += c.ccs.size();
        for (const auto& n : c.notes)
            numPoints += n.gestures.size();
    }
    clips.reserve (source.size());
    notes.reserve (numNotes);
    points.reserve (numPoints);
    ccs.reserve (numCcs);
    for (const auto& c : source)
    {
        // The current sizes of notes and ccs are the indices where this clip's own entries are
        // about to begin, so they must be read before anything is appended.
        clips.push_back ({ c.id, c.start, c.length, c.offset, c.looping, c.loopStart, c.loopLength, c.selected,
                           notes.size(), c.notes.size(), ccs.size(), c.ccs.size(), c.name });
        for (const auto& n : c.notes)
        {
            notes.push_back ({ n.start, n.length, n.pitch, n.velocity, n.selected, n.muted, n.id, points.size(), n.gestures.size() });
            points.insert (points.end(), n.gestures.begin(), n.gestures.end());
        }
        ccs.insert (ccs.end(), c.ccs.begin(), c.ccs.end());
    }
}

// Rebuilds the nested clips by cutting each one's range, first index and count, out of the flat
// vectors. Ids come back unchanged, so ids held elsewhere still match.
std::vector<Clip> Song::State::restore() const
{
    std::vector<Clip> out (clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
    {
        const auto& f = clips[i];
        auto& c = out[i];
        c.id = f.id; c.start = f.start; c.length = f.length; c.offset = f.offset; c.looping = f.looping;
        c.loopStart = f.loopStart; c.loopLength = f.loopLength; c.selected = f.selected; c.name = f.name;
        c.notes.resize (f.numNotes);
        for (size_t k = 0; k < f.numNotes; ++k)
        {
            const auto& fn = notes[f.firstNote + k];
            auto& n = c.notes[k];
            n.start = fn.start; n.length = fn.length; n.pitch = fn.pitch; n.velocity = fn.velocity;
            n.selected = fn.selected; n.muted = fn.muted; n.id = fn.id;
            n.gestures.assign (points.begin() + (std::ptrdiff_t) fn.firstPoint,
                               points.begin() + (std::ptrdiff_t) (fn.firstPoint + fn.numPoints));
        }
        c.ccs.assign (ccs.begin() + (std::ptrdiff_t) f.firstCc, ccs.begin() + (std::ptrdiff_t) (f.firstCc + f.numCcs));
    }
    return out;
}

// Must run before the edit, as it stores the clips as they are now. A new edit makes the undone
// states unreachable, so redo is emptied.
void Song::checkpoint()
{
    const juce::ScopedLock sl (lock);
    undo.emplace_back (track.clips);
    if ((int) undo.size() > maxUndo)
        undo.erase (undo.begin());
    redo.clear();
}

// Moves one step between two histories: the present clips go onto `to` and the newest state of
// `from` takes their place. Called with undo and redo it undoes, the other way round it redoes. An
// empty `from` changes nothing and notifies nobody.
void Song::swapWith (std::vector<State>& from, std::vector<State>& to)
{
    {
        const juce::ScopedLock sl (lock);
        if (from.empty())
            return;
        to.emplace_back (track.clips);
        track.clips = from.back().restore();
        from.pop_back();
        reindex();
    }
    // Done after the lock is released, so that listeners do not keep the audio thread from
    // scheduling.
    dirty = true;
    notifyChanged();
}

// The reference holds only until the clip list changes again.
Clip& Song::addClip (int, double start, double length)
{
    Clip c;
    c.id = nextClipId++;
    c.start = start;
    c.length = length;
    c.loopLength = std::max (length, 1.0);
    track.clips.push_back (std::move (c));
    return track.clips.back();
}

// Finds the clip for a note played at beat t: first a clip already covering t, then the take's own
// clip stretched to reach it, else a new one, whose id goes into clipId so that later notes can
// stretch it in turn.
Clip& Song::clipForPlayed (int trackIndex, double t, double len, int& clipId)
{
    auto& clips = track.clips;
    for (auto& c : clips)
        if (c.start <= t && t < c.end())
            return c;

    if (clipId >= 0)
    {
        for (size_t i = 0; i < clips.size(); ++i)
        {
            auto& c = clips[i];
            if (c.id != clipId || c.looping)
                continue;
            // The note lies after the take's clip: extend it to the end of the note's bar, but not
            // into the next clip. When another clip lies between, a new one is made instead.
            if (t >= c.end())
            {
                double nextStart = 1e9;
                for (size_t j = 0; j < clips.size(); ++j)
                    if (j != i && clips[j].start >= c.end())
                        nextStart = std::min (nextStart, clips[j].start);
                if (t < nextStart)
                {
                    c.length = std::min (nextStart, barCeil (t + len)) - c.start;
                    return c;
                }
            }
            else if (t < c.start)
            {
                double prevEnd = -1e9;
                for (size_t j = 0; j < clips.size(); ++j)
                    if (j != i && clips[j].end() <= c.start)
                        prevEnd = std::max (prevEnd, clips[j].end());
                if (t >= prevEnd)
                {
                    const double newStart = std::max (prevEnd, barFloor (t));
                    // The start moves left while the contents move right by the same amount, so
                    // every note keeps its song beat. A clip at 8 pulled back to 4 turns content
                    // beat 1 into 5, which still sounds at 9.
                    const double shift = c.start - newStart;
                    for (auto& n : c.notes) n.start += shift;
                    for (auto& cc : c.ccs) cc.time += shift;
                    c.length += shift;
                    c.start = newStart;
                    return c;
                }
            }
            break;
        }
    }

    double lo = -1e9;
    for (const auto& c : clips)
        if (c.end() <= t)
            lo = std::max (lo, c.end());
    // The new clip starts on the bar line, or at the end of an earlier clip in that bar. A note of
    // 1 beat at 9.5 with free space around it gives a clip from 8 to 12.
    const double u = std::max (lo, barFloor (t));
    double hi = 1e9;
    for (const auto& c : clips)
        if (c.start >= u)
            hi = std::min (hi, c.start);
    const double L = std::max (1.0, std::min (hi - u, std::max (4.0, barCeil (t + len) - u)));
    auto& made = addClip (trackIndex, u, L);
    clipId = made.id;
    return made;
}

std::pair<int, int> Song::insertPlayed (int trackIndex, double t, double length, int pitch, int velocity,
                                        std::vector<Expr> gestures, int& clipId)
{
    auto& clip = clipForPlayed (trackIndex, t, length, clipId);
    Note n;
    n.start = clip.contentTimeOf (t);
    n.length = length;
    n.pitch = pitch;
    n.velocity = velocity;
    n.id = nextNoteId++;
    n.gestures = std::move (gestures);
    clip.notes.push_back (std::move (n));
    // Ids are returned because a pointer to the note would dangle after the next insertion.
    const std::pair<int, int> ids { clip.id, clip.notes.back().id };
    reindex();
    return ids;
}

Clip* Song::findClip (int clipId) noexcept
{
    for (auto& c : track.clips)
        if (c.id == clipId)
            return &c;
    return nullptr;
}

Note* Song::findNote (int clipId, int noteId) noexcept
{
    if (noteId > 0 && noteId < (int) noteIndex.size())
    {
        // An index entry counts only if the clip and the note found there still carry the wanted
        // ids; otherwise the scan below decides.
        const auto p = noteIndex[(size_t) noteId];
        if (p.clip >= 0 && p.clip < (int) track.clips.size())
        {
            auto& c = track.clips[(size_t) p.clip];
            if (c.id == clipId && p.note < (int) c.notes.size() && c.notes[(size_t) p.note].id == noteId)
                return &c.notes[(size_t) p.note];
        }
    }
    // Stale index (an edit that has not reindexed yet): scan the one clip.
    if (auto* c = findClip (clipId))
        for (auto& n : c->notes)
            if (n.id == noteId)
                return &n;
    return nullptr;
}

void Song::reindex()
{
    // The table is addressed by note id, so its size follows nextNoteId. Ids of 0 or below get no
    // entry.
    noteIndex.assign ((size_t) std::max (1, nextNoteId), Place {});
    for (size_t ci = 0; ci < track.clips.size(); ++ci)
    {
        const auto& notes = track.clips[ci].notes;
        for (size_t ni = 0; ni < notes.size(); ++ni)
        {
            const int id = notes[ni].id;
            if (id > 0 && id < (int) noteIndex.size())
                noteIndex[(size_t) id] = { (int) ci, (int) ni };
        }
    }
}

bool Song::load (const juce::File& f, juce::String* error) { return SongFile::load (*this, f, error); }
juce::var Song::toVar() const { return SongFile::toVar (*this); }
bool Song::writeMidi (const juce::File& f, bool fromSongStart) { return SongFile::writeMidi (*this, f, fromSongStart); }
// Only the tempo comes from the song here; the notes and controllers are the caller's.
bool Song::exportMidi (const juce::File& f, const std::vector<HeardNote>& notes, const std::vector<Cc>& controllers,
                       double from) const
{
    return SongFile::exportMidi (f, notes, controllers, from, bpm);
}
} // namespace Seq
