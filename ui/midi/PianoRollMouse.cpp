/*
 * Turns mouse presses and movements on the piano roll into selections, note and clip edits, and
 * view changes. A press stores where it landed, picks one drag kind and records the values that
 * kind starts from. Note, region and view drags are measured against those stored values, not
 * added to the previous step, so rounding does not build up. The release uses the kind and
 * dragStarted to decide whether an edit, a new selection or nothing is reported. Notes and clips
 * are read and changed under the song's lock, and the clip is looked up by id again because it may
 * be gone by the next event.
 */
#include "ui/midi/PianoRollMouse.h"
#include "ui/midi/PianoRoll.h"
#include "sequencing/SeqNoteEdits.h"

namespace Seq
{
namespace
{
constexpr double minNoteLength = 1.0 / 64.0;
constexpr double regionStep = 1.0 / 128.0;
} // namespace

PianoRollMouse::PianoRollMouse (PianoRoll& r) : roll (r) {}

// Searching from the back lets the note drawn last, which lies on top, win where notes overlap.
// The hit area reaches half a pixel above and below the note, and the index holds only until the
// list changes.
int PianoRollMouse::noteAt (juce::Point<float> p)
{
    const auto& ns = roll.notes();
    for (int i = (int) ns.size() - 1; i >= 0; --i)
    {
        const auto r = roll.rectOf (ns[(size_t) i]);
        if (p.x >= r.getX() && p.x < r.getX() + std::max (r.getWidth(), 0.0f)
            && p.y >= r.getY() - 0.5f && p.y < r.getY() - 0.5f + std::max (r.getHeight() + 1.0f, 0.0f))
            return i;
    }
    return -1;
}

// Stores the press values of the selected notes by index. Notes added during the drag must go to
// the end of the list, as dragNotes does, or the indexes would point at other notes.
void PianoRollMouse::rememberSelection()
{
    origins.clear();
    const auto& ns = roll.notes();
    for (size_t i = 0; i < ns.size(); ++i)
        if (ns[i].selected)
            origins.push_back ({ i, ns[i].start, ns[i].length, ns[i].pitch });
}

// The hit area reaches from 3 pixels left of the offset to 11 right of it. In a looping clip it
// ends at 46, where downInRuler starts to take presses on the loop bar.
bool PianoRollMouse::overOffsetMarker (juce::Point<float> p, bool looping, double offset) const
{
    const double x = roll.xOf (offset);
    return p.x >= roll.keyWidth() && p.x >= x - 3 && p.x <= x + 11 && p.y >= 36 && p.y < (looping ? 46 : 54);
}

bool PianoRollMouse::inGrid (juce::Point<float> p) const
{
    return p.x >= roll.keyWidth() && p.x < roll.getWidth() && p.y >= PianoRoll::rulerBottom
        && p.y < PianoRoll::rulerBottom + roll.gridHeight();
}

// Snaps the distance, not the position, so a note off the grid keeps its shift from it. At 80
// pixels per beat, 45 pixels are 0.5625 beats, and a step of 0.25 gives 0.5; a step of 0 leaves
// the distance free.
double PianoRollMouse::snapped (const juce::MouseEvent& e, double step) const
{
    const double d = (e.position.x - downAt.x) / roll.pixelsPerBeat;
    return step > 0.0 ? std::round (d / step) * step : d;
}

void PianoRollMouse::move (const juce::MouseEvent& e)
{
    const float splitY = (float) (PianoRoll::rulerBottom + roll.gridHeight());
    auto cursor = juce::MouseCursor::NormalCursor;
    if (e.position.y > PianoRoll::rulerBottom && std::abs (e.position.y - splitY) <= 3.0f)
        cursor = juce::MouseCursor::UpDownResizeCursor;
    else
    {
        const juce::ScopedLock sl (roll.song.lock);
        if (const auto* c = roll.trackIndex == 0 ? roll.song.findClip (roll.clipId) : nullptr)
            if (overOffsetMarker (e.position, c->looping, c->offset))
                cursor = juce::MouseCursor::LeftRightResizeCursor;
    }
    roll.setMouseCursor (cursor);
}

void PianoRollMouse::down (const juce::MouseEvent& e)
{
    roll.grabKeyboardFocus();
    dragStarted = false;
    downAt = e.position;
    kind = none;
    clickedNote = -1;
    const auto p = e.position;
    const int h = roll.getHeight(), l = std::min (h, roll.lanesHeight());
    const float splitY = (float) (PianoRoll::rulerBottom + roll.gridHeight());
    // Tested first because the splitter's band lies over the bottom of the grid and the top of the
    // lanes.
    if (p.y > PianoRoll::rulerBottom && std::abs (p.y - splitY) <= 3.0f)
    {
        kind = splitter;
        lanesAtDown = l;
        return;
    }
    // downInRuler runs inside this test: when it grabs the marker or the loop bar it has already
    // set kind, and the ruler zoom starts there only if it returns false.
    if (p.y < PianoRoll::stripHeight || (p.y < PianoRoll::rulerBottom && p.x >= roll.keyWidth() && ! downInRuler (e)))
    {
        kind = ruler;
        anchorBeat = roll.beatAt (std::max (p.x, (float) roll.keyWidth()));
        anchorZoom = roll.pixelsPerBeat;
        return;
    }
    if (kind != none)
        return;
    if (inGrid (p))
    {
        downInGrid (e);
        return;
    }
    if (const int tab = roll.gestureLanes.laneTabAt (p); tab >= 0)
    {
        roll.gestureLanes.activeLane = tab;
        roll.repaint();
        return;
    }
    if (p.y < h && p.y >= h - l && p.x >= roll.keyWidth() && p.x < roll.getWidth())
    {
        if (roll.gestureLanes.activeLane > 0 && e.mods.isPopupMenu())
        {
            roll.gestureLanes.gestureMenu();
            return;
        }
        // The checkpoint is taken at once because the press itself already writes a value.
        roll.song.checkpoint();
        if (roll.gestureLanes.activeLane > 0)
        {
            roll.gestureLanes.stroke.begin();
            kind = gesture;
            roll.gestureLanes.drawGestureAt (p);
        }
        else
        {
            kind = velocity;
            roll.gestureLanes.setVelocityAt (p);
        }
        return;
    }
    if (p.x < roll.keyWidth() && p.y >= PianoRoll::rulerBottom && p.y < splitY)
        downInKeys (e);
}

bool PianoRollMouse::downInRuler (const juce::MouseEvent& e)
{
    auto& song = roll.song;
    const juce::ScopedLock sl (song.lock);
    auto* c = roll.trackIndex == 0 ? song.findClip (roll.clipId) : nullptr;
    if (c == nullptr)
        return false;
    offsetAtDown = c->offset;
    loopStartAtDown = c->loopStart;
    loopLengthAtDown = c->loopLength;
    if (overOffsetMarker (e.position, c->looping, c->offset))
    {
        song.checkpoint();
        kind = offsetMarker;
        dragStarted = true;
        return true;
    }
    if (c->looping && e.position.y >= 46)
    {
        song.checkpoint();
        const double xs = roll.xOf (c->loopStart), xe = roll.xOf (c->loopStart + c->loopLength), x = e.position.x;
        // The edges win over the middle, and the start over the end in a very short loop. With
        // edges at x 100 and 180, a press at 105 takes the start, 175 the end and 140 the whole
        // loop.
        kind = std::abs (x - xs) < 7 ? loopStart : std::abs (x - xe) < 7 ? loopEnd : (xs < x && x < xe) ? loopMove : none;
        dragStarted = true;
        return true;
    }
    return false;
}

void PianoRollMouse::downInGrid (const juce::MouseEvent& e)
{
    auto& song = roll.song;
    const auto p = e.position;
    const bool shift = e.mods.isShiftDown();
    {
        const juce::ScopedLock sl (song.lock);
        auto& ns = roll.notes();
        if (roll.drumMode && p.x >= 262 && ! shift)
        {
            const int pitch = roll.pitchAt (p.y);
            if (pitch < 0)
                return;
            song.checkpoint();
            const int hit = noteAt (p);
            if (hit >= 0)
            {
                ns.erase (ns.begin() + hit);
                kind = eraseHits;
            }
            else
            {
                roll.placeHit (p);
                kind = paintHits;
            }
            dragStarted = true;
        }
        else if (const int hit = noteAt (p); hit >= 0)
        {
            auto& n = ns[(size_t) hit];
            if (shift)
                n.selected = ! n.selected;
            else if (! n.selected)
            {
                for (auto& o : ns)
                    o.selected = false;
                n.selected = true;
            }
            // The last 6 pixels of a note resize it. No checkpoint is taken yet, since a press
            // without movement changes nothing but the selection.
            if (p.x > roll.rectOf (n).getRight() - 6)
                kind = resizeNotes;
            else
            {
                kind = moveNotes;
                roll.engine.preview (n.pitch, n.velocity);
            }
            clickedNote = hit;
            lastPitch = n.pitch;
            rememberSelection();
        }
        else if (roll.drawButton.getToggleState())
        {
            song.checkpoint();
            for (auto& o : ns)
                o.selected = false;
            Note n;
            // The note starts at the grid line at or before the press: beat 1.3 on a grid of 0.25
            // gives 5 whole steps, so 1.25. The kind set below lets the same press drag out its
            // length.
            n.start = std::max (0.0, std::floor (roll.beatAt (p.x) / roll.grid) * roll.grid);
            n.length = roll.grid;
            n.pitch = juce::jlimit (0, 127, roll.pitchAt (p.y));
            n.velocity = 100;
            n.selected = true;
            ns.push_back (n);
            roll.engine.preview (n.pitch, 100);
            kind = resizeNotes;
            dragStarted = true;
            rememberSelection();
        }
        else
        {
            if (! shift)
                for (auto& o : ns)
                    o.selected = false;
            kind = band;
            bandRect = { p.x, p.y, 0.0f, 0.0f };
        }
    }
    roll.repaint();
}

void PianoRollMouse::downInKeys (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const int pitch = roll.pitchAt (p.y);
    if (roll.drumMode)
    {
        if (pitch < 0)
            return;
        roll.selectedDrumRow = pitch;
        roll.engine.preview (pitch, 100);
        if (p.x >= 186)
            roll.rowGridMenu (pitch);
    }
    else
    {
        kind = keyColumn;
        rowHeightAtDown = roll.rowHeight;
        // Keeps the pitch under the pointer with its fraction, so that dragView can hold that key
        // there while the rows change height. With top pitch 84, rows of 13 and a press 26 pixels
        // below the ruler it is 82.
        keyPitch = roll.topPitch - (p.y - PianoRoll::rulerBottom) / (double) roll.rowHeight;
        if (pitch >= 0 && pitch <= 127)
            roll.engine.preview (pitch, 100);
    }
    {
        const juce::ScopedLock sl (roll.song.lock);
        NoteEdits::selectPitch (roll.notes(), pitch, e.mods.isShiftDown());
    }
    roll.repaint();
}

void PianoRollMouse::drag (const juce::MouseEvent& e)
{
    switch (kind)
    {
        case moveNotes: case resizeNotes: dragNotes (e); break;
        case band:
        {
            bandRect = juce::Rectangle<float> (downAt, e.position);
            const juce::ScopedLock sl (roll.song.lock);
            for (auto& n : roll.notes())
            {
                const auto r = roll.rectOf (n);
                const bool touched = bandRect.getWidth() > 0 && bandRect.getHeight() > 0 && r.intersects (bandRect);
                if (touched) n.selected = true;
                else if (! e.mods.isShiftDown()) n.selected = false;
            }
            roll.repaint();
            break;
        }
        case paintHits: case eraseHits:
        {
            // The y of the press is kept, so a stroke paints or erases along one drum row however
            // the pointer wanders.
            const juce::Point<float> p (e.position.x, downAt.y);
            const juce::ScopedLock sl (roll.song.lock);
            auto& ns = roll.notes();
            const int hit = noteAt (p);
            if (kind == eraseHits && hit >= 0)
                ns.erase (ns.begin() + hit);
            else if (kind == paintHits && hit < 0 && inGrid (p))
                roll.placeHit (p);
            roll.repaint();
            break;
        }
        case offsetMarker: case loopStart: case loopEnd: case loopMove: dragRegion (e); break;
        case velocity: roll.gestureLanes.setVelocityAt (e.position); break;
        case gesture: roll.gestureLanes.drawGestureAt (e.position); break;
        case ruler: case splitter: case keyColumn: dragView (e); break;
        case none: break;
    }
}

void PianoRollMouse::dragNotes (const juce::MouseEvent& e)
{
    auto& song = roll.song;
    // Less than 3 pixels counts as a click. A note just drawn has dragStarted set, so it follows
    // at once and takes no second checkpoint.
    if (! dragStarted && e.position.getDistanceFrom (downAt) < 3.0f)
        return;
    const juce::ScopedLock sl (song.lock);
    auto& ns = roll.notes();
    if (! dragStarted)
    {
        song.checkpoint();
        // Alt leaves copies behind: they stay unselected at the old place while the originals move
        // on. They are appended, which keeps the stored indexes valid, and each is copied by value
        // before push_back may move the list.
        if (kind == moveNotes && e.mods.isAltDown())
            for (const auto& o : origins)
                if (o.index < ns.size())
                {
                    Note copy = ns[o.index];
                    copy.selected = false;
                    copy.id = song.nextNoteId++;
                    ns.push_back (copy);
                }
        dragStarted = true;
    }
    const double d = snapped (e, e.mods.isCommandDown() ? 0.0 : roll.grid);
    // Rows count downwards in drum mode and upwards beside the keys, where a drag of 26 pixels up
    // with rows of 13 raises the pitch by 2.
    const int rows = roll.drumMode ? juce::roundToInt ((e.position.y - downAt.y) / (float) PianoRoll::drumRowHeight)
                                   : juce::roundToInt ((downAt.y - e.position.y) / (float) roll.rowHeight);
    for (const auto& o : origins)
    {
        if (o.index >= ns.size())
            continue;
        auto& n = ns[o.index];
        if (kind == moveNotes)
        {
            // Each note is clamped on its own from its stored start, so notes pushed together at
            // beat 0 spread out again when the drag turns back.
            n.start = std::max (0.0, o.start + d);
            n.pitch = juce::jlimit (0, 127, o.pitch + rows);
        }
        else
            n.length = std::max (o.length + d, minNoteLength);
    }
    if (kind == moveNotes && clickedNote >= 0 && clickedNote < (int) ns.size() && ns[(size_t) clickedNote].pitch != lastPitch)
    {
        lastPitch = ns[(size_t) clickedNote].pitch;
        roll.engine.preview (lastPitch, ns[(size_t) clickedNote].velocity);
    }
    roll.repaint();
}

void PianoRollMouse::dragRegion (const juce::MouseEvent& e)
{
    const double s = e.mods.isCommandDown() ? regionStep : roll.grid;
    const double d = snapped (e, s);
    const juce::ScopedLock sl (roll.song.lock);
    auto* c = roll.trackIndex == 0 ? roll.song.findClip (roll.clipId) : nullptr;
    if (c == nullptr)
        return;
    const double e0 = loopStartAtDown + loopLengthAtDown;
    if (kind == offsetMarker)
        c->offset = std::max (0.0, offsetAtDown + d);
    else if (kind == loopStart)
    {
        // The end e0 stays where it was. For a loop from 4 to 8 with step 0.25, dragging the start
        // right by 5 stops it at 7.75 with a length of 0.25.
        c->loopStart = loopStartAtDown + d < 0.0 ? 0.0 : std::min (loopStartAtDown + d, e0 - s);
        c->loopLength = e0 - c->loopStart;
    }
    else if (kind == loopMove)
        c->loopStart = std::max (0.0, loopStartAtDown + d);
    else
        c->loopLength = std::max (loopLengthAtDown + d, s);
    // The loop never gets shorter than the shortest walkable loop, and the offset stays inside it.
    c->loopLength = std::max (c->loopLength, minNoteLength);
    if (c->looping || kind != offsetMarker)
        c->offset = juce::jlimit (c->loopStart, c->loopStart + c->loopLength - minNoteLength, c->offset);
    roll.repaint();
}

void PianoRollMouse::dragView (const juce::MouseEvent& e)
{
    if (kind == splitter)
    {
        // Dragging up makes the lanes taller: 96 at the press and 30 pixels up give 126. The
        // bounds below match those of lanesHeight, so the stored height is the one shown.
        const int d = lanesAtDown - juce::roundToInt (e.position.y - downAt.y);
        const int most = roll.getHeight() < 163 ? 48 : roll.getHeight() - 114;
        roll.laneHeight = d < 48 ? 48 : std::min (d, most);
        roll.repaint();
        return;
    }
    if (! dragStarted && e.position.getDistanceFrom (downAt) < 3.0f)
        return;
    dragStarted = true;
    if (kind == ruler)
    {
        // The zoom is exponential, so equal movements scale equally: about 58 pixels down double
        // it, 58 up halve it.
        roll.pixelsPerBeat = juce::jlimit (PianoRoll::minPixelsPerBeat, PianoRoll::maxPixelsPerBeat,
                                           anchorZoom * std::exp (0.012 * (e.position.y - downAt.y)));
        // Puts the pressed beat back under the pointer: beat 8 held 160 pixels right of the keys
        // at 80 pixels per beat starts the view at 6.
        roll.viewStart = std::max (0.0, anchorBeat - (std::max (e.position.x, (float) roll.keyWidth()) - roll.keyWidth()) / roll.pixelsPerBeat);
    }
    else
    {
        roll.rowHeight = juce::jlimit (6, 40, juce::roundToInt (rowHeightAtDown * std::exp (0.012 * (e.position.x - downAt.x))));
        roll.topPitch = juce::jlimit (12, 127, juce::roundToInt ((e.position.y - PianoRoll::rulerBottom) / roll.rowHeight + keyPitch));
    }
    roll.repaint();
}

void PianoRollMouse::up (const juce::MouseEvent&)
{
    const auto was = kind;
    kind = none;
    // View drags touch no clip data, so no edit is reported.
    if (was == ruler || was == splitter || was == keyColumn)
        dragStarted = false;
    else if (dragStarted || was == velocity || was == gesture)
        roll.afterEdit();
    else if (was == band || clickedNote >= 0)
    {
        if (roll.onChange) roll.onChange();
    }
    clickedNote = -1;
    roll.repaint();
}

void PianoRollMouse::doubleClick (const juce::MouseEvent& e)
{
    // In drum mode or with the pencil a single press already edits, so the double click must not
    // add or erase again.
    if (roll.drumMode || roll.drawButton.getToggleState() || ! inGrid (e.position))
        return;
    auto& song = roll.song;
    song.checkpoint();
    {
        const juce::ScopedLock sl (song.lock);
        auto& ns = roll.notes();
        if (const int hit = noteAt (e.position); hit >= 0)
            ns.erase (ns.begin() + hit);
        else
        {
            for (auto& o : ns)
                o.selected = false;
            Note n;
            n.start = std::max (0.0, std::floor (roll.beatAt (e.position.x) / roll.grid) * roll.grid);
            n.length = roll.grid;
            n.pitch = juce::jlimit (0, 127, roll.pitchAt (e.position.y));
            n.velocity = 100;
            n.selected = true;
            ns.push_back (n);
            roll.engine.preview (n.pitch, 100);
        }
    }
    kind = none;
    roll.afterEdit();
}
} // namespace Seq
