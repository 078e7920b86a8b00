/*
 * Lets the user draw an LFO shape as points with time 0 to 1 and value -1 to 1, kept in the
 * ModLfoData record. A press selects the gesture: context menu, cell stamp, double-click edit,
 * point drag or selection band; glisser continues it and mouseUp ends it. Pixels and shape units
 * are converted through plot() and amplitude(), so drawing positions and hits agree. Points stay
 * sorted by time, with the first pinned at 0 and the last at 1. A count of 0 means no drawn shape,
 * only the chosen waveform. The selection holds point indices, so it is cleared where single
 * points are added or removed.
 */
#include "ui/modulation/LfoPreview.h"
#include "core/realtime/LiveSources.h"
#include "ui/kit/MenuSeam.h"
#include <cmath>

namespace
{
// How close in time a point must be to a cell border for stampCell to treat it as lying on it.
constexpr float endTolerance = 0.0005f;
// Smallest distance in time that a drag leaves between a point and its neighbours, so the drag
// cannot change their order.
constexpr float minGap = 0.005f;
} // namespace

/** Follows the preview and every parent, so the repaint runs only while the preview shows. */
LfoPreview::LfoPreview()
{
    setName ("preview");
    // Needed for the delete and backspace keys to reach keyPressed.
    setWantsKeyboardFocus (true);
}

LfoPreview::~LfoPreview() = default;

// Repaints only when the live phase differs from the one last shown, and returns whether it did.
// Relaxed order is enough because this one number is read by itself.
bool LfoPreview::frameTick()
{
    const float phase = LfoLivePhase::value[(size_t) juce::jlimit (0, 3, lfoIndex)].load (std::memory_order_relaxed);
    if (phase == shownPhase)
        return false;
    shownPhase = phase;
    repaint();
    return true;
}

// Value of a waveform at x from 0 to 1. Index 2 falls from 1 to -1 and index 3 rises; an unknown
// index gives 0.
float LfoPreview::waveValue (int wave, float x) noexcept
{
    switch (wave)
    {
        case 0: return std::sin (juce::MathConstants<float>::twoPi * x);
        case 1: return 1.0f - 4.0f * std::abs (x - 0.5f);
        case 2: return 1.0f - 2.0f * x;
        case 3: return 2.0f * x - 1.0f;
        case 4: return x < 0.5f ? 1.0f : -1.0f;
        case 5:
        {
            // A repeatable pattern held over eighths of the cycle, so each call draws the same
            // steps. For x = 0.3, k is 2, the remainder is 562 and the value is about 0.13.
            const long long k = (long long) std::trunc (8.0f * x);
            return 2.0f * (float) ((k * 1234567) % 997) / 997.0f - 1.0f;
        }
        default: return 0.0f;
    }
}

// Answers 0 without a record, so loops and checks based on it never reach the null pointer.
int LfoPreview::count() const { return data == nullptr ? 0 : data->pointCount(); }

juce::Rectangle<float> LfoPreview::plot() const
{
    return { margin, margin, (float) juce::jmax (0, getWidth() - 8), (float) juce::jmax (0, getHeight() - 8) };
}

// Pixels from the centre line to value 1. A plot 100 high with a depth of 0.5 gives 23, so the
// depth knob also changes how far a point moves per pixel.
float LfoPreview::amplitude() const
{
    return 0.46f * plot().getHeight() * (data != nullptr ? data->depth.load() : 0.0f);
}

float LfoPreview::timeAt (float x) const
{
    const float w = plot().getWidth();
    return w > 0.0f ? juce::jlimit (0.0f, 1.0f, (x - margin) / w) : 0.0f;
}

// Screen y grows downwards, hence the minus. With the centre at 50 and an amplitude of 23, y = 27
// gives 1. Below half a pixel of amplitude the answer is 0, which avoids dividing by almost
// nothing.
float LfoPreview::valueAt (float y) const
{
    const float a = amplitude();
    return a > 0.5f ? juce::jlimit (-1.0f, 1.0f, -(y - plot().getCentreY()) / a) : 0.0f;
}

int LfoPreview::gridCells() const { return juce::jlimit (2, 16, data != nullptr ? data->gridX.load() : 8); }

// On a plot 160 wide with 8 cells, 50 pixels from the left is 2.5 and so cell 2. The right edge
// would give 8 and is limited to cell 7.
int LfoPreview::cellAt (float x) const
{
    const int n = gridCells();
    const float w = plot().getWidth();
    const float f = w > 0.0f ? (float) n * (x - margin) / w : 0.0f;
    return juce::jlimit (0, n - 1, (int) std::floor (f));
}

// Needs a record and an index below count(); it checks neither.
juce::Point<float> LfoPreview::drawnAt (int i) const
{
    const auto& p = data->points[(size_t) i];
    const auto r = plot();
    return { margin + p.t.load() * r.getWidth(), r.getCentreY() - p.v.load() * amplitude() };
}

// Returns the first point within 9 pixels, or -1. Where points overlap, the lowest index wins.
int LfoPreview::hitTest (juce::Point<float> m) const
{
    for (int i = 0; i < count(); ++i)
        if (m.getDistanceFrom (drawnAt (i)) < 9.0f)
            return i;
    return -1;
}

// Restores the rule for the two ends after an insertion or removal. Only times change; the values
// stay.
void LfoPreview::pin()
{
    const int n = count();
    if (n <= 0)
        return;
    data->points[0].t.store (0.0f);
    data->points[(size_t) n - 1].t.store (1.0f);
}

// Appends the point and swaps it back until the times are in order. Adding 0.5 to 0, 0.4, 1 puts
// it in fourth place, then one swap moves it before 1. A full shape drops the new point.
void LfoPreview::insertPoint (float t, float v)
{
    // Without a shape there is nothing to insert into (and the compiler, seeing count() answer 0
    // for a missing shape, would otherwise warn of a store through it).
    if (data == nullptr)
        return;
    int i = data->pointCount();
    if (i >= ModLfoData::maxPoints)
        return;
    auto& pts = data->points;
    pts[(size_t) i].t.store (t);
    pts[(size_t) i].v.store (v);
    data->setNumPoints (i + 1);
    // The strict comparison leaves a new point after an existing one of equal time.
    while (i > 0 && pts[(size_t) i - 1].t.load() > pts[(size_t) i].t.load())
    {
        const float ta = pts[(size_t) i - 1].t.load(), va = pts[(size_t) i - 1].v.load();
        pts[(size_t) i - 1].t.store (pts[(size_t) i].t.load());
        pts[(size_t) i - 1].v.store (pts[(size_t) i].v.load());
        pts[(size_t) i].t.store (ta);
        pts[(size_t) i].v.store (va);
        --i;
    }
    pin();
}

void LfoPreview::addPointAt (const juce::Rectangle<float>& r, juce::Point<float> p, float a)
{
    if (data == nullptr || count() >= ModLfoData::maxPoints)
        return;
    const float t = r.getWidth() > 0.0f ? juce::jlimit (0.0f, 1.0f, (p.x - r.getX()) / r.getWidth()) : 0.0f;
    const float v = a > 0.5f ? juce::jlimit (-1.0f, 1.0f, -(p.y - (r.getY() + r.getHeight() / 2)) / a) : 0.0f;
    insertPoint (t, v);
    selection.clear();
}

// Closes the gap by moving later points down one place. The caller checks the index, and calls
// pin() afterwards in case an end has gone.
void LfoPreview::shiftOut (int index)
{
    const int n = count();
    auto& pts = data->points;
    for (int i = index; i + 1 < n; ++i)
    {
        pts[(size_t) i].t.store (pts[(size_t) i + 1].t.load());
        pts[(size_t) i].v.store (pts[(size_t) i + 1].v.load());
    }
    data->setNumPoints (n - 1);
}

// Refuses below three points, so at least two always remain. Removing an end is allowed: from 0,
// 0.4, 1 without the first, the point at 0.4 becomes the first and is pinned to 0.
void LfoPreview::removePoint (int index)
{
    const int n = count();
    if (data == nullptr || n < 3 || index < 0 || index >= n)
        return;
    shiftOut (index);
    pin();
    selection.clear();
}

void LfoPreview::removeSelectedPoints()
{
    if (data == nullptr || selection.isEmpty())
        return;
    selection.sort();
    // Goes from the highest index down, because each removal renumbers the points above it. With 2
    // and 4 selected, removing 2 first would make 4 refer to the old point 5. The ends are
    // skipped.
    for (int k = selection.size(); --k >= 0;)
    {
        const int j = selection[k];
        const int n = count();
        if (j > 0 && j < n - 1)
            shiftOut (j);
    }
    pin();
    selection.clear();
    changed();
    repaint();
}

// Samples the waveform at 16 points. Dividing by 15 and not 16 puts the last one exactly at 1.
void LfoPreview::initCustomFromWaveform()
{
    if (data == nullptr)
        return;
    const int w = data->wave.load();
    for (int i = 0; i < 16; ++i)
    {
        const float x = (float) i / 15.0f;
        data->points[(size_t) i].t.store (x);
        data->points[(size_t) i].v.store (waveValue (w, x));
    }
    data->setNumPoints (16);
}

void LfoPreview::stampCell (int c, float v)
{
    if (data == nullptr)
        return;
    const int n = gridCells();
    const float x0 = (float) c / (float) n, x1 = (float) (c + 1) / (float) n;
    const float start = tool == 3 ? std::abs (v) : tool == 2 ? -std::abs (v) : v;
    const float end = tool == 3 ? -std::abs (v) : tool == 2 ? std::abs (v) : v;

    auto& pts = data->points;
    // Compacts in place: kept never passes i, so no point is overwritten before it has been read.
    int kept = 0;
    const int total = count();
    for (int i = 0; i < total; ++i)
    {
        const float t = pts[(size_t) i].t.load();
        if (t > x0 + endTolerance && t < x1 - endTolerance)
            continue;
        pts[(size_t) kept].t.store (t);
        pts[(size_t) kept].v.store (pts[(size_t) i].v.load());
        ++kept;
    }
    data->setNumPoints (kept);

    // A point already on the border is reused, so neighbouring cells share it and the latest stamp
    // sets its value. Otherwise one is inserted, if there is room.
    for (auto [x, value] : { std::pair { x0, start }, { x1, end } })
    {
        bool found = false;
        for (int i = 0; i < count() && ! found; ++i)
            if (std::abs (pts[(size_t) i].t.load() - x) <= endTolerance)
            {
                pts[(size_t) i].v.store (value);
                found = true;
            }
        if (! found && count() < ModLfoData::maxPoints)
            insertPoint (x, value);
    }
}

void LfoPreview::showContextMenu (int hit)
{
    juce::PopupMenu m;
    const int n = count();
    m.addItem (1, "Supprimer la selection (" + juce::String (selection.size()) + ")", ! selection.isEmpty());
    // Offered only for inner points; a hit of -1, meaning no point, disables it as well.
    m.addItem (2, "Supprimer ce point", hit >= 1 && hit < n - 1);
    m.addSeparator();
    m.addItem (3, "Tout deselectionner", ! selection.isEmpty());
    juce::Component::SafePointer<LfoPreview> self (this);
    // The SafePointer becomes null if the preview is deleted before the answer arrives. The point
    // is the one under the mouse when the menu opened, and removePoint checks its index again.
    MenuSeam::montrer (m, juce::PopupMenu::Options().withTargetComponent (this), [self, hit] (int result)
    {
        if (self == nullptr)
            return;
        if (result == 1)
            self->removeSelectedPoints();
        else if (result == 2)
        {
            self->removePoint (hit);
            self->changed();
            self->repaint();
        }
        else if (result == 3)
        {
            self->selection.clear();
            self->repaint();
        }
    });
}

void LfoPreview::mouseDown (const juce::MouseEvent& e) { press (e.position, e.mods); }
void LfoPreview::mouseDrag (const juce::MouseEvent& e) { glisser (e.position, e.mods); }

void LfoPreview::press (juce::Point<float> p, juce::ModifierKeys mods)
{
    if (data == nullptr)
        return;
    // Without points there is nothing for the menu to act on, so the press carries on as an
    // ordinary one.
    if ((mods.isRightButtonDown() || mods.isCtrlDown()) && count() > 0)
    {
        showContextMenu (hitTest (p));
        return;
    }
    if (tool != 0)
    {
        // Stamping needs a shape with both ends, so an empty one first becomes a flat line at 0.
        if (count() <= 0)
        {
            data->points[0].t.store (0.0f);
            data->points[0].v.store (0.0f);
            data->points[1].t.store (1.0f);
            data->points[1].v.store (0.0f);
            data->setNumPoints (2);
            selection.clear();
        }
        lastStampCell = -1;
        const int c = cellAt (p.x);
        stampCell (c, valueAt (p.y));
        lastStampCell = c;
        changed();
        repaint();
        return;
    }

    const auto now = horloge();
    // Two presses within 449 ms and 16 pixels count as a double-click. The time then goes back to
    // 0, so a third quick press starts a new pair.
    const bool doubleClick = lastClickTime != 0 && now - lastClickTime <= 449 && p.getDistanceFrom (lastClickPos) < 16.0f;
    lastClickTime = doubleClick ? 0 : now;
    lastClickPos = p;

    if (doubleClick)
    {
        dragIndex = -1;
        // Turns the waveform into points first, so the new point joins the shape on screen instead
        // of standing alone.
        if (count() == 0)
        {
            initCustomFromWaveform();
            addPointAt (plot(), p, amplitude());
        }
        else if (const int i = hitTest (p); i >= 0)
            removePoint (i);
        else
            addPointAt (plot(), p, amplitude());
        changed();
        repaint();
        return;
    }
    if (count() <= 0)
    {
        dragIndex = -1;
        return;
    }
    if (const int i = hitTest (p); i >= 0)
    {
        dragIndex = i;
        if (! selection.contains (i))
            selection.clear();
        // The value is dragged relative to this start, so a point grabbed off its centre does not
        // jump vertically.
        dragStartValue = data->points[(size_t) i].v.load();
        dragStartY = p.y;
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        return;
    }
    dragIndex = -1;
    selecting = true;
    bandStart = p;
    band = { p.x, p.y, 0.0f, 0.0f };
    if (! mods.isShiftDown())
        selection.clear();
    // Focus is taken here so that the erase keys work on the selection about to be made; JUCE
    // expects a component to be showing when it asks for focus.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void LfoPreview::glisser (juce::Point<float> p, juce::ModifierKeys mods)
{
    if (data == nullptr)
        return;
    if (tool != 0)
    {
        const int c = cellAt (p.x);
        const float v = valueAt (p.y);
        // Stamps every cell from the last one to the current one, so a fast drag leaves no holes:
        // from cell 2 to 5 it stamps 2, 3, 4 and 5, all with the current value.
        const int from = lastStampCell < 0 ? c : lastStampCell;
        const int step = c >= from ? 1 : -1;
        for (int k = from;; k += step)
        {
            stampCell (k, v);
            if (k == c)
                break;
        }
        lastStampCell = c;
        changed();
        repaint();
        return;
    }
    if (selecting)
    {
        band = juce::Rectangle<float> (bandStart, p);
        // Without shift the selection is rebuilt on each move, so points the band has left drop
        // out. With shift they stay. The two ends are never selected.
        if (! mods.isShiftDown())
            selection.clear();
        const int n = count();
        if (n >= 3)
            for (int i = 1; i <= n - 2; ++i)
            {
                const auto d = drawnAt (i);
                if (d.x >= band.getX() && d.x < band.getRight() && d.y >= band.getY() && d.y < band.getBottom())
                    selection.addIfNotAlreadyThere (i);
            }
        repaint();
        return;
    }
    const int n = count();
    // Covers both no drag and a shape that has become shorter since the press.
    if (dragIndex < 0 || dragIndex >= n)
        return;
    const float a = amplitude();
    const float dv = a > 0.5f ? -(p.y - dragStartY) / a : 0.0f;
    auto& pt = data->points[(size_t) dragIndex];
    pt.v.store (juce::jlimit (-1.0f, 1.0f, dragStartValue + dv));
    // The ends move only in value. An inner point also follows the mouse in time, held between its
    // neighbours: with those at 0.25 and 0.5 it can go from 0.255 to 0.495.
    if (dragIndex > 0 && dragIndex < n - 1)
    {
        float t = timeAt (p.x);
        const float before = data->points[(size_t) dragIndex - 1].t.load() + minGap;
        const float after = data->points[(size_t) dragIndex + 1].t.load() - minGap;
        if (t < before)
            t = before;
        else if (t > after)
            t = after;
        pt.t.store (t);
    }
    changed();
    repaint();
}

void LfoPreview::mouseUp (const juce::MouseEvent&)
{
    selecting = false;
    dragIndex = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

bool LfoPreview::keyPressed (const juce::KeyPress& k) { return handleKey (k); }

// Uses up delete or backspace only when there is a selection to erase and no modifier is held. Any
// other key returns false, which lets JUCE offer it to the parent components.
bool LfoPreview::handleKey (const juce::KeyPress& k)
{
    if (data == nullptr)
        return false;
    const auto mods = k.getModifiers();
    const bool plain = ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
    const bool erase = k.getKeyCode() == juce::KeyPress::deleteKey || k.getKeyCode() == juce::KeyPress::backspaceKey;
    if (count() > 0 && ! selection.isEmpty() && erase && plain)
    {
        removeSelectedPoints();
        return true;
    }
    return false;
}

void LfoPreview::paint (juce::Graphics& g)
{
    drawing.paint (g);
}
