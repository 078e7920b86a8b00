/*
 * Shows and edits one Shaper stage as a curve, as value columns or as a grid of repeat counts,
 * depending on mode(). Settings are read through link.settings() and written inside link.change(),
 * and handlers that need them first check link.usable(). A press decides what the gesture does and
 * records it in draggedPoint, bentSegment or blockPress; drags act on that record and the release
 * clears it. Curve drawing and curve editing share the zoom and scroll state through shown() and
 * its inverses, while columns and repeats span the whole width unzoomed.
 */
#include "ui/effects/beatslots/Canevas.h"
#include <cmath>

namespace BeatSlotsFx
{
namespace
{
constexpr int kRpt = qel::kRpt;

// Wraps a position into one cycle, also below zero: -0.25 becomes 0.75.
float fraction (double v) noexcept { return (float) (v - std::floor (v)); }
} // namespace

Canevas::Canevas (ShaperLink& l) : link (l)
{
    setName ("canvas");
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    // The longest path drawn is the curve with 301 points at three floats each, so painting does
    // not need to grow it.
    line.preallocateSpace (3 * 320);
}

int Canevas::division() const
{
    return divisionOf (link.settings(), stage);
}

Canevas::Mode Canevas::mode() const
{
    const auto& s = link.settings();
    const int st = juce::jlimit (0, 9, stage);
    // The block flag is tested first, so the kRpt stage shows its repeat grid only while its block
    // mode is off.
    if (s.blockMode[st]) return blockMode;
    if (st == kRpt) return repeatGrid;
    return curveMode;
}

int Canevas::gridX() const
{
    // Below 1, gridCols means automatic: the column count then follows the stage's division.
    if (gridCols >= 1) return gridCols;
    return kPerDiv[division()];
}

// Held at 1 px or more because curveX() and curveY() divide by these sizes.
float Canevas::plotWidth() const { return juce::jmax (1.0f, (float) getWidth() - 2.0f * kInset); }
float Canevas::plotHeight() const { return juce::jmax (1.0f, (float) getHeight() - 2.0f * kInset); }

juce::Point<float> Canevas::shown (float x, float y) const
{
    // The view covers scrollX..scrollX + 1 / zoomX, and the y axis is flipped so that 1 is at the
    // top. With zoomX = 2 and scrollX = 0.25, x = 0.5 falls in the middle of the plot.
    return { kInset + (x - scrollX) * zoomX * plotWidth(), kInset + (1.0f - (y - scrollY) * zoomY) * plotHeight() };
}

// These undo shown() without limiting the result: a mouse outside the plot gives values outside
// 0..1, which callers clamp.
float Canevas::curveX (float mx) const { return (mx - kInset) / plotWidth() / zoomX + scrollX; }
float Canevas::curveY (float my) const { return scrollY + (1.0f - (my - kInset) / plotHeight()) / zoomY; }

int Canevas::hitTest (float x, float y, float) const
{
    const auto& s = link.settings();
    const int st = juce::jlimit (0, 9, stage), d = division();
    const int count = juce::jlimit (0, qel::kShaperPoints, s.stages[st].pointCount[d]);
    for (int i = 0; i < count; ++i)
    {
        const auto& pt = s.stages[st].curves[d][i];
        // The 8 px are measured on screen, so zooming in separates close points. The first match
        // wins, not the nearest, so of two overlapping points the lower index is taken.
        if (shown (pt.x, pt.y).getDistanceFrom ({ x, y }) <= 8.0f)
            return i;
    }
    return -1;
}

void Canevas::paintColumn (const juce::MouseEvent& e)
{
    const int st = juce::jlimit (0, 9, stage), d = division();
    const float W = (float) juce::jmax (1, getWidth()), H = (float) juce::jmax (1, getHeight());
    const float value = juce::jlimit (0.0f, 1.0f, 1.0f - e.position.y / H);
    const int on = paintOn;
    link.change ([&] (qel::ShaperSettings& s)
    {
        const int n = juce::jlimit (1, qel::kShaperColumns, s.blockColumns);
        // At width 320 with 16 columns, x = 50 gives 2.5 and so column 2. The limit keeps a drag
        // beyond either side on the end column.
        const int k = juce::jlimit (0, n - 1, (int) (e.position.x / W * (float) n));
        s.blockOn[st][d][k] = (uint8_t) on;
        // Switching a column off leaves its stored value as it was.
        if (on == 1)
            s.blockValue[st][d][k] = value;
    });
    repaint();
}

void Canevas::mouseDown (const juce::MouseEvent& e)
{
    if (! link.usable())
        return;
    // Kept from the previous press so that the second press of a double click can recognise the
    // point the first one added.
    const int previousInsert = insertedByPress;
    insertedByPress = -1;
    blockPress = false;
    const int st = juce::jlimit (0, 9, stage), d = division();
    const float W = (float) juce::jmax (1, getWidth()), H = (float) juce::jmax (1, getHeight());
    const float mx = e.position.x, my = e.position.y;
    const bool right = e.mods.isRightButtonDown();
    const Mode m = mode();

    if (m == repeatGrid)
    {
        bentSegment = -1;
        link.change ([&] (qel::ShaperSettings& s)
        {
            const int n = juce::jlimit (1, qel::kShaperColumns, s.repeatColumns);
            const int k = juce::jlimit (0, n - 1, (int) ((float) n * mx / W));
            int c = juce::jlimit (1, 8, s.repeatCounts[d][k]);
            // Left steps up and right steps down through 1..8, wrapping at both ends: 8 goes to 1
            // on a left press, 1 goes to 8 on a right press.
            c = right ? (c == 1 ? 8 : c - 1) : (c == 8 ? 1 : c + 1);
            s.repeatCounts[d][k] = c;
        });
        repaint();
        return;
    }

    const auto& pts = link.settings().stages[st].curves[d];
    const int count = juce::jlimit (0, qel::kShaperPoints, link.settings().stages[st].pointCount[d]);
    // With Command (Ctrl on Windows and Linux) held, the press picks a segment to bend and returns
    // even if none was found, so it never adds a point or paints a column. It also works in block
    // mode, except on the kRpt stage.
    if (e.mods.isCommandDown() && ! (m == blockMode && st == kRpt))
    {
        bentSegment = -1;
        draggedPoint = -1;
        const float x = juce::jlimit (0.0f, 1.0f, curveX (mx));
        // Points are kept in ascending x; where two segments meet at x, the left one is taken.
        for (int j = 0; count >= 2 && j < count - 1; ++j)
            if (pts[j].x <= x && x <= pts[j + 1].x)
            {
                bentSegment = j;
                bendStart = bendOf (pts, j);
                pressY = my;
                break;
            }
        return;
    }

    if (m == curveMode)
    {
        bentSegment = -1;
        draggedPoint = hitTest (mx, my, 0.0f);
        if (draggedPoint >= 0 && draggedPoint == previousInsert && e.getNumberOfClicks() >= 2)
            insertedByPress = previousInsert;   // the second press of a double click on empty canvas
        // An existing point is only grabbed. A new one needs a segment to split and a free place
        // in the array.
        if (draggedPoint >= 0 || count < 2 || count >= qel::kShaperPoints)
            return;
        const float x = juce::jlimit (0.001f, 0.999f, curveX (mx));
        const float y = juce::jlimit (0.0f, 1.0f, curveY (my));
        // The search starts at 1 and falls back to count - 1, so a new point never becomes the
        // first or last. With points at 0, 0.4 and 1, a press at 0.6 gives index 2 and the old
        // last point moves to 3.
        int at = count - 1;
        for (int i = 1; i < count; ++i)
            if (pts[i].x > x) { at = i; break; }
        link.change ([&] (qel::ShaperSettings& s)
        {
            auto* p = s.stages[st].curves[d];
            // Copied from the end downwards so that no point is overwritten before it has moved.
            for (int i = count; i > at; --i)
                p[i] = p[i - 1];
            p[at] = qel::ShaperPt { x, y, 0.0f, 0.0f, 0.0f, 0.0f };
            s.stages[st].pointCount[d] = count + 1;
            // The split segment's old bend is dropped: both halves start with bend 0.
            setBend (p, at - 1, 0.0f);
            setBend (p, at, 0.0f);
        });
        // The new point is grabbed at once, so the same press can go on to drag it.
        draggedPoint = insertedByPress = at;
        repaint();
        return;
    }

    blockPress = true;
    paintOn = right ? 0 : 1;
    paintValue = juce::jlimit (0.0f, 1.0f, 1.0f - my / H);
    paintColumn (e);
}

void Canevas::mouseDrag (const juce::MouseEvent& e)
{
    if (! link.usable())
        return;
    const Mode m = mode();
    // blockPress is false after a Command press, so bending in block mode passes on to the segment
    // code below.
    if (m == blockMode && blockPress)
    {
        paintColumn (e);
        return;
    }
    if (m == repeatGrid)
        return;
    const int st = juce::jlimit (0, 9, stage), d = division();
    const int count = juce::jlimit (0, qel::kShaperPoints, link.settings().stages[st].pointCount[d]);
    // The count is read afresh on each drag, so an index that no longer fits the curve is ignored.
    if (bentSegment >= 0 && bentSegment < count - 1)
    {
        // Moving up by the full plot height would add 1 to the bend, whatever the zoom: with a
        // plot 200 px high, 50 px up adds 0.25.
        const float b = juce::jlimit (-0.5f, 0.5f, bendStart + (pressY - e.position.y) / plotHeight());
        const int j = bentSegment;
        link.change ([&] (qel::ShaperSettings& s) { setBend (s.stages[st].curves[d], j, b); });
        repaint();
        return;
    }
    if (m != curveMode || draggedPoint < 0 || draggedPoint >= count)
        return;

    float tx = juce::jlimit (0.0f, 1.0f, curveX (e.position.x));
    float ty = juce::jlimit (0.0f, 1.0f, curveY (e.position.y));
    // Rounds to the nearest grid line: with 8 columns, 0.3 becomes 2.4, then 2, then 0.25. The
    // neighbour limits below come later, so they can still move the point off the grid.
    if (snap)
    {
        const float cols = (float) juce::jlimit (1, qel::kShaperColumns, gridX());
        const float rows = (float) juce::jlimit (1, qel::kShaperColumns, gridRows);
        tx = std::round (tx * cols) / cols;
        ty = std::round (ty * rows) / rows;
    }
    const int p = draggedPoint;
    link.change ([&] (qel::ShaperSettings& s)
    {
        auto* pts = s.stages[st].curves[d];
        const bool before = p > 0, after = p < count - 1;
        // The bends on both sides are read before the point moves and set again afterwards, so the
        // segments keep them between their new ends.
        const float bendBefore = before ? bendOf (pts, p - 1) : 0.0f;
        const float bendAfter = after ? bendOf (pts, p) : 0.0f;
        // The first and last points have one neighbour at most and move only up and down.
        if (before && after)
        {
            const float lo = pts[p - 1].x, hi = pts[p + 1].x;
            // The point keeps 0.01 from each neighbour, which preserves the order of x. If the
            // neighbours are less than 0.02 apart those limits would cross, so the middle is used.
            pts[p].x = hi - lo < 0.02f ? (lo + hi) * 0.5f : juce::jlimit (lo + 0.01f, hi - 0.01f, tx);
        }
        pts[p].y = ty;
        if (before) setBend (pts, p - 1, bendBefore);
        if (after) setBend (pts, p, bendAfter);
    });
    repaint();
}

void Canevas::mouseUp (const juce::MouseEvent&)
{
    // insertedByPress is left alone, because JUCE calls mouseDoubleClick() after this release and
    // that method needs it.
    draggedPoint = -1;
    bentSegment = -1;
    blockPress = false;
}

void Canevas::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! link.usable() || mode() != curveMode)
        return;
    const int st = juce::jlimit (0, 9, stage), d = division();
    const int count = juce::jlimit (0, qel::kShaperPoints, link.settings().stages[st].pointCount[d]);
    const int p = hitTest (e.position.x, e.position.y, 0.0f);
    // The first press of a double click on empty canvas added a point: taking it back makes the
    // gesture what it means there (a zoom reset).
    const bool tookBack = p >= 0 && p == insertedByPress;
    insertedByPress = -1;
    // Only inner points can be removed; a double click on the first or last changes nothing.
    if (p > 0 && p < count - 1 && count >= 3)
    {
        link.change ([&] (qel::ShaperSettings& s)
        {
            auto* pts = s.stages[st].curves[d];
            for (int i = p; i < count - 1; ++i)
                pts[i] = pts[i + 1];
            s.stages[st].pointCount[d] = count - 1;
            // The two segments around the removed point become one, with bend 0.
            setBend (pts, p - 1, 0.0f);
        });
        draggedPoint = -1;
    }
    if ((p < 0 || tookBack) && (zoomX > 1.001f || zoomY > 1.001f))
    {
        zoomX = zoomY = 1.0f;
        scrollX = scrollY = 0.0f;
    }
    repaint();
}

void Canevas::zoomTimeAround (float mx, float newZoom)
{
    const float u = (mx - kInset) / plotWidth();
    const float old = zoomX;
    zoomX = newZoom;
    // Keeps the curve position under the mouse in place: from zoom 1 to 2 at u = 0.5, the scroll
    // goes from 0 to 0.25 and 0.5 stays in the centre. At the ends the limit wins and the position
    // may shift. newZoom must be at least 1, or the upper limit turns negative.
    scrollX = juce::jlimit (0.0f, 1.0f - 1.0f / zoomX, scrollX + u / old - u / zoomX);
}

void Canevas::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (! link.usable() || mode() != curveMode)
        return;
    if (e.mods.isShiftDown())
    {
        // Some systems report a wheel turned with Shift as horizontal movement, so either axis is
        // accepted.
        const float delta = w.deltaY != 0.0f ? w.deltaY : w.deltaX;
        if (delta == 0.0f)
            return;
        // 1.25 and 0.8 are reciprocal, so one step in and one step out cancel within the limits.
        zoomTimeAround (e.position.x, juce::jlimit (1.0f, 16.0f, zoomX * (delta > 0.0f ? 1.25f : 0.8f)));
    }
    else if (w.deltaX != 0.0f)
    {
        // Dividing by the zoom makes the same wheel movement shift the picture by the same
        // distance on screen at any zoom.
        scrollX = juce::jlimit (0.0f, 1.0f - 1.0f / zoomX, scrollX - 0.4f * w.deltaX / zoomX);
    }
    else if (w.deltaY != 0.0f)
    {
        const float old = zoomY;
        zoomY = juce::jlimit (1.0f, 16.0f, zoomY * (w.deltaY > 0.0f ? 1.25f : 0.8f));
        // Measured from the bottom edge, since levels grow upwards; the next line then works as in
        // zoomTimeAround().
        const float under = 1.0f - (e.position.y - kInset) / plotHeight();
        scrollY = juce::jlimit (0.0f, 1.0f - 1.0f / zoomY, scrollY + under / old - under / zoomY);
    }
    repaint();
}

void Canevas::mouseMagnify (const juce::MouseEvent& e, float scale)
{
    // A scale of zero or less is ignored.
    if (! link.usable() || mode() != curveMode || scale <= 0.0f)
        return;
    zoomTimeAround (e.position.x, juce::jlimit (1.0f, 16.0f, zoomX * scale));
    repaint();
}

void Canevas::paintCursor (juce::Graphics& g, float x)
{
    g.setColour (shaperColour (ShaperTone::secondary).withAlpha ((juce::uint8) 0xb2));
    g.fillRect (x - 0.75f, 0.0f, 1.5f, (float) getHeight());
}

void Canevas::paint (juce::Graphics& g)
{
    g.fillAll (shaperColour (ShaperTone::background));
    if (! link.usable())
        return;
    const float p = link.phase (stage);
    switch (mode())
    {
        case blockMode: paintBlocks (g, p); break;
        case repeatGrid: paintRepeats (g, p); break;
        case curveMode: paintCurve (g, p); break;
    }
}

void Canevas::paintBlocks (juce::Graphics& g, float p)
{
    const auto& s = link.settings();
    const int st = juce::jlimit (0, 9, stage), d = division();
    const float W = (float) getWidth(), H = (float) getHeight();
    const int n = juce::jlimit (1, qel::kShaperColumns, s.blockColumns);
    // Bars grow from the stage's neutral level, not from the bottom, so a value below neutral
    // hangs down from that line.
    const float yn = (1.0f - qel::kShaperGateNeutral[st]) * H;
    const auto colour = couleurEtage (st);
    for (int k = 0; k < n; ++k)
    {
        const float x0 = (float) k * W / (float) n, x1 = (float) (k + 1) * W / (float) n;
        if (s.blockOn[st][d][k] != 0)
        {
            const float v = juce::jlimit (0.0f, 1.0f, s.blockValue[st][d][k]);
            const float yv = (1.0f - v) * H;
            g.setColour (colour.withAlpha ((juce::uint8) 0x4c));
            g.fillRect (juce::Rectangle<float> (x0 + 1.0f, juce::jmin (yv, yn), x1 - x0 - 2.0f, std::abs (yn - yv)));
            g.setColour (colour);
            g.drawLine (x0 + 1.0f, yv, x1 - 1.0f, yv, 2.0f);
            if (st == qel::kPch && x1 - x0 > 22.0f)
            {
                // A value of 0.5 means no shift and the ends mean 12 semitones at depth 1: 0.75 at
                // depth 0.5 gives +3. Zero is not labelled, nor are columns of 22 px or less.
                const int semis = (int) std::round ((v - 0.5f) * 2.0f * s.depth * 12.0f);
                if (semis != 0)
                {
                    g.setFont (police (9.0f, false));
                    g.setColour (shaperColour (ShaperTone::text));
                    const float top = semis > 0 ? yv - 13.0f : yv + 2.0f;
                    g.drawText ((semis > 0 ? "+" : "") + juce::String (semis), juce::Rectangle<float> (x0, top, x1 - x0, 12.0f),
                                juce::Justification::centred, false);
                }
            }
        }
        g.setColour (shaperColour (ShaperTone::line).withAlpha ((juce::uint8) 0x73));
        g.fillRect (x1, 0.0f, 1.0f, H);
    }
    g.setColour (shaperColour (ShaperTone::line));
    g.fillRect (0.0f, yn, W, 1.0f);
    paintCursor (g, p * W);
}

void Canevas::paintRepeats (juce::Graphics& g, float p)
{
    const auto& s = link.settings();
    const int d = division();
    const float W = (float) getWidth(), H = (float) getHeight();
    const int n = juce::jlimit (1, qel::kShaperColumns, s.repeatColumns);
    const auto colour = couleurEtage (kRpt);
    g.setFont (police (11.0f, false));
    for (int k = 0; k < n; ++k)
    {
        const float x0 = (float) k * W / (float) n, width = W / (float) n;
        const int stored = s.repeatCounts[d][k];
        const int c = juce::jlimit (1, 8, stored);
        const juce::Rectangle<float> digit (x0, H / 2.0f - 10.0f, width, 20.0f);
        if (stored >= 2)
        {
            // The fill gets denser with the count, from an alpha of 0.22 at 2 repeats to 0.58 at
            // 8.
            g.setColour (colour.withAlpha ((juce::uint8) juce::roundToInt ((0.06f * (float) c + 0.1f) * 255.0f)));
            g.fillRect (x0 + 1.0f, 0.0f, width - 2.0f, H);
            g.setColour (colour.withAlpha ((juce::uint8) 0x59));
            // c - 1 thin lines cut the column into c equal parts.
            for (int j = 1; j < c; ++j)
                g.fillRect (x0 + (float) j * width / (float) c, 0.0f, 0.5f, H);
            g.setColour (colour);
            g.drawText (juce::String (c), digit, juce::Justification::centred, false);
        }
        else
        {
            g.setColour (shaperColour (ShaperTone::secondary).withAlpha ((juce::uint8) 0x80));
            g.drawText ("1", digit, juce::Justification::centred, false);
        }
        g.setColour (shaperColour (ShaperTone::line).withAlpha ((juce::uint8) 0x73));
        g.fillRect (x0 + width, 0.0f, 1.0f, H);
    }
    paintCursor (g, p * W);
}

void Canevas::paintCurve (juce::Graphics& g, float p)
{
    const auto& s = link.settings();
    const int st = juce::jlimit (0, 9, stage), d = division();
    const float W = (float) getWidth(), H = (float) getHeight();
    const auto trait = shaperColour (ShaperTone::line);

    // Grid, inside the view only.
    const int gx = gridX();
    const int cols = juce::jlimit (1, qel::kShaperColumns, gx), rows = juce::jlimit (1, qel::kShaperColumns, gridRows);
    // A grid of one column has no inner lines; every fourth line is drawn at full strength.
    for (int j = 1; gx > 1 && j < cols; ++j)
    {
        const float x = shown ((float) j / (float) cols, 0.0f).x;
        if (x < 0.0f || x > W) continue;
        g.setColour (j % 4 == 0 ? trait : trait.withAlpha ((juce::uint8) 0x73));
        g.fillRect (x, 0.0f, 1.0f, H);
    }
    for (int j = 1; gridRows > 1 && j < rows; ++j)
    {
        const float y = shown (0.0f, (float) j / (float) rows).y;
        if (y < 0.0f || y > H) continue;
        g.setColour (j % 4 == 0 ? trait : trait.withAlpha ((juce::uint8) 0x73));
        g.fillRect (0.0f, y, W, 1.0f);
    }

    // Scroll bars.
    if (zoomY > 1.001f)
    {
        g.setColour (trait);
        g.fillRoundedRectangle (W - 5.0f, 0.0f, 3.0f, H, 1.5f);
        g.setColour (shaperColour (ShaperTone::secondary));
        // The thumb's top is the upper end of the visible range, counted from above: at zoomY = 2
        // and scrollY = 0 it fills the lower half.
        g.fillRoundedRectangle (W - 5.0f, (1.0f - scrollY - 1.0f / zoomY) * H, 3.0f, H / zoomY, 1.5f);
    }
    if (zoomX > 1.001f)
    {
        g.setColour (trait);
        g.fillRoundedRectangle (0.0f, H - 5.0f, W, 3.0f, 1.5f);
        g.setColour (shaperColour (ShaperTone::secondary));
        g.fillRoundedRectangle (scrollX * W, H - 5.0f, W / zoomX, 3.0f, 1.5f);
    }
    g.setColour (trait);
    g.fillRect (0.0f, shown (0.0f, 0.5f).y, W, 1.0f);

    // The other stages during this stage's cycle, aligned at the play positions.
    if (ghost)
        for (int j = 0; j < qel::kShaperStages; ++j)
        {
            if (j == st || ! s.stageEnabled[j]) continue;
            const int dj = divisionOf (s, j);
            // How many cycles the other stage runs during one of this stage's: 4 beats against 1
            // draws it four times.
            const double ratio = qel::divisionBeats (d) / qel::divisionBeats (dj);
            const double pj = link.phase (j);
            // Starting outside the 0..1 range lets the first sample set both bounds.
            float lo = 2.0f, hi = -2.0f;
            line.clear();
            for (int i = 0; i <= 200; ++i)
            {
                const float a = (float) i / 200.0f;
                // Counted from the play position: at a = p the sample is taken at the other
                // stage's own phase, so both curves meet the cursor at the values playing
                // together.
                const float v = stageValueAt (s, j, dj, fraction (((double) a - p) * ratio + pj), false);
                lo = juce::jmin (lo, v);
                hi = juce::jmax (hi, v);
                const auto at = shown (a, v);
                if (i == 0) line.startNewSubPath (at); else line.lineTo (at);
            }
            // A practically flat stage is not drawn.
            if (hi - lo < 0.002f) continue;
            g.setColour (couleurEtage (j).withAlpha ((juce::uint8) 0xa6));
            g.strokePath (line, juce::PathStrokeType (1.5f));
        }

    const auto& stageData = s.stages[st];
    const auto* pts = stageData.curves[d];
    const int count = juce::jlimit (0, qel::kShaperPoints, stageData.pointCount[d]);
    const auto colour = couleurEtage (st);
    if (count >= 2)
    {
        line.clear();
        for (int k = 0; k <= 300; ++k)
        {
            const float a = (float) k / 300.0f;
            const auto at = shown (a, qel::EvalShaperCurve (pts, count, a));
            if (k == 0) line.startNewSubPath (at); else line.lineTo (at);
        }
        g.setColour (colour);
        g.strokePath (line, juce::PathStrokeType (2.4f));
    }
    // The cursor goes through shown(), unlike in the other two modes, so it follows the zoom and
    // leaves the view when its position is scrolled away.
    paintCursor (g, shown (p, 0.0f).x);

    g.setColour (colour.withAlpha ((juce::uint8) 0x73));
    for (int j = 0; j + 1 < count; ++j)
    {
        const float xm = (pts[j].x + pts[j + 1].x) * 0.5f;
        // The mark's height is taken from the curve itself, so it rides on a bent segment instead
        // of the straight line between the points.
        const auto at = shown (xm, qel::EvalShaperCurve (pts, count, xm));
        g.fillEllipse (at.x - 2.5f, at.y - 2.5f, 5.0f, 5.0f);
    }
    for (int k = 0; k < count; ++k)
    {
        const auto at = shown (pts[k].x, pts[k].y);
        const juce::Rectangle<float> dot (at.x - 4.5f, at.y - 4.5f, 9.0f, 9.0f);
        // The end points take the stage's colour, setting them apart from the inner points, which
        // can also move sideways and be removed.
        g.setColour (k == 0 || k == count - 1 ? colour : shaperColour (ShaperTone::text));
        g.fillEllipse (dot);
        g.setColour (colour);
        g.drawEllipse (dot, 1.5f);
    }
}
} // namespace BeatSlotsFx
