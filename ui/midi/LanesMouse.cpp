/*
 * Turns a press, its drags and its release into changes of the song's clips and loop or of the
 * lanes' view. down picks a drag mode from the zone under the pointer and stores the state at the
 * press: position, anchor beat, loop ends or copies of the selected clips. drag then works out
 * every result from that stored state and the whole distance moved, so rounding does not build up
 * from one mouse event to the next. up handles a ruler click that never became a drag and settles
 * overlaps after a clip drag. Clips are touched under the song's lock; the loop ends are loaded
 * and stored without it.
 */
#include "ui/midi/LanesMouse.h"
#include "sequencing/SeqClipEdits.h"
#include "ui/midi/Lanes.h"

namespace Seq
{
namespace
{
/** The integer nearest to v, halves away from zero. */
double nearest (double v) noexcept { return std::round (v); }
} // namespace

// Snaps the distance moved, not the place reached, so a clip that starts off the grid keeps its
// shift. At 20 pixels per beat, 100 pixels are 5 beats: 5 / 4 = 1.25 rounds to 1, giving 4 beats,
// or 5 with Command held.
double LanesMouse::dragAmount (const juce::MouseEvent& e) const
{
    const double grid = e.mods.isCommandDown() ? 1.0 : 4.0;
    return grid * nearest ((e.position.x - downPosition.x) / lanes.pixelsPerBeat / grid);
}

void LanesMouse::down (const juce::MouseEvent& e)
{
    lanes.grabKeyboardFocus();
    dragStarted = false;
    downPosition = e.position;
    dragMode = none;
    if (e.position.y <= Lanes::rulerBottom)
    {
        dragMode = ruler;
        // The beat under the pointer and the zoom are frozen here: rulerZoom scales from them, and
        // up takes the click's beat from anchorBeat.
        anchorBeat = lanes.beatAt (e.position.x);
        anchorPixelsPerBeat = lanes.pixelsPerBeat;
        return;
    }
    if (e.position.y < Lanes::laneTop)
        pressLoopBand (e);
    else
        pressLane (e);
}

void LanesMouse::pressLoopBand (const juce::MouseEvent& e)
{
    const double l = lanes.xOf (lanes.song.loopStart.load()), r = lanes.xOf (lanes.song.loopEnd.load());
    const double x = e.position.x;
    // The drawn tabs are 24 pixels wide and lie inside the loop; each zone adds 4 pixels outside
    // and 2 inside. L is tested first, so it wins where the zones of a short loop overlap.
    if (x >= l - 4 && x <= l + 26)
        dragMode = loopStartDrag;
    else if (x >= r - 26 && x <= r + 4)
        dragMode = loopEndDrag;
    else if (l < x && x < r)
        dragMode = wholeLoop;
    else
    {
        // A press beside the loop moves the nearer end to the nearest bar and keeps at least one
        // beat of loop. With a loop from 8 to 16, a press at beat 21 gives 4 * 5 = 20 as the new
        // end. The mode stays none, so dragging on does nothing.
        const double b = 4.0 * nearest (lanes.beatAt (x) / 4.0);
        if (std::abs (x - r) > std::abs (x - l))
            lanes.song.loopStart.store (std::min (lanes.song.loopEnd.load() - 1.0, b));
        else
            lanes.song.loopEnd.store (std::max (lanes.song.loopStart.load() + 1.0, b));
        lanes.song.dirty = true;
    }
    // Read after the possible jump above, so the stored ends are the ones now in force.
    loopAtDownStart = lanes.song.loopStart.load();
    loopAtDownEnd = lanes.song.loopEnd.load();
    lanes.repaint();
}

void LanesMouse::pressLane (const juce::MouseEvent& e)
{
    // Held to the end of the method because hit.clip points into the song's clip list. The
    // callbacks below therefore run under the lock too.
    const juce::ScopedLock sl (lanes.song.lock);
    const auto hit = lanes.hitTest (e.position);
    if (hit.track >= 0 && lanes.onTrackClicked)
        lanes.onTrackClicked (hit.track);
    if (hit.clip != nullptr)
    {
        auto& clip = *hit.clip;
        bool deselected = false;
        // Shift toggles the one clip. Without it, a press on an already selected clip leaves the
        // selection alone, so that several clips can be dragged together.
        if (e.mods.isShiftDown())
        {
            clip.selected = ! clip.selected;
            deselected = ! clip.selected;
        }
        else if (! clip.selected)
        {
            for (auto& c : lanes.song.track.clips)
                c.selected = false;
            clip.selected = true;
        }
        if (! deselected)
            lanes.moveCursor (clip.start);
        dragMode = hit.edge == 1 ? trimStart : hit.edge == 2 ? resizeEnd : moveClips;
        dragTrack = hit.track;
        origins.clear();
        // Ids are kept instead of pointers, since adding copies to the list in dragClips can move
        // the clips in memory.
        for (const auto& c : lanes.song.track.clips)
            if (c.selected)
                origins.push_back ({ 0, c.id, c.start, c.length, c.offset });
        lanes.repaint();
        return;
    }
    if (! e.mods.isShiftDown())
        for (auto& c : lanes.song.track.clips)
            c.selected = false;
    // Rounds down to the start of the bar: beat 7.9 gives 4, not 8.
    lanes.moveCursor (std::floor (lanes.beatAt (e.position.x) / 4.0) * 4.0);
    dragMode = lassoDrag;
    lasso = { e.position.x, e.position.y, 0.0f, 0.0f };
    lanes.repaint();
    if (lanes.onChanged) lanes.onChanged();
}

void LanesMouse::drag (const juce::MouseEvent& e)
{
    const double d = dragAmount (e);
    const double grid = e.mods.isCommandDown() ? 1.0 : 4.0;
    const double end = lanes.songEnd();
    switch (dragMode)
    {
        case loopStartDrag:
        {
            // jlimit needs its lower bound not above the upper one. A loop end at 2 on the bar
            // grid gives hi = -2, and the start then goes to 0.
            const double hi = loopAtDownEnd - grid;
            lanes.song.loopStart.store (hi < 0.0 ? 0.0 : juce::jlimit (0.0, hi, loopAtDownStart + d));
            break;
        }
        case loopEndDrag:
            // The minimum is applied last, so one grid step of loop wins over the song's end.
            lanes.song.loopEnd.store (std::max (loopAtDownStart + grid, std::min (end, loopAtDownEnd + d)));
            break;
        case wholeLoop:
        {
            const double len = loopAtDownEnd - loopAtDownStart, hi = end - len;
            const double s = hi < 0.0 ? 0.0 : juce::jlimit (0.0, hi, loopAtDownStart + d);
            lanes.song.loopStart.store (s);
            lanes.song.loopEnd.store (s + len);
            break;
        }
        case lassoDrag:
        {
            lasso = juce::Rectangle<float> (downPosition, e.position);
            const bool shift = e.mods.isShiftDown();
            const juce::ScopedLock sl (lanes.song.lock);
            // This geometry must equal that of LanesPicture::drawClip (top at 48 minus the whole
            // scroll pixels, height less 5, x plus 1, width at least 4), or the lasso would catch
            // other clips than those it is seen to touch.
            const float laneH = (float) (lanes.trackHeights[0] - 5);
            const float laneTopY = 48.0f - (float) (int) lanes.scrollY;
            const auto& rows = lanes.laneRows.of (lanes.song.track.clips);
            for (size_t i = 0; i < lanes.song.track.clips.size(); ++i)
            {
                auto& c = lanes.song.track.clips[i];
                if (laneH <= 0)
                {
                    if (! shift) c.selected = false;
                    continue;
                }
                const float x = (float) lanes.xOf (c.start) + 1.0f;
                const float w = (float) std::max (4.0, c.length * lanes.pixelsPerBeat - 2.0);
                const auto band = LaneRows::band (laneTopY, laneH, rows[i]);
                const bool touched = lasso.getX() < x + w && lasso.getRight() > x && lasso.getY() < band.getEnd()
                                     && lasso.getBottom() > band.getStart();
                if (touched)
                {
                    // A lasso without area selects nothing. With Shift clips are only ever added,
                    // and one that was caught stays selected when the lasso shrinks away from it.
                    const bool value = lasso.getWidth() > 0 && lasso.getHeight() > 0;
                    if (value || ! shift) c.selected = value;
                }
                else if (! shift)
                    c.selected = false;
            }
            break;
        }
        case ruler:
            // Under 3 pixels the press still counts as a click. Once started, the drag goes on
            // even if the pointer comes back to where it began.
            if (! dragStarted && e.position.getDistanceFrom (downPosition) < 3.0f)
                return;
            dragStarted = true;
            rulerZoom (e);
            return;
        case moveClips: case resizeEnd: case trimStart:
            if (! dragStarted && e.position.getDistanceFrom (downPosition) < 3.0f)
                return;
            dragClips (e, d);
            break;
        case none:
            return;
    }
    if (dragMode == loopStartDrag || dragMode == loopEndDrag || dragMode == wholeLoop)
        lanes.song.dirty = true;
    lanes.repaint();
}

void LanesMouse::dragClips (const juce::MouseEvent& e, double d)
{
    const double grid = e.mods.isCommandDown() ? 1.0 : 4.0;
    const double end = lanes.songEnd();
    const juce::ScopedLock sl (lanes.song.lock);
    if (! dragStarted)
    {
        // Runs once per drag and before the first change, so a plain click on a clip never reaches
        // it.
        lanes.song.checkpoint();
        if (dragMode == moveClips && e.mods.isAltDown())
        {
            // The copies stay at the old place and the originals move, because origins holds the
            // originals' ids. Each clip is looked up anew, as push_back may have invalidated
            // earlier pointers.
            for (const auto& o : origins)
                if (const auto* c = lanes.song.findClip (o.clipId))
                {
                    auto copy = ClipEdits::copyWithNewIds (lanes.song, *c);
                    lanes.song.track.clips.push_back (std::move (copy));
                }
            lanes.song.reindex();
        }
        dragStarted = true;
    }
    for (const auto& o : origins)
    {
        auto* c = lanes.song.findClip (o.clipId);
        if (c == nullptr)
            continue;
        if (dragMode == moveClips)
        {
            // Each clip is limited on its own between 0 and the last start at which it still fits;
            // a clip longer than the song goes to 0.
            const double hi = end - o.length;
            c->start = hi < 0.0 ? 0.0 : juce::jlimit (0.0, hi, o.start + d);
        }
        else if (dragMode == resizeEnd)
        {
            // The length is snapped, not the end: length 6 dragged by 4 gives 10 / 4 = 2.5,
            // rounded to 3, so 12 beats.
            const double l = grid * nearest ((o.length + d) / grid);
            c->length = l < grid ? grid : std::min (end - o.start, l);
        }
        else
        {
            // The clip's end stays fixed, and the offset moves with the start so that the notes
            // keep their time. Start 8, length 8, offset 0 dragged by 4 becomes start 12, length
            // 4, offset 4.
            const double hi = o.start + o.length - grid;
            const double ns = hi < 0.0 ? 0.0 : juce::jlimit (0.0, hi, o.start + d);
            c->start = ns;
            c->length = o.length - (ns - o.start);
            c->offset = o.offset + (ns - o.start);
        }
    }
}

void LanesMouse::rulerZoom (const juce::MouseEvent& e)
{
    const double dy = e.position.y - downPosition.y;
    // Dragging down zooms in: 58 pixels give exp(0.696), about twice the zoom. The zoom must be
    // limited before viewStart is derived from it, or the anchor beat would slip from under the
    // pointer; sideways movement thus scrolls.
    lanes.pixelsPerBeat = lanes.limitedZoom (anchorPixelsPerBeat * std::exp (0.012 * dy));
    lanes.viewStart = anchorBeat - e.position.x / lanes.pixelsPerBeat;
    lanes.clampView();
    lanes.repaint();
}

void LanesMouse::up (const juce::MouseEvent&)
{
    const auto mode = dragMode;
    if (mode == ruler)
    {
        if (! dragStarted)
            lanes.moveCursor (std::floor (anchorBeat / 4.0) * 4.0);
        dragMode = none;
        dragStarted = false;
        lanes.repaint();
        return;
    }
    if ((mode == moveClips || mode == resizeEnd || mode == trimStart) && dragStarted)
    {
        {
            const juce::ScopedLock sl (lanes.song.lock);
            // Overlaps are settled only at the release, so clips merely passed over during the
            // drag stay whole.
            for (const auto& o : origins)
                if (const auto* c = lanes.song.findClip (o.clipId))
                {
                    // The unselected clips stayed where they were: those the clip overlapped at
                    // the press sounded with it and keep their notes.
                    std::vector<int> soundingWith;
                    // Compares with the clip's range at the press, not its new one. Both tests are
                    // strict, so a neighbour that only touches it does not count.
                    for (const auto& other : lanes.song.track.clips)
                        if (! other.selected && other.start < o.start + o.length && other.end() > o.start)
                            soundingWith.push_back (other.id);
                    // Copied because clearUnder edits the list that c points into while reading
                    // the placed clip by reference.
                    const Clip placed = *c;
                    lanes.clearUnder (o.track, placed, soundingWith);
                }
            lanes.song.dirty = true;
        }
        // Called after the block above has released the lock, so that listeners do not run under
        // it.
        lanes.song.notifyChanged();
        if (lanes.onChanged) lanes.onChanged();
        dragMode = none;
        lanes.repaint();
        return;
    }
    if (lanes.onChanged) lanes.onChanged();
    dragMode = none;
    lanes.repaint();
}
} // namespace Seq
