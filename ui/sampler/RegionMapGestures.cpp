// The zone map's mouse: the layer tabs, selection, the stacked-zone cycle, moving and resizing
// zones, root drags, the rubber band and the cursor over each.
#include "ui/sampler/RegionMapGestures.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/RegionMap.h"
#include <utility>

// Returns true when the press belonged to the tab strip, even if nothing changed, so that
// mouseDown stops there.
bool RegionMapGestures::tabMouseDown (const juce::MouseEvent& e)
{
    if (! map.tabsShown() || e.y >= map.tabHeight() || map.engine == nullptr)
        return false;
    // tabsShown guarantees at least two layers, so the division is valid. The last tab absorbs the
    // remainder: three tabs over 500 px are 166 px wide, and x = 499 gives 3, which the limit
    // turns into tab 2.
    const int n = (int) map.layers.size(), tw = juce::jmax (1, map.getWidth() / n);
    const int i = juce::jlimit (0, n - 1, e.x / tw);
    const int right = i == n - 1 ? map.getWidth() : (i + 1) * tw;
    const auto& [index, name] = map.layers[(size_t) i];
    // This small box at the tab's right end toggles solo. It is tested before the popup branch, so
    // a right-click inside it toggles solo too.
    if (e.x >= right - 15 && e.x <= right - 4 && e.y >= 3 && e.y <= 14)
    {
        // Only one layer is held at a time: pressing the soloed layer stores -1, pressing another
        // replaces it.
        map.engine->soloLayer.store (map.engine->soloLayer.load() == index ? -1 : index);
        map.repaint();
    }
    else if (e.mods.isPopupMenu())
        map.confirmDeleteLayer (index, name);
    else if (index != map.shownLayer)
    {
        map.shownLayer = index;
        map.selectedZones.clear();
        map.focusedZone = -1;
        map.repaint();
    }
    return true;
}

// Returns 1 for the body, 2 left, 3 right, 4 top and 5 bottom, the codes that mouseDrag switches
// on. The sides are tested before top and bottom, so a corner resizes keys, and left comes before
// right, so a zone 5 px wide always answers 2. The point is assumed to lie on the zone.
int RegionMapGestures::edgeAt (int zone, int x, int y) const
{
    const auto r = map.zoneBounds (zone);
    if (std::abs (x - r.getX()) <= 6) return 2;
    if (std::abs (x - r.getRight()) <= 6) return 3;
    if (std::abs (y - r.getY()) <= 6) return 4;
    if (std::abs (y - r.getBottom()) <= 6) return 5;
    return 1;
}

// Sets interaction for the drag that follows: 0 nothing, 1 moving or resizing zones, 2 the rubber
// band, 3 a root drag. Tabs are tried first, then Shift, root markers, empty space and finally the
// zone body.
void RegionMapGestures::mouseDown (const juce::MouseEvent& e)
{
    if (tabMouseDown (e) || map.engine == nullptr || e.y >= map.zoneArea().getBottom())
        return;
    const auto hits = map.zonesAt (e.x, e.y);
    int hit = hits.empty() ? -1 : hits.back();
    interaction = 0;

    if (e.mods.isShiftDown())
    {
        if (hit >= 0)
        {
            // Shift toggles the zone. When one is taken out, the focus goes to the highest index
            // left: removing 7 from {2, 5, 7} focuses 5.
            if (map.selectedZones.erase (hit) > 0)
                map.focusedZone = map.selectedZones.empty() ? -1 : *map.selectedZones.rbegin();
            else
            {
                map.selectedZones.insert (hit);
                map.focusedZone = hit;
            }
            map.repaint();
            if (map.focusedZone >= 0 && map.onZoneSelected)
                map.onZoneSelected (map.focusedZone);
        }
        interaction = 2;
        dragStart = e.getPosition();
        lasso = { e.x, e.y, 0, 0 };
        return;
    }
    // A root marker has its own grab area, taken before any zone's edges.
    if (const int marked = map.rootMarkerAt (e.x, e.y); marked >= 0)
    {
        // Grabbing the marker of the zone already focused leaves a multiple selection as it is.
        if (marked != map.focusedZone)
        {
            map.focusedZone = marked;
            map.selectedZones = { marked };
            map.repaint();
            if (map.onZoneSelected) map.onZoneSelected (marked);
        }
        interaction = 3;
        dragZone = marked;
        if (map.onBeforeEdit) map.onBeforeEdit();
        beginEdit();
        return;
    }
    if (hit < 0)
    {
        map.selectedZones.clear();
        map.focusedZone = -1;
        interaction = 2;
        dragStart = e.getPosition();
        lasso = { e.x, e.y, 0, 0 };
        map.repaint();
        return;
    }
    // The focused zone stays under the pointer for a drag; a click on it without a drag steps to
    // the next zone stacked there (mouseUp).
    cycleOnRelease = false;
    // With zones 1, 4 and 9 stacked here and 4 focused, the press keeps 4 instead of taking 9 from
    // the top.
    if (std::find (hits.begin(), hits.end(), map.focusedZone) != hits.end())
    {
        hit = map.focusedZone;
        // Stepping replaces the selection with one zone, so it is not armed while several are
        // selected.
        cycleOnRelease = hits.size() > 1 && map.selectedZones.size() <= 1;
    }
    // A press on a selected zone keeps the group, so the drag moves all of it; a press on any
    // other zone replaces it.
    if (map.selectedZones.count (hit) == 0)
        map.selectedZones = { hit };
    if (hit != map.focusedZone)
    {
        map.focusedZone = hit;
        map.repaint();
        if (map.onZoneSelected) map.onZoneSelected (hit);
    }
    interaction = 1;
    dragZone = hit;
    dragEdge = edgeAt (hit, e.x, e.y);
    dragStart = e.getPosition();
    // The ranges at the press are kept because mouseDrag computes each position from them. Adding
    // up small steps would lose the truncated fractions and the distance dragged past a limit.
    dragStarts.clear();
    for (int i : map.selectedZones)
        if ((size_t) i < map.engine->layerZones.size())
        {
            const auto& z = map.engine->layerZones[(size_t) i];
            dragStarts.push_back ({ i, z.keyLo, z.keyHi, z.velLo, z.velHi });
        }
    if (map.onBeforeEdit) map.onBeforeEdit();
    beginEdit();
}

// Needs a non-null map.engine, which mouseDown has checked. Closing first ends a batch left open
// by a drag that got no mouseUp, so opens and closes stay paired.
void RegionMapGestures::beginEdit()
{
    endEdit();
    // Remembers the engine that opened the batch, so endEdit closes it there even if map.engine
    // has changed since.
    editing = map.engine;
    editing->openPublishBatch();
}

void RegionMapGestures::endEdit()
{
    // The pointer is cleared as it is read, so a further call does nothing; mouseUp relies on this
    // after drags that opened no batch.
    if (auto* layer = std::exchange (editing, nullptr))
        layer->closePublishBatch();
}

void RegionMapGestures::mouseDrag (const juce::MouseEvent& e)
{
    if (map.engine == nullptr)
        return;
    if (interaction == 2)
    {
        // Building the rectangle from two points orders the corners, so the band works in every
        // drag direction.
        lasso = juce::Rectangle<int> (dragStart, e.getPosition());
        // The selection is rebuilt on each move, so zones drop out again when the band shrinks.
        map.selectedZones.clear();
        for (int i = 0; i < (int) map.engine->layerZones.size(); ++i)
            if (map.isShown (map.engine->layerZones[(size_t) i]) && lasso.intersects (map.zoneBounds (i)))
                map.selectedZones.insert (i);
        map.repaint();
        return;
    }
    if (interaction == 3 && dragZone >= 0 && (size_t) dragZone < map.engine->layerZones.size())
    {
        auto z = map.engine->layerZones[(size_t) dragZone];
        const int key = map.keyAtX (e.x);
        // The root cannot be dragged off the zone's keys: with keys 60..72, pointing at key 40
        // gives 60.
        z.rootKey = juce::jlimit (z.keyLo, z.keyHi, key);
        map.engine->updateZone (dragZone, z);
        map.repaint();
        if (map.onZonesChanged) map.onZonesChanged();
        return;
    }
    if (interaction != 1 || dragZone < 0 || dragEdge == 0)
        return;
    // Converts the whole drag distance to keys, truncated towards zero: 12 px at a width of 640 is
    // 2.4, so 2 keys.
    const int dKey = (int) ((float) (e.x - dragStart.x) / (float) juce::jmax (map.getWidth(), 1) * 128.0f);
    // The subtraction is reversed because y grows downwards: 20 px up in a 142 px area is 17.9, so
    // 17 steps.
    const int dVel = (int) ((float) (dragStart.y - e.y) / (float) juce::jmax (map.zoneArea().getHeight(), 1) * 127.0f);
    for (const auto& s : dragStarts)
    {
        if ((size_t) s.zone >= map.engine->layerZones.size())
            continue;
        auto z = map.engine->layerZones[(size_t) s.zone];
        switch (dragEdge)
        {
            case 1:
                // The limit leaves room for the whole span, so a move never shrinks a zone:
                // 100..112 dragged up by 30 keys stops at 115..127. The root key is not changed.
                z.keyLo = juce::jlimit (0, 127 - (s.keyHi - s.keyLo), s.keyLo + dKey);
                z.keyHi = z.keyLo + (s.keyHi - s.keyLo);
                z.velLo = juce::jlimit (0, 127 - (s.velHi - s.velLo), s.velLo + dVel);
                z.velHi = z.velLo + (s.velHi - s.velLo);
                break;
            // Here and in the cases below, the moving edge may meet the fixed one but not cross
            // it: 60..72 with its left edge dragged by 20 becomes 72..72.
            case 2: z.keyLo = juce::jlimit (0, z.keyHi, s.keyLo + dKey); break;
            case 3: z.keyHi = juce::jlimit (z.keyLo, 127, s.keyHi + dKey); break;
            case 4: z.velHi = juce::jlimit (z.velLo, 127, s.velHi + dVel); break;
            case 5: z.velLo = juce::jlimit (0, z.velHi, s.velLo + dVel); break;
            default: break;
        }
        map.engine->updateZone (s.zone, z);
    }
    map.repaint();
    if (map.onZonesChanged) map.onZonesChanged();
}

void RegionMapGestures::mouseUp (const juce::MouseEvent& e)
{
    // Comes before the callbacks below, so the batch is closed by the time they run.
    endEdit();
    if (interaction == 1 && cycleOnRelease && ! e.mouseWasDraggedSinceMouseDown() && map.engine != nullptr)
    {
        const auto hits = map.zonesAt (e.getMouseDownX(), e.getMouseDownY());
        const auto at = std::find (hits.begin(), hits.end(), map.focusedZone);
        if (at != hits.end())
        {
            // Wraps round the stack: with zones 1, 4 and 9 under the press, 4 steps to 9 and 9
            // steps to 1.
            map.focusedZone = std::next (at) == hits.end() ? hits.front() : *std::next (at);
            map.selectedZones = { map.focusedZone };
            map.repaint();
            if (map.onZoneSelected)
                map.onZoneSelected (map.focusedZone);
        }
    }
    cycleOnRelease = false;
    if (interaction == 2)
    {
        // A band keeps an existing focus; without one, the lowest selected index gets it.
        if (! map.selectedZones.empty() && map.focusedZone < 0)
        {
            map.focusedZone = *map.selectedZones.begin();
            if (map.onZoneSelected) map.onZoneSelected (map.focusedZone);
        }
        lasso = {};
        map.repaint();
    }
    // A press on a tab returns from mouseDown before interaction is set, so this reset keeps a
    // drag from there from repeating the last gesture.
    interaction = 0;
    dragZone = -1;
    dragEdge = 0;
}

void RegionMapGestures::mouseMove (const juce::MouseEvent& e)
{
    // Markers are tested before zones, as in mouseDown, so the hand cursor shows where a press
    // would take a root.
    if (map.rootMarkerAt (e.x, e.y) >= 0)
    {
        map.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return;
    }
    const int hit = map.hitZone (e.x, e.y);
    if (hit < 0)
    {
        map.setMouseCursor (juce::MouseCursor::NormalCursor);
        return;
    }
    const int edge = edgeAt (hit, e.x, e.y);
    map.setMouseCursor (edge == 2 || edge == 3 ? juce::MouseCursor::LeftRightResizeCursor
                    : edge == 4 || edge == 5 ? juce::MouseCursor::UpDownResizeCursor
                                             : juce::MouseCursor::DraggingHandCursor);
}
