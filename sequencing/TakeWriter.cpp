/*
 * Collects the selected part of a song, or the whole song, and writes it as a MIDI take. Selected
 * notes in the piano roll come first; without them the selected clips are used. `gather` copies
 * notes and controllers under the song's lock, so `storeSelection` can write its file later from
 * the copies alone.
 */
#include "sequencing/TakeWriter.h"

namespace Seq::TakeWriter
{
namespace
{
/** The span of the selected clips; usable when first < last. Caller holds the lock. */
std::pair<double, double> selectedSpan (const Song& song)
{
    // With no clip selected these starting values stay inverted, which callers recognise by first
    // not being below last.
    double first = 1e9, last = 0.0;
    for (const auto& c : song.track.clips)
        if (c.selected)
        {
            first = std::min (first, c.start);
            last = std::max (last, c.end());
        }
    return { first, last };
}

// The pointer leads into the song's clips, so the caller must hold the lock for as long as it is
// used.
const Clip* rollClip (Song& song, const Source& s)
{
    return s.track == 0 ? song.findClip (s.clipId) : nullptr;
}

int selectedInRoll (Song& song, const Source& s)
{
    const auto* clip = rollClip (song, s);
    if (! s.fromPianoRoll || clip == nullptr)
        return 0;
    int n = 0;
    for (const auto& note : clip->notes)
        n += note.selected ? 1 : 0;
    return n;
}

// The span also covers gaps between selected clips: with 0..4 and 8..12 selected, this filter is
// what keeps out an unselected clip at 4..8.
auto selectedClips = [] (const Clip& c) { return c.selected; };
} // namespace

int selectionCount (Song& song, const Source& s)
{
    const juce::ScopedLock sl (song.lock);
    if (const int n = selectedInRoll (song, s); n > 0)
        return n;
    const auto [first, last] = selectedSpan (song);
    return first < last ? (int) song.heard (first, last, selectedClips).size() : 0;
}

Selection gather (Song& song, const Source& s)
{
    Selection out;
    const juce::ScopedLock sl (song.lock);
    if (selectedInRoll (song, s) > 0)
    {
        // Lowered to the earliest note taken. If every selected note is muted it stays at 1e9, but
        // then `notes` is empty and `storeSelection` returns before using it.
        out.start = 1e9;
        for (const auto& n : rollClip (song, s)->notes)
            if (n.selected && ! n.muted)
            {
                out.notes.push_back ({ n.start, n.length, n.pitch, n.velocity, n.gestures });
                out.start = std::min (out.start, n.start);
            }
        std::stable_sort (out.notes.begin(), out.notes.end(), [] (const HeardNote& a, const HeardNote& b) { return a.time < b.time; });
        return out;
    }
    const auto [first, last] = selectedSpan (song);
    out.start = first;
    if (first < last)
        out.notes = song.heard (first, last, selectedClips);
    double end = first;
    for (const auto& n : out.notes)
        end = std::max (end, n.time + n.length);
    if (! song.track.mute)
        for (const auto& c : song.track.clips)
        {
            if (! c.selected)
                continue;
            // Controllers stop with the last note: in a clip of 0..16 whose last note ends at 6,
            // later ones are dropped. The small margin puts a controller exactly at 6 before the
            // window's edge.
            const double w0 = std::max (c.start, first), w1 = std::min (c.end(), end + 1e-6);
            if (! (w1 > w0))
                continue;
            for (const auto& cc : c.ccs)
                Song::forEachOccurrence (c, cc.time, w0, w1, [&] (double t, double) { out.controllers.push_back ({ t, cc.cc, cc.value }); });
        }
    // Controllers were collected clip by clip, so they need sorting by time; the stable sort keeps
    // the order of those at the same beat.
    std::stable_sort (out.controllers.begin(), out.controllers.end(), [] (const Cc& a, const Cc& b) { return a.time < b.time; });
    return out;
}

Result storeSelection (Song& song, const Selection& sel, int slot, const juce::File& file)
{
    // Checked before any folder or file is created.
    if (sel.notes.empty())
        return {};
    file.getParentDirectory().createDirectory();
    if (! song.exportMidi (file, sel.notes, sel.controllers, sel.start))
        return { false, "Could not write the take: " + file.getFullPathName() };
    // Slots count from zero, so slot 0 is reported as "Take 1".
    return { true, "Take " + juce::String (slot + 1) + ": " + juce::String ((int) sel.notes.size()) + " notes stored." };
}

Result storeSong (Song& song, const juce::File& file)
{
    bool heard = false;
    {
        // The lock covers only this check and is released before the file is written.
        const juce::ScopedLock sl (song.lock);
        heard = ! song.heard (0.0, 1e300).empty();
    }
    if (! heard)
        return { false, "Nothing to store: the song has no notes." };
    file.getParentDirectory().createDirectory();
    if (! song.writeMidi (file, false))
        return { false, "Could not write the take: " + file.getFullPathName() };
    return { true, {} };
}
} // namespace Seq::TakeWriter
