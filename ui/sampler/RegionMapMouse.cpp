// The zone map's mouse: the root markers' grab areas, selection, the stacked-zone cycle, moving and
// resizing zones, root drags, the rubber band and the cursor over each.
#include "ui/sampler/RegionMap.h"
#include "engines/sampler/SamplerEngine.h"

// Returns the index of the zone whose marker is taken at the point, or -1. The focused zone's
// marker wins, then the rest from the highest index down.
int RegionMap::rootMarkerAt (int x, int y) const
{
    if (engine == nullptr || ! zoneArea().contains (x, y))
        return -1;
    const int n = (int) engine->layerZones.size();
    // Guards the index as well as visibility, because focusedZone can be -1 or out of range when
    // it is passed in here.
    auto shown = [&] (int i) { return i >= 0 && i < n && isShown (engine->layerZones[(size_t) i]); };
    auto takes = [&] (int i) { return shown (i) && rootMarker (i).grabArea().contains (x, y); };
    if (takes (focusedZone))
        return focusedZone;
    // On the focused zone, its own edges and body come before the other zones' markers.
    if (shown (focusedZone) && zoneBounds (focusedZone).contains (x, y))
        return -1;
    for (int i = n - 1; i >= 0; --i)
        if (takes (i))
            return i;
    return -1;
}

// Expects a point already known to be on the zone, since each test looks at one axis alone. The
// sides come before top and bottom, so a corner resizes keys; on a zone from x 100 to 110, x = 104
// is within 6 of both sides and counts as the left one.
int RegionMap::edgeAt (int zone, int x, int y) const
{
    const auto r = zoneBounds (zone);
    if (std::abs (x - r.getX()) <= 6) return 2;
    if (std::abs (x - r.getRight()) <= 6) return 3;
    if (std::abs (y - r.getY()) <= 6) return 4;
    if (std::abs (y - r.getBottom()) <= 6) return 5;
    return 1;
}

void RegionMap::mouseDown (const juce::MouseEvent& e)
{
    grabKeyboardFocus();
    if (tabMouseDown (e) || engine == nullptr || e.y >= zoneArea().getBottom())
        return;
    const auto hits = zonesAt (e.x, e.y);
    int hit = hits.empty() ? -1 : hits.back();
    interaction = 0;

    if (e.mods.isShiftDown())
    {
        if (hit >= 0)
        {
            // Shift toggles: a zone already selected is taken out, and the focus passes to the
            // highest index left, or to -1 when none is.
            if (selectedZones.erase (hit) > 0)
                focusedZone = selectedZones.empty() ? -1 : *selectedZones.rbegin();
            else
            {
                selectedZones.insert (hit);
                focusedZone = hit;
            }
            repaint();
            if (focusedZone >= 0 && onZoneSelected)
                onZoneSelected (focusedZone);
        }
        interaction = 2;
        dragStart = e.getPosition();
        lasso = { e.x, e.y, 0, 0 };
        return;
    }
    // A root marker has its own grab area, taken before any zone's edges.
    if (const int marked = rootMarkerAt (e.x, e.y); marked >= 0)
    {
        if (marked != focusedZone)
        {
            focusedZone = marked;
            selectedZones = { marked };
            repaint();
            if (onZoneSelected) onZoneSelected (marked);
        }
        interaction = 3;
        dragZone = marked;
        // Told before the gesture's first updateZone, while the zones still hold their old values;
        // it is called on the press, even if no drag follows.
        if (onBeforeEdit) onBeforeEdit();
        return;
    }
    if (hit < 0)
    {
        // A press on empty ground drops the selection and focus at once; with the focus at -1,
        // mouseUp can give it to a zone the band caught.
        selectedZones.clear();
        focusedZone = -1;
        interaction = 2;
        dragStart = e.getPosition();
        lasso = { e.x, e.y, 0, 0 };
        repaint();
        return;
    }
    // The focused zone stays under the pointer for a drag; a click on it without a drag steps to
    // the next zone stacked there (mouseUp).
    cycleOnRelease = false;
    if (std::find (hits.begin(), hits.end(), focusedZone) != hits.end())
    {
        hit = focusedZone;
        // Stepping needs a stack of two or more and at most one selected zone, so a click inside a
        // larger selection leaves that selection whole.
        cycleOnRelease = hits.size() > 1 && selectedZones.size() <= 1;
    }
    // A zone that is already selected keeps the whole selection, so that dragging it moves or
    // resizes all of them together.
    if (selectedZones.count (hit) == 0)
        selectedZones = { hit };
    if (hit != focusedZone)
    {
        focusedZone = hit;
        repaint();
        if (onZoneSelected) onZoneSelected (hit);
    }
    interaction = 1;
    dragZone = hit;
    dragEdge = edgeAt (hit, e.x, e.y);
    dragStart = e.getPosition();
    // mouseDrag works from these starting ranges and the total pointer distance, not from the last
    // step, so rounding doesn't add up and moving back to the press point restores the zones.
    dragStarts.clear();
    for (int i : selectedZones)
        if ((size_t) i < engine->layerZones.size())
        {
            const auto& z = engine->layerZones[(size_t) i];
            dragStarts.push_back ({ i, z.keyLo, z.keyHi, z.velLo, z.velHi });
        }
    if (onBeforeEdit) onBeforeEdit();
}

void RegionMap::mouseDrag (const juce::MouseEvent& e)
{
    if (engine == nullptr)
        return;
    if (interaction == 2)
    {
        // Built from two opposite corners, so the band may be dragged in any direction.
        lasso = juce::Rectangle<int> (dragStart, e.getPosition());
        // The selection is rebuilt on every drag event, so a zone drops out again when the band
        // shrinks away from it.
        selectedZones.clear();
        for (int i = 0; i < (int) engine->layerZones.size(); ++i)
            if (isShown (engine->layerZones[(size_t) i]) && lasso.intersects (zoneBounds (i)))
                selectedZones.insert (i);
        repaint();
        return;
    }
    if (interaction == 3 && dragZone >= 0 && (size_t) dragZone < engine->layerZones.size())
    {
        auto z = engine->layerZones[(size_t) dragZone];
        const int key = keyAtX (e.x);
        // The root stays within the zone's own keys: for a zone from 60 to 72, a pointer over key
        // 80 gives 72.
        z.rootKey = juce::jlimit (z.keyLo, z.keyHi, key);
        engine->updateZone (dragZone, z);
        repaint();
        if (onZonesChanged) onZonesChanged();
        return;
    }
    if (interaction != 1 || dragZone < 0 || dragEdge == 0)
        return;
    // Pixels become whole keys, cut toward zero: at a width of 640, 50 pixels make 10 keys and 4
    // pixels make none. Velocity below works alike, with y reversed because it grows upward.
    const int dKey = (int) ((float) (e.x - dragStart.x) / (float) juce::jmax (getWidth(), 1) * 128.0f);
    const int dVel = (int) ((float) (dragStart.y - e.y) / (float) juce::jmax (zoneArea().getHeight(), 1) * 127.0f);
    for (const auto& s : dragStarts)
    {
        if ((size_t) s.zone >= engine->layerZones.size())
            continue;
        auto z = engine->layerZones[(size_t) s.zone];
        switch (dragEdge)
        {
            case 1:
                // The low end is limited by the span, so the zone stops at the border without
                // shrinking: 60 to 71 moved by 60 keys ends at 116 to 127.
                z.keyLo = juce::jlimit (0, 127 - (s.keyHi - s.keyLo), s.keyLo + dKey);
                z.keyHi = z.keyLo + (s.keyHi - s.keyLo);
                z.velLo = juce::jlimit (0, 127 - (s.velHi - s.velLo), s.velLo + dVel);
                z.velHi = z.velLo + (s.velHi - s.velLo);
                break;
            // A resized edge stops at the opposite one, so a range can't turn over: for keys 40 to
            // 50, moving the left edge by 20 gives 50 to 50.
            case 2: z.keyLo = juce::jlimit (0, z.keyHi, s.keyLo + dKey); break;
            case 3: z.keyHi = juce::jlimit (z.keyLo, 127, s.keyHi + dKey); break;
            case 4: z.velHi = juce::jlimit (z.velLo, 127, s.velHi + dVel); break;
            case 5: z.velLo = juce::jlimit (0, z.velHi, s.velLo + dVel); break;
            default: break;
        }
        engine->updateZone (s.zone, z);
    }
    repaint();
    if (onZonesChanged) onZonesChanged();
}

void RegionMap::mouseUp (const juce::MouseEvent& e)
{
    if (interaction == 1 && cycleOnRelease && ! e.mouseWasDraggedSinceMouseDown() && engine != nullptr)
    {
        const auto hits = zonesAt (e.getMouseDownX(), e.getMouseDownY());
        const auto at = std::find (hits.begin(), hits.end(), focusedZone);
        if (at != hits.end())
        {
            // Steps to the next zone in the stack and wraps at its end: in 2, 5, 7 with 7 focused,
            // 2 comes next.
            focusedZone = std::next (at) == hits.end() ? hits.front() : *std::next (at);
            selectedZones = { focusedZone };
            repaint();
            if (onZoneSelected)
                onZoneSelected (focusedZone);
        }
    }
    cycleOnRelease = false;
    if (interaction == 2)
    {
        // A focus held from before a shift press stays; without one, the lowest index in the band
        // takes it.
        if (! selectedZones.empty() && focusedZone < 0)
        {
            focusedZone = *selectedZones.begin();
            if (onZoneSelected) onZoneSelected (focusedZone);
        }
        lasso = {};
        repaint();
    }
    interaction = 0;
    dragZone = -1;
    dragEdge = 0;
}

void RegionMap::mouseMove (const juce::MouseEvent& e)
{
    // Markers are tested before edges, in the same order as mouseDown, so the hand shows where a
    // press would take a root.
    if (rootMarkerAt (e.x, e.y) >= 0)
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return;
    }
    const int hit = hitZone (e.x, e.y);
    if (hit < 0)
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
        return;
    }
    const int edge = edgeAt (hit, e.x, e.y);
    setMouseCursor (edge == 2 || edge == 3 ? juce::MouseCursor::LeftRightResizeCursor
                    : edge == 4 || edge == 5 ? juce::MouseCursor::UpDownResizeCursor
                                             : juce::MouseCursor::DraggingHandCursor);
}
