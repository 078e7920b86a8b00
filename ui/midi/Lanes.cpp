/*
 * Shows one track's clips along a beat axis that zooms and scrolls, and turns mouse and key input
 * into view changes or song edits. The view is pixelsPerBeat, viewStart, scrollY and
 * trackHeights[0]; the methods here that change it pass through clampView before repainting, and
 * those that can alter the vertical layout also call onViewChanged. The key and double-click edits
 * change clips under the song's lock and call notifyEdit once it is released. Painting first
 * captures the song into a picture, then draws that.
 */
#include "ui/midi/Lanes.h"
#include "sequencing/SeqClipEdits.h"

namespace Seq
{
Lanes::Lanes (Song& s, Engine& e) : song (s), engine (e)
{
    setWantsKeyboardFocus (true);
    setName ("lanes");
    // Every paint starts by filling the whole lanes with the page's colour.
    setOpaque (true);
}

double Lanes::songEnd() const noexcept { return ClipEdits::songBeats (song); }

double Lanes::minPixelsPerBeat() const noexcept
{
    // The lowest zoom fits the whole song into the width less one pixel: 801 pixels and 200 beats
    // give 4 pixels a beat, unless minZoomFloor is higher.
    return std::max (minZoomFloor, (getWidth() - 1) / songEnd());
}

double Lanes::limitedZoom (double p) const noexcept
{
    const double lo = minPixelsPerBeat();
    if (! std::isfinite (p))
        p = lo;
    // The lower limit is applied last and so beats the maximum: 801 pixels and a song of 2 beats
    // give 400, above maxPixelsPerBeat.
    return std::max (lo, std::min (p, maxPixelsPerBeat));
}

void Lanes::clampView()
{
    // The zoom is settled first because the range of viewStart depends on it. The upper zoom limit
    // is not applied here but in limitedZoom.
    pixelsPerBeat = std::isfinite (pixelsPerBeat) ? std::max (minPixelsPerBeat(), pixelsPerBeat) : minPixelsPerBeat();
    // At 10 pixels a beat, 800 pixels show 80 beats, so a song of 200 beats scrolls no farther
    // than beat 120.
    viewStart = juce::jlimit (0.0, std::max (0.0, songEnd() - getWidth() / pixelsPerBeat), std::isfinite (viewStart) ? viewStart : 0.0);
    scrollY = juce::jlimit (0.0, std::max (0.0, (double) (laneTop + trackHeights[0] - getHeight())), scrollY);
}

void Lanes::zoomAt (float x, double factor)
{
    const double old = pixelsPerBeat;
    const double p = limitedZoom (factor * old);
    // A song too short for the width keeps the whole song in view: the position uses 240.
    const double forPosition = minPixelsPerBeat() > maxPixelsPerBeat ? maxPixelsPerBeat : p;
    // Keeps the beat under x in place: from start 20 at 10 pixels a beat, x 100 is beat 30;
    // doubling the zoom moves the start to 25, and x 100 is still beat 30.
    viewStart = viewStart + x / old - x / forPosition;
    pixelsPerBeat = p;
    clampView();
    repaint();
}

void Lanes::showRange (double from, double to)
{
    // Written as a negation so that a NaN bound is refused along with an empty or reversed range.
    if (! (from < to))
        return;
    pixelsPerBeat = limitedZoom (getWidth() / ((to - from) * 1.1));
    // A twentieth of the range is left free on each side: beats 16 to 36 show as 22 beats from
    // beat 15.
    viewStart = from - 0.05 * (to - from);
    clampView();
    repaint();
}

void Lanes::fit()
{
    trackHeights[0] = std::max (getHeight(), 64) - laneTop;
    fitTracks = true;
    // The lane now fills the view, so with a height of at least 64 this also brings scrollY back
    // to 0.
    clampView();
    repaint();
    if (onViewChanged) onViewChanged();
}

void Lanes::setTrackHeight (int track)
{
    trackHeights[0] = std::max (getHeight(), 64) - laneTop;
    fitTracks = true;
    if (track >= 0)
        scrollY = scrollY - std::floor (scrollY);
    clampView();
    repaint();
    if (onViewChanged) onViewChanged();
}

void Lanes::resized()
{
    // The first layout with a width shows 64 beats; one at width 0 keeps the zoom at its floor.
    if (! laidOut || ! std::isfinite (pixelsPerBeat))
    {
        pixelsPerBeat = getWidth() * 0.015625;
        // Stays false at width 0, so the next layout sets the starting zoom again.
        laidOut = getWidth() > 0;
    }
    if (fitTracks)
        trackHeights[0] = std::max (getHeight(), 64) - laneTop;
    clampView();
    if (onViewChanged) onViewChanged();
}

// The clip in the result points into song.track.clips: hold the song's lock while using it, and
// drop it once clips are added or removed.
Lanes::Hit Lanes::hitTest (juce::Point<float> p)
{
    Hit hit;
    const int y0 = laneTop - (int) scrollY;
    if (p.y < laneTop || p.y >= y0 + trackHeights[0])
        return hit;
    hit.track = 0;
    auto& clips = song.track.clips;
    const auto& rows = laneRows.of (clips);
    const float top = 48.0f - (float) (int) scrollY, h = (float) (trackHeights[0] - 5);
    // Runs from last to first, so where clips overlap the later one wins. Testing before the
    // decrement lets the unsigned index reach 0 and copes with an empty list.
    for (size_t i = clips.size(); i-- > 0;)
    {
        auto* it = &clips[i];
        const float x = (float) xOf (it->start) + 1.0f;
        const float w = (float) std::max (4.0, it->length * pixelsPerBeat - 2.0);
        const auto band = LaneRows::band (top, h, rows[i]);
        // Stacked rows meet at the middle of their gap; a lone clip takes 2 pixels around it.
        const float above = rows[i].row == 0 ? 2.0f : 1.0f, below = rows[i].row == rows[i].rows - 1 ? 2.0f : 1.0f;
        if (p.x >= x - 2 && p.x < x - 2 + std::max (0.0f, w + 4) && p.y >= band.getStart() - above
            && p.y < band.getStart() - above + std::max (0.0f, band.getLength() + above + below))
        {
            hit.clip = &*it;
            // Each edge zone is 7 pixels wide, or a quarter of a narrow clip: a width of 8 gives 2
            // at each end and leaves 4 for the body.
            const float edge = std::min (0.25f * w, 7.0f);
            hit.edge = p.x < x + edge ? 1 : p.x > x + w - edge ? 2 : 0;
            break;
        }
    }
    return hit;
}

// Hands out the id instead of a pointer, so the result can be kept after the lock is released.
Lanes::Selected Lanes::firstSelected() const
{
    const juce::ScopedLock sl (song.lock);
    for (const auto& c : song.track.clips)
        if (c.selected)
            return { 0, c.id };
    return {};
}

void Lanes::clearUnder (int track, const Clip& placed, const std::vector<int>& soundingWith)
{
    ClipEdits::clearUnder (song, track, placed, soundingWith);
}

void Lanes::moveCursor (double beat)
{
    // Ignored during playback. When stopped, the cursor stays at least 4 beats before the end: 196
    // at most in a song of 200, and 0 in one shorter than 4.
    if (! engine.playing.load())
        engine.position.store (juce::jlimit (0.0, std::max (0.0, songEnd() - 4.0), beat));
}

void Lanes::notifyEdit()
{
    // Set before the callbacks run, so that they already find the song marked as changed.
    song.dirty = true;
    song.notifyChanged();
    if (onChanged) onChanged();
    repaint();
}

//==============================================================================
void Lanes::mouseMove (const juce::MouseEvent& e)
{
    if (e.y <= rulerBottom)
    {
        setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
        return;
    }
    const juce::ScopedLock sl (song.lock);
    const auto hit = hitTest (e.position);
    setMouseCursor (hit.clip != nullptr && hit.edge != 0 ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
}

void Lanes::mouseDown (const juce::MouseEvent& e) { mouse.down (e); }

void Lanes::mouseDrag (const juce::MouseEvent& e) { mouse.drag (e); }

void Lanes::mouseUp (const juce::MouseEvent& e) { mouse.up (e); }

void Lanes::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.position.y < laneTop)
        return;
    // Only numbers leave the locked block: onOpenClip runs without the lock, when a clip pointer
    // might no longer hold.
    int track = -1, id = -1;
    {
        const juce::ScopedLock sl (song.lock);
        const auto hit = hitTest (e.position);
        if (hit.track < 0)
            return;
        track = hit.track;
        if (hit.clip != nullptr)
            id = hit.clip->id;
        else
        {
            song.checkpoint();
            for (auto& c : song.track.clips)
                c.selected = false;
            // The new clip lasts 4 beats and starts on a multiple of 4: a click at beat 10.7 gives
            // 8. The small addition keeps a beat computed just under 12 from falling back to 8.
            auto& clip = song.addClip (track, std::floor (beatAt (e.position.x) / 4.0 + 1e-9) * 4.0, 4.0);
            clip.selected = true;
            id = clip.id;
            song.reindex();
        }
    }
    if (onOpenClip) onOpenClip (track, id);
    notifyEdit();
}

void Lanes::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    const bool alt = e.mods.isAltDown(), cmd = e.mods.isCommandDown();
    // Both keys together must be tested first, since either one alone means zoom.
    if (alt && cmd)
    {
        setTrackHeight (engine.recordTrack);
        return;
    }
    if (alt || cmd)
    {
        zoomAt (e.position.x, 1.0 + w.deltaY);
        return;
    }
    const int visible = getHeight() - laneTop;
    // A mainly vertical turn scrolls the lane only when it is taller than the space below laneTop;
    // otherwise the larger delta moves the view in time.
    if (std::abs (w.deltaY) > std::abs (w.deltaX) && trackHeights[0] > visible)
        scrollY += visible * w.deltaY * -0.5;
    else
    {
        const double d = std::abs (w.deltaY) > std::abs (w.deltaX) ? w.deltaY : w.deltaX;
        // Dividing by the zoom turns pixels into beats: 800 pixels at 10 a beat with a delta of
        // 0.2 move the view 8 beats earlier.
        viewStart += getWidth() * d / pixelsPerBeat * -0.5;
    }
    clampView();
    repaint();
    if (onViewChanged) onViewChanged();
}

void Lanes::mouseMagnify (const juce::MouseEvent& e, float scale)
{
    if (e.mods.isAltDown())
        setTrackHeight (engine.recordTrack);
    else
        zoomAt (e.position.x, scale);
}

void Lanes::paint (juce::Graphics& g)
{
    LanesPicture::View v;
    v.width = getWidth();
    v.height = getHeight();
    v.viewStart = viewStart;
    // An unusable zoom is replaced for this picture alone; the member is left as it is.
    v.pixelsPerBeat = pixelsPerBeat > 0.0 && std::isfinite (pixelsPerBeat) ? pixelsPerBeat : minPixelsPerBeat();
    v.scrollY = scrollY;
    v.trackHeight = trackHeights[0];
    v.lasso = mouse.lasso;
    v.showLasso = mouse.dragMode == LanesMouse::lassoDrag;
    picture.capture (song, engine, v, laneRows);
    picture.draw (g);
    auto& props = getProperties();
    props.set ("clips", picture.clipCount);
    props.set ("notesDrawn", picture.notesDrawn);
    props.set ("pixelsPerBeat", pixelsPerBeat);
}

//==============================================================================
bool Lanes::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool cmd = mods.isCommandDown();
    const int code = key.getKeyCode();
    const auto ch = key.getTextCharacter();
    // Shared frame of the clip shortcuts: checkpoint before the change, the lock around the change
    // only, notification after it. The key counts as used even when the change finds no clip to
    // act on.
    auto edit = [this] (auto&& change)
    {
        song.checkpoint();
        {
            const juce::ScopedLock sl (song.lock);
            change();
        }
        notifyEdit();
        return true;
    };
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        return edit ([this] { ClipEdits::removeSelected (song); });
    if (cmd && (code == 'D' || code == 'd'))
        return edit ([this] { ClipEdits::duplicateSelected (song); });
    if (cmd && (code == 'E' || code == 'e'))
        return edit ([this] { ClipEdits::splitAt (song, engine.position.load()); });
    if (cmd && (code == 'J' || code == 'j'))
        return edit ([this] { ClipEdits::joinSelected (song); });
    // Selecting is not treated as an edit: it takes no checkpoint and does not mark the song
    // dirty.
    if ((cmd && (code == 'A' || code == 'a')) || code == juce::KeyPress::escapeKey)
    {
        const bool select = code != juce::KeyPress::escapeKey;
        {
            const juce::ScopedLock sl (song.lock);
            for (auto& c : song.track.clips)
                c.selected = select;
        }
        repaint();
        if (onChanged) onChanged();
        return true;
    }
    // Must come before the plain keys below, or a command shortcut with Z would zoom to the
    // selection.
    if (cmd)
        return false;
    if (ch == '=' || ch == '+')
    {
        zoomAt (getWidth() * 0.5f, 1.5);
        return true;
    }
    if (ch == '-')
    {
        // The inverse of the step for plus, so one press of each returns to the same zoom while no
        // limit is met.
        zoomAt (getWidth() * 0.5f, 2.0 / 3.0);
        return true;
    }
    if (code == 'Z' || code == 'z' || ch == 'z' || ch == 'Z')
    {
        zoomToSelection();
        return true;
    }
    return false;
}

void Lanes::zoomToSelection()
{
    ClipEdits::Span span;
    {
        const juce::ScopedLock sl (song.lock);
        // The span is copied under the lock, so the view changes and callbacks below run without
        // it.
        span = ClipEdits::selectedSpan (song);
    }
    if (span.empty())
    {
        showRange (0.0, songEnd());
        fit();
        return;
    }
    showRange (span.lo, span.hi);
    trackHeights[0] = std::max (18, getHeight() - laneTop);
    // Without fit mode, a later resize keeps this height instead of recomputing it.
    fitTracks = false;
    scrollY = 0.0;
    clampView();
    repaint();
    if (onViewChanged) onViewChanged();
}
} // namespace Seq
