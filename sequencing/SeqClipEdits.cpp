/*
 * Edits the clips of the song's single track: clearing space under a placed clip, and removing,
 * duplicating, splitting and joining clips. Duplicate and join put their new clips into the track
 * selected and then call clearUnder, which spares selected clips and trims the others. New clips
 * get fresh ids through copyWithNewIds. Each edit of the track ends with song.reindex, after the
 * clip list has changed.
 */
#include "sequencing/SeqClipEdits.h"

namespace Seq::ClipEdits
{
Span selectedSpan (const Song& song)
{
    Span s;
    for (const auto& c : song.track.clips)
        if (c.selected)
        {
            s.lo = std::min (s.lo, c.start);
            s.hi = std::max (s.hi, c.end());
        }
    return s;
}

// The notes get new ids as well as the clip, so source and copy can stand in the song together.
// The copy starts unselected; callers that want it selected set that themselves.
Clip copyWithNewIds (Song& song, const Clip& source)
{
    Clip copy = source;
    copy.id = song.nextClipId++;
    copy.selected = false;
    for (auto& n : copy.notes)
        n.id = song.nextNoteId++;
    return copy;
}

// Of an unselected clip, the part inside the placed span is lost: it is erased, trimmed on one
// side or cut in two. With a placed span of 4 to 8, a clip over 0 to 12 becomes 0 to 4 and 8 to
// 12, the right part's offset raised by 8 so its content stays at the same beats. Clips listed in
// soundingWith may overlap and are left alone.
void clearUnder (Song& song, int, const Clip& placed, const std::vector<int>& soundingWith)
{
    // Copied first, since `placed` may refer to a clip in the list that the erasing below shifts.
    const double s = placed.start, e = placed.start + placed.length;
    const int placedId = placed.id;
    auto& clips = song.track.clips;
    std::vector<Clip> rightParts;
    for (size_t i = 0; i < clips.size();)
    {
        auto& c = clips[i];
        if (c.id == placedId || c.selected || ! (c.start < e && c.end() > s)
            || std::find (soundingWith.begin(), soundingWith.end(), c.id) != soundingWith.end())
        {
            ++i;
            continue;
        }
        if (c.start >= s && c.end() <= e)
        {
            // The index stays, because the next clip has moved into this place.
            clips.erase (clips.begin() + (std::ptrdiff_t) i);
            continue;
        }
        if (c.start < s && c.end() > e)
        {
            auto right = copyWithNewIds (song, c);
            right.start = e;
            right.length = c.end() - e;
            right.offset = c.offset + (e - c.start);
            rightParts.push_back (std::move (right));
            // Shortened last, as the right part is worked out from the old end. Right parts join
            // the list after the loop, so that `c` stays valid and they are not visited.
            c.length = s - c.start;
        }
        else if (c.start < s)
            c.length = s - c.start;
        else
        {
            const double oldStart = c.start, oldEnd = c.end();
            c.start = e;
            c.length = oldEnd - e;
            // A clip over 2 to 10 cleared up to 4 keeps 4 to 10 and skips 2 more beats of its
            // content.
            c.offset += e - oldStart;
        }
        ++i;
    }
    for (auto& r : rightParts)
        clips.push_back (std::move (r));
    song.reindex();
}

bool removeSelected (Song& song)
{
    auto& clips = song.track.clips;
    const auto before = clips.size();
    clips.erase (std::remove_if (clips.begin(), clips.end(), [] (const Clip& c) { return c.selected; }), clips.end());
    song.reindex();
    return clips.size() != before;
}

void duplicateSelected (Song& song)
{
    const auto span = selectedSpan (song);
    if (span.empty())
        return;
    // The shift is the width of the whole selection, so gaps between clips are kept: clips at 0-2
    // and 3-4 are copied to 4-6 and 7-8.
    const double shift = span.hi - span.lo, end = songBeats (song);
    std::vector<Clip> copies;
    for (auto& c : song.track.clips)
        if (c.selected && c.end() + shift <= end)
        {
            auto copy = copyWithNewIds (song, c);
            copy.start += shift;
            copy.selected = true;
            c.selected = false;
            copies.push_back (std::move (copy));
        }
    for (auto& copy : copies)
    {
        song.track.clips.push_back (copy);
        // The copies are selected, so one copy never trims another.
        clearUnder (song, 0, copy);
    }
    song.reindex();
}

void splitAt (Song& song, double c)
{
    auto& clips = song.track.clips;
    const bool onlySelected = std::any_of (clips.begin(), clips.end(), [] (const Clip& k) { return k.selected; });
    std::vector<Clip> rightParts;
    for (auto& k : clips)
    {
        // A cut exactly on a clip's start or end does nothing, so no part of zero length arises.
        if ((onlySelected && ! k.selected) || ! (k.start < c && c < k.end()))
            continue;
        auto right = copyWithNewIds (song, k);
        right.selected = k.selected;
        right.start = c;
        right.length = k.end() - c;
        right.offset = k.offset + (c - k.start);
        // Comes after the right part is filled in, which needs the full length.
        k.length = c - k.start;
        rightParts.push_back (std::move (right));
    }
    for (auto& r : rightParts)
        clips.push_back (std::move (r));
    song.reindex();
}

void joinSelected (Song& song)
{
    const auto span = selectedSpan (song);
    if (span.empty())
        return;
    Clip joined;
    joined.start = span.lo;
    joined.length = span.hi - span.lo;
    joined.offset = 0.0;
    joined.looping = false;
    joined.loopStart = 0.0;
    joined.loopLength = joined.length;
    for (const auto& c : song.track.clips)
    {
        if (! c.selected)
            continue;
        for (const auto& n : c.notes)
            forEachSounding (c, n.start, n.length, c.start, c.end(), [&] (double t, double len)
            {
                Note copy = n;
                // Times become relative to the start of the joined clip, which has offset 0 and no
                // loop: a note sounding at beat 6 in a span from 4 is stored at 2.
                copy.start = t - span.lo;
                copy.length = len;
                copy.selected = false;
                copy.gestures.erase (std::remove_if (copy.gestures.begin(), copy.gestures.end(),
                                                     [len] (const Expr& g) { return ! (g.time < len); }),
                                     copy.gestures.end());
                joined.notes.push_back (std::move (copy));
            });
        for (const auto& cc : c.ccs)
            forEachSounding (c, cc.time, 0.0, c.start, c.end(), [&] (double t, double)
            {
                joined.ccs.push_back ({ t - span.lo, cc.cc, cc.value });
            });
    }
    // The sources go only after their notes are read. Notes gathered more than once from one
    // source share its id until copyWithNewIds renumbers them.
    removeSelected (song);
    joined = copyWithNewIds (song, joined);
    joined.selected = true;
    song.track.clips.push_back (joined);
    clearUnder (song, 0, joined);
    song.reindex();
}
} // namespace Seq::ClipEdits
