#pragma once
#include "sequencing/SeqSong.h"

/** The clip edits of the arrangement (delete, duplicate, split at the cursor, join, the clearing
    under a placed clip) and the occurrence walk they and the clip miniatures share.
    Thread: message. Every function that changes the song expects the caller to hold the song's
    lock and to have taken the undo checkpoint; each reindexes the song when it changed the clips. */
namespace Seq::ClipEdits
{
/** Loops shorter than this are walked as if they were this long, so that a damaged or hand-made
    loop can never make a walk through its occurrences run without end. */
constexpr double minLoopLength = 1.0 / 64.0;

/** The song's length in bars, never below 1. */
inline int songBars (const Song& song) noexcept { return std::max (1, song.bars); }
/** The song's length in beats (4 beats to the bar), never below 4. */
inline double songBeats (const Song& song) noexcept { return 4.0 * songBars (song); }

/** Calls fn (songBeat, soundingLength) for every time content beat n of the clip sounds inside
    the song window [w0, w1), for an event lasting len beats. Loops walk at least minLoopLength per
    step; a painter passes minStep (the beats of a fraction of a pixel) to visit only every k-th
    occurrence of a loop shorter than that. No allocation. Thread: any. */
template <typename Fn>
void forEachSounding (const Clip& clip, double n, double len, double w0, double w1, Fn&& fn, double minStep = 0.0)
{
    w0 = std::max (w0, clip.start);
    w1 = std::min (w1, clip.end());
    if (! (w1 > w0))
        return;
    if (! clip.looping)
    {
        if (! (n >= clip.offset && n < clip.offset + clip.length))
            return;
        const double t = n - clip.offset + clip.start;
        if (t >= w0 && t < w1)
            fn (t, std::min (len, clip.end() - t));
        return;
    }
    if (! (n >= clip.loopStart && n < clip.loopStart + clip.loopLength))
        return;
    double L = std::max (clip.loopLength, minLoopLength);
    if (minStep > L && std::isfinite (minStep))
        L *= std::ceil (minStep / L);
    double t = clip.start + Clip::positiveModulo (n - clip.offset, L);
    if (t < w0)
        t += std::ceil ((w0 - t) / L - 1e-9) * L;
    const double bodyLeft = clip.loopStart + clip.loopLength - n;
    for (; t < w1; t += L)
        fn (t, std::min ({ len, bodyLeft, clip.end() - t }));
}

/** Smallest start and largest end of the selected clips; lo >= hi when none is selected. */
struct Span { double lo = 1e9, hi = 0.0; bool empty() const noexcept { return lo >= hi; } };
Span selectedSpan (const Song&);

/** A deep copy of a clip with the song's next clip id and new note ids, deselected. */
Clip copyWithNewIds (Song&, const Clip& source);

/** Clears what the placed clip covers in the other unselected clips of the track: clips inside
    it are removed, clips across it split, clips overlapping one end trimmed. The clips named in
    `soundingWith` (those that sounded with it before it moved, as the parts of an imported file
    do) are left whole. */
void clearUnder (Song&, int track, const Clip& placed, const std::vector<int>& soundingWith = {});
/** Removes every selected clip; true when one was removed. */
bool removeSelected (Song&);
/** Copies the selection right after itself (clips whose copy would pass the song's end stay
    selected and are not copied); the copies become the selection and clear what they cover. */
void duplicateSelected (Song&);
/** Cuts the selected clips (every clip when none is selected) at song beat c. */
void splitAt (Song&, double c);
/** Replaces the selected clips by one plain clip holding every note and controller as heard. */
void joinSelected (Song&);
} // namespace Seq::ClipEdits
