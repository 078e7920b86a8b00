/*
 * Paints the piano roll from a private copy of the clip. capture fills the view settings, the
 * notes near the view, their gesture points and the transport state, holding the song's lock while
 * it reads the clip; draw then works from those members without the lock, so capture must run
 * first. Parts that stand still are kept as a picture that depends on the key built by readKey,
 * and the band and the playhead are laid over it. A full paint goes from back to front, with later
 * parts covering what earlier ones spilled past their edges.
 */
#include "ui/midi/PianoRollPicture.h"
#include "ui/midi/PianoRoll.h"
#include "ui/midi/SeqTheme.h"
#include "ui/style/Palette.h"
#include "ui/style/Contrast.h"

namespace Seq
{
namespace
{
// These equal PianoRoll::stripHeight and PianoRoll::rulerBottom. Presses are tested against those,
// so both pairs must change together or clicks would miss what is drawn.
constexpr int stripH = 36, gridTop = 54;

// keep is the share of the distance to white that remains: a channel of 55 with keep 0.5 becomes
// 155, and keep 1 changes nothing.
juce::Colour lightened (juce::Colour c, float keep)
{
    auto ch = [keep] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - v) * keep); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

juce::Colour alphaTimes (juce::Colour c, double factor)
{
    return c.withAlpha ((juce::uint8) std::min (255, juce::roundToInt (c.getAlpha() * factor)));
}

bool isBlackKey (int pitch) { const int k = pitch % 12; return k == 1 || k == 3 || k == 6 || k == 8 || k == 10; }
} // namespace

juce::Colour PianoRollPicture::laneColour (int lane)
{
    switch (lane)
    {
        case 1: return juce::Colour (0xffff7a59);
        case 2: return juce::Colour (0xff5eead4);
        case 3: return juce::Colour (0xffb794f6);
        default: return SynthUI::ACCENT;
    }
}

// The copy lets the drawing run without holding the song's lock. The drum rows and row grids are
// not copied but reached through pointers in the view, so those lists must exist and stay
// unchanged until the drawing is done, also outside drum mode, since readKey reads both.
void PianoRollPicture::capture (Song& song, const Engine& engine, int clipId, const View& v)
{
    view = v;
    shown.clear();
    points.clear();
    hasClip = false;
    noteCount = 0;
    // Lane 1 shows gestures of kind 0, lane 2 those of kind 1 and so on; the velocity lane gives
    // -1, and no points are copied.
    const int kind = view.activeLane - 1;
    {
        const juce::ScopedLock sl (song.lock);
        if (const auto* c = song.findClip (clipId))
        {
            hasClip = true;
            clipStart = c->start; clipLength = c->length; offset = c->offset;
            looping = c->looping; loopStart = c->loopStart; loopLength = c->loopLength;
            noteCount = (int) c->notes.size();
            // A drum hit reaches 10 pixels left and right of its start.
            const double margin = 1.0 + 12.0 / view.pixelsPerBeat;
            // At 80 pixels per beat the margin is 1.15 beats, so a view from beat 8 that is 10
            // beats wide takes notes that overlap 6.85 to 19.15.
            const double from = view.viewStart - margin, to = view.viewStart + std::max (0, view.width - view.keyWidth) / view.pixelsPerBeat + margin;
            for (const auto& n : c->notes)
            {
                if (n.start > to || n.start + n.length < from)
                    continue;
                // The points of the copied notes share one list; a note keeps the index of its
                // first one, as an address would go stale when the list grows.
                Shown s { n.start, n.length, n.pitch, n.velocity, n.selected, n.muted, ! n.gestures.empty(), points.size(), 0 };
                if (kind >= 0)
                    for (const auto& p : n.gestures)
                        if (p.kind == kind)
                            points.push_back ({ p.time, p.value });
                s.numPoints = points.size() - s.firstPoint;
                shown.push_back (s);
            }
        }
    }
    running = engine.playing.load();
    recording = engine.recording.load();
    playPosition = engine.blockPosition.load();
}

// Gives the row's top in pixels, which may lie above the grid when scrolled. With top pitch 84 and
// rows of 13, pitch 82 is at 54 + 26 = 80; in drum mode index 5 with a scroll of 3 is at 54 + 48 =
// 102. False means that the pitch has no drum row, and y is untouched.
bool PianoRollPicture::rowTop (int pitch, float& y) const
{
    if (! view.drumMode)
    {
        y = (float) (gridTop + (view.topPitch - pitch) * view.rowHeight);
        return true;
    }
    const auto& rows = *view.drumRows;
    const auto it = std::find (rows.begin(), rows.end(), pitch);
    if (it == rows.end())
        return false;
    y = (float) (gridTop + 24 * ((int) (it - rows.begin()) - view.rowScroll));
    return true;
}

// What drawAll reads for the still parts has to be in the key, or the kept picture would go stale
// when it changes. The band and the playhead are left out, so moving them alone does not change
// the key.
void PianoRollPicture::readKey()
{
    key.begin();
    key.add (view.width).add (view.height).add (view.keyWidth).add (view.lanesHeight).add (view.gridHeight)
        .add (view.viewStart).add (view.pixelsPerBeat).add (view.grid).add (view.topPitch).add (view.rowHeight)
        .add (view.rowScroll).add (view.selectedDrumRow).add (view.activeLane).add (view.drumMode ? 1 : 0)
        .add (view.title).add (view.titleRight);
    // The length goes before the entries, so that the same numbers split differently between two
    // lists do not read as the same sequence.
    key.add (view.drumRows->size());
    for (int pitch : *view.drumRows)
        key.add (pitch);
    key.add (view.rowGrids->size());
    for (const auto& [pitch, grid] : *view.rowGrids)
        key.add (pitch).add (grid);
    key.add (hasClip ? 1 : 0).add (looping ? 1 : 0).add (clipStart).add (clipLength).add (offset).add (loopStart).add (loopLength);
    for (const auto& n : shown)
        key.add (n.start).add (n.length).add (n.pitch).add (n.velocity)
            .add ((n.selected ? 1 : 0) | (n.muted ? 2 : 0) | (n.hasPoints ? 4 : 0)).add (n.numPoints);
    for (const auto& p : points)
        key.add (p.time).add (p.value);
    key.addEditorPalette();
}

// Returns the x of the playhead, or -1 when playback is stopped, outside the clip or hidden behind
// the keys.
double PianoRollPicture::playheadX() const noexcept
{
    const double p = playPosition;
    if (! running || ! hasClip || p < 0.0 || ! (p >= clipStart && p < clipStart + clipLength))
        return -1.0;
    double q = p - clipStart + offset;
    // The position wraps within the loop. For a clip at 16 with offset 5 and a loop of 4 beats
    // from 4, song beat 20 is clip beat 9; that is 5 past the loop's start, wraps to 1 and shows
    // at 5.
    if (looping)
        q = loopStart + Clip::positiveModulo (p - clipStart + offset - loopStart, loopLength);
    const double x = xOf (q);
    return x >= view.keyWidth && view.height >= 37 ? x : -1.0;
}

void PianoRollPicture::draw (juce::Graphics& g, bool keep)
{
    // The band and the playhead are drawn over the kept picture, unless they come near the
    // keys' column, which is drawn over them.
    const float keysEnd = (float) view.keyWidth + 2.0f;
    const bool bandOverKeys = view.showBand && view.band.getX() < keysEnd;
    const double playhead = playheadX();
    if (! keep || bandOverKeys || (playhead >= 0.0 && playhead < keysEnd))
    {
        drawAll (g, true);
        return;
    }
    // The key has to be filled before changed is asked. The painter passed below leaves out the
    // band and the playhead, which would otherwise be frozen into the kept picture.
    readKey();
    still.draw (g, { 0, 0, view.width, view.height }, key.changed(), [this] (juce::Graphics& pg) { drawAll (pg, false); });
    drawBand (g);
    drawPlayhead (g);
}

void PianoRollPicture::drawBand (juce::Graphics& g)
{
    if (! view.showBand)
        return;
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0x14));
    g.fillRect (view.band);
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0x99));
    g.drawRect (view.band, 1.0f);
}

// The order of the calls is the stacking order. With moving set, the band and the playhead go in
// after the lanes but before the keys, so the key column covers them.
void PianoRollPicture::drawAll (juce::Graphics& g, bool moving)
{
    const int w = view.width, h = view.height;
    g.fillAll (SynthUI::PAGE);
    const int strip = std::min (h, stripH);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, w, strip);
    if (w > 0)
    {
        g.setColour (SynthUI::HANDLE);
        g.fillRect (0, 0, w, 1);
    }
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x1f));
    g.fillRect (0, 0, w, strip);
    g.setColour (SynthUI::ACCENT);
    g.fillRoundedRectangle (10.0f, (float) (strip / 2 - 7), 14.0f, 14.0f, 3.0f);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (Theme::font (13.5f));
    g.drawText (view.title, 30, 0, std::max (0, view.titleRight), strip, juce::Justification::centredLeft, true);

    drawGridRows (g);
    g.setColour (SynthUI::INSET);
    g.fillRect (view.keyWidth, 36, std::max (0, w - view.keyWidth), std::min (std::max (h - 36, 0), 18));
    drawGridLines (g);
    notesDrawn = 0;
    if (hasClip)
    {
        // The region is drawn before the clip rectangle is narrowed because its marker and bar sit
        // in the ruler, above the grid. The narrowing ends with this block, so the lanes below are
        // not cut.
        drawRegion (g);
        juce::Graphics::ScopedSaveState keep (g);
        g.reduceClipRegion (view.keyWidth, gridTop, std::max (0, w - view.keyWidth), view.gridHeight);
        drawNotes (g);
    }
    drawLanes (g);
    drawTabs (g);
    if (moving)
    {
        drawBand (g);
        drawPlayhead (g);
    }
    drawKeys (g);
    // The headings share their x positions with the columns in drawKeys, and a press on a row from
    // 186 on opens its grid menu in PianoRollMouse::downInKeys.
    if (view.drumMode)
    {
        g.setColour (SynthUI::INSET);
        g.fillRect (0, 36, view.keyWidth, 18);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (Theme::font (10.5f));
        g.drawText ("Pitch", 8, 36, 46, 18, juce::Justification::centredLeft, true);
        g.drawText ("Instrument", 46, 36, 140, 18, juce::Justification::centredLeft, true);
        g.drawText ("Quantize column", 186, 36, 80, 18, juce::Justification::centredLeft, true);
    }
}

void PianoRollPicture::drawGridRows (juce::Graphics& g)
{
    const int w = view.width, rp = rowPixels();
    const auto light = lightened (SynthUI::PAGE, 0.952381f);
    // The bound includes a last row that may be cut off: a height of 250 with rows of 24 draws
    // rows 0 to 10. What it paints below the grid is covered by drawLanes.
    for (int j = 0; j <= view.gridHeight / rp; ++j)
    {
        int pitch;
        if (view.drumMode)
        {
            const int idx = j + view.rowScroll;
            if (idx >= (int) view.drumRows->size())
                break;
            pitch = (*view.drumRows)[(size_t) idx];
        }
        else
            pitch = view.topPitch - j;
        if (pitch < 0 || pitch > 127)
            break;
        const int top = gridTop + j * rp;
        // Drum stripes follow the place on screen, not the row, so they stay still while the rows
        // scroll.
        g.setColour (view.drumMode ? (j % 2 == 0 ? light : SynthUI::PAGE) : (isBlackKey (pitch) ? SynthUI::PAGE : light));
        g.fillRect (view.keyWidth, top, w - view.keyWidth, rp);
        if ((view.drumMode || pitch % 12 == 0) && w > view.keyWidth)
        {
            g.setColour (SynthUI::BORDER);
            g.fillRect (view.keyWidth, top + rp - 1, w - view.keyWidth, 1);
        }
    }
}

void PianoRollPicture::drawGridLines (juce::Graphics& g)
{
    const double step = view.grid;
    const double last = view.viewStart + (view.width - view.keyWidth) / view.pixelsPerBeat;
    // The bar numbers are the song's where the clip's bars fall on the song's (a clip that does
    // not loop, moved by whole bars): the clip at bar 9 shows 9, 10, ...; else the clip's own.
    const double shift = hasClip && ! looping ? clipStart - offset : 0.0;
    // For a clip at beat 32 with offset 4 the shift is 28, so firstBar is 8; the clip's first
    // played bar, at clip beat 4, then reads 9, its bar in the song.
    const int firstBar = std::abs (shift / 4.0 - std::round (shift / 4.0)) < 1e-6 ? (int) std::round (shift / 4.0) + 1 : 1;
    g.setFont (Theme::mono (10.0f));
    for (double t = std::floor (view.viewStart / step) * step; t <= last; t += step)
    {
        const int x = (int) xOf (t);
        // t grows by repeated addition, so a bar is recognised within a small tolerance, not by
        // equality. A bar is 4 beats.
        if (std::abs (t / 4.0 - std::round (t / 4.0)) < 1e-6)
        {
            if (view.gridHeight > 0)
            {
                g.setColour (SynthUI::HANDLE);
                g.fillRect (x, gridTop, 1, view.gridHeight);
            }
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (juce::String ((int) std::round (t / 4.0) + firstBar), x + 3, 36, 30, 18, juce::Justification::centredLeft, false);
            continue;
        }
        // Bar lines are drawn at any zoom, finer ones from 6 pixels apart: a grid of 0.25 at 20
        // pixels per beat is 5 and is left out.
        if (step * view.pixelsPerBeat < 6)
            continue;
        const bool beat = std::abs (t - std::round (t)) < 1e-6;
        g.setColour (beat ? SynthUI::BORDER : SynthUI::BORDER.withAlpha ((juce::uint8) 0x73));
        g.fillRect (x, gridTop, 1, view.gridHeight);
    }
}

void PianoRollPicture::drawRegion (juce::Graphics& g)
{
    const int w = view.width, G = view.gridHeight;
    // A looping clip plays its loop, any other one its length counted from the offset; the grid
    // outside that span is darkened.
    const double s = looping ? loopStart : offset, d = looping ? loopLength : clipLength;
    const float xs = (float) xOf (s), xe = (float) xOf (s + d);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillRect ((float) view.keyWidth, (float) gridTop, std::max (0.0f, xs - view.keyWidth), (float) G);
    g.fillRect (xe, (float) gridTop, std::max (0.0f, w - xe), (float) G);
    g.setColour (looping ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    g.fillRect (xs, 48.0f, xe - xs, 6.0f);
    const float xo = (float) xOf (offset);
    if (xo >= view.keyWidth - 1 && xo <= w)
    {
        juce::Path tri;
        tri.addTriangle (xo, 37.0f, xo + 9.0f, 42.0f, xo, 47.0f);
        g.setColour (SynthUI::TEXT_HI);
        g.fillPath (tri);
        g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0x59));
        g.fillRect ((int) xo, 37, 1, G + 17);
    }
}

void PianoRollPicture::drawNotes (juce::Graphics& g)
{
    const auto selectedColour = lightened (SynthUI::ACCENT, 2.0f / 3.0f);
    const float gridBottom = (float) (gridTop + view.gridHeight), right = (float) view.width;
    for (const auto& n : shown)
    {
        // Velocity sets the strength of the colour, from 0.35 at 0 to 1 at 127, so a very quiet
        // note still shows; 64 gives about 0.68.
        const double vf = 0.35 + 0.65 * n.velocity / 127.0;
        float top;
        if (! rowTop (n.pitch, top))
            continue;
        const float x = (float) xOf (n.start);
        if (x - (view.drumMode ? 10.0f : 0.0f) >= right || top >= gridBottom)
            continue;
        if (! view.drumMode)
        {
            // One pixel is left free so that notes in a row stay apart, and 3 is the least width:
            // 0.25 beats are 19 pixels at 80 per beat, but 3 at 8.
            const juce::Rectangle<float> r (x, top + 1.0f, (float) std::max (n.length * view.pixelsPerBeat - 1.0, 3.0), (float) (view.rowHeight - 2));
            if (r.getBottom() <= gridTop || r.getRight() <= view.keyWidth)
                continue;
            g.setColour (n.muted ? SynthUI::TEXT_LO.withAlpha ((juce::uint8) (n.selected ? 0xe6 : 0x8c))
                                 : n.selected ? selectedColour : alphaTimes (SynthUI::ACCENT, vf));
            g.fillRoundedRectangle (r, 2.0f);
            if (n.hasPoints && r.getWidth() > 8)
            {
                g.setColour (SynthUI::PAGE.withAlpha ((juce::uint8) 0xb2));
                g.fillRect (r.getX() + 2.0f, r.getY() + r.getHeight() / 2 - 2.0f, 4.0f, 4.0f);
            }
            if (n.selected)
            {
                g.setColour (juce::Colours::white);
                g.drawRoundedRectangle (r, 2.0f, 1.2f);
            }
        }
        else
        {
            // A hit is a diamond centred on its start; its length is not shown.
            const juce::Rectangle<float> sq (x - 10.0f, top + 2.0f, 20.0f, 20.0f);
            if (sq.getBottom() <= gridTop || sq.getRight() <= view.keyWidth)
                continue;
            juce::Path d;
            d.startNewSubPath (sq.getCentreX(), sq.getY());
            d.lineTo (sq.getRight(), sq.getCentreY());
            d.lineTo (sq.getCentreX(), sq.getBottom());
            d.lineTo (sq.getX(), sq.getCentreY());
            d.closeSubPath();
            g.setColour (n.muted ? SynthUI::TEXT_LO.withAlpha ((juce::uint8) 0xb2)
                                 : alphaTimes (PianoRoll::drumColour (n.pitch), n.selected ? 1.0 : vf));
            g.fillPath (d);
            if (n.selected)
            {
                g.setColour (juce::Colours::white);
                g.strokePath (d, juce::PathStrokeType (1.4f));
            }
        }
        ++notesDrawn;
    }
}

void PianoRollPicture::drawLanes (juce::Graphics& g)
{
    const int w = view.width, h = view.height, kw = view.keyWidth;
    const int L = std::min (h, view.lanesHeight);
    g.setColour (SynthUI::INSET);
    g.fillRect (kw, h - L, std::max (0, w - kw), L);
    if (w > kw)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (kw, h - L, w - kw, 1);
    }
    juce::Graphics::ScopedSaveState keep (g);
    g.reduceClipRegion (kw, h - L, std::max (0, w - kw), L);
    const float right = (float) w;
    if (view.activeLane == 0)
    {
        for (const auto& n : shown)
        {
            const float x = (float) xOf (n.start);
            if (x < kw - 4 || x > right)
                continue;
            // In lanes 96 high, velocity 127 rises 82 pixels and 64 about 41, measured from 6
            // above the bottom.
            const float top = (float) (h - 6 - n.velocity * (L - 14) / 127.0);
            g.setColour (n.selected ? juce::Colours::white : n.muted ? SynthUI::TEXT_LO : SynthUI::ACCENT);
            g.drawLine (x + 1.0f, (float) (h - 4), x + 1.0f, top, 2.0f);
            g.fillEllipse (x - 2.0f, top - 3.0f, 6.0f, 6.0f);
        }
        return;
    }
    // Bend values have 14 bits, with 8192 as the centre where a line is drawn; the other two
    // gesture lanes use 0 to 127.
    const double largest = view.activeLane == 3 ? 16383.0 : 127.0;
    auto yOf = [&] (double value) { return (float) (h - 4 - value * (L - 8) / largest); };
    if (view.activeLane == 3 && w > kw)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (kw, (int) yOf (8192.0), w - kw, 1);
    }
    const auto colour = laneColour (view.activeLane);
    for (const auto& n : shown)
    {
        const float xs = (float) xOf (n.start), xe = (float) xOf (n.start + n.length);
        g.setColour (SynthUI::BORDER.withAlpha ((juce::uint8) 0x99));
        // The bar along the bottom shows the note's span even when it has no points in this lane.
        g.fillRect (xs, (float) (h - 3), std::max (xe - xs, 1.0f), 2.0f);
        if (n.numPoints == 0)
            continue;
        juce::Path curve;
        for (size_t i = 0; i < n.numPoints; ++i)
        {
            const auto& p = points[n.firstPoint + i];
            // Point times count from the start of their note, so a moved note takes its curve
            // along.
            const float x = (float) xOf (n.start + p.time), y = yOf (p.value);
            if (i == 0) curve.startNewSubPath (x, y); else curve.lineTo (x, y);
        }
        g.setColour (n.selected ? colour : colour.withAlpha ((juce::uint8) 0x8c));
        g.strokePath (curve, juce::PathStrokeType (n.selected ? 2.0f : 1.4f));
    }
}

void PianoRollPicture::drawTabs (juce::Graphics& g)
{
    static const char* names[] = { "VELOCITY", "PRESSURE", "SLIDE", "BEND" };
    const int h = view.height, kw = std::min (view.width, view.keyWidth);
    const int L = std::min (h, view.lanesHeight);
    // Each tab gets a quarter of the height less 8: lanes of 96 give 22, of which 20 are painted
    // and 2 are the gap. The order of the names is the numbering of activeLane.
    const float a = std::max (0, L - 8) * 0.25f, b = (float) (h - L + 4);
    g.setFont (Theme::font (view.drumMode ? 10.5f : 9.0f));
    for (int i = 0; i < 4; ++i)
    {
        const juce::Rectangle<float> tab (3.0f, b + i * a, (float) std::max (0, kw - 6), a - 2.0f);
        const bool active = i == view.activeLane;
        g.setColour (active ? laneColour (i).withAlpha ((juce::uint8) 0x40) : SynthUI::INSET);
        g.fillRoundedRectangle (tab, 3.0f);
        // The lit tab's name in the lane's colour.
        g.setColour (active ? laneColour (i) : SynthUI::TEXT_LO);
        g.drawFittedText (names[i], tab.toNearestInt(), juce::Justification::centred, 1, 0.7f);
    }
}

void PianoRollPicture::drawPlayhead (juce::Graphics& g)
{
    const double x = playheadX();
    if (x < 0.0)
        return;
    g.setColour (recording ? juce::Colour (0xffe5484d) : SynthUI::TEXT_HI);
    g.fillRect ((int) x, 36, 1, view.height - 36);
}

void PianoRollPicture::drawKeys (juce::Graphics& g)
{
    const int kw = std::min (view.width, view.keyWidth), G = view.gridHeight;
    juce::Graphics::ScopedSaveState keep (g);
    g.reduceClipRegion (0, gridTop, kw, G);
    if (! view.drumMode)
    {
        auto darker = [] (juce::Colour c)
        {
            auto ch = [] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (v * 0.7692308f); };
            return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
        };
        g.setFont (Theme::mono (9.5f));
        // The octave names are written in the page colour, which a light style makes as pale as
        // the white keys themselves: then a dark ink keeps them readable.
        const juce::Colour whiteKey (0xffc9cfdb);
        const auto ink = Contrast::ratio (SynthUI::PAGE, whiteKey) >= 4.5 ? SynthUI::PAGE : juce::Colour (0xff1b1e24);
        // One row more than fits is drawn and the clip region cuts it: 260 pixels in rows of 13
        // from pitch 84 end at 63.
        const int lowest = view.topPitch - G / view.rowHeight - 1;
        for (int pitch = view.topPitch; pitch >= std::max (0, lowest); --pitch)
        {
            const int top = gridTop + (view.topPitch - pitch) * view.rowHeight;
            g.setColour (isBlackKey (pitch) ? darker (SynthUI::PAGE) : whiteKey);
            g.fillRect (0, top, kw - 1, view.rowHeight - 1);
            if (pitch % 12 == 0)
            {
                g.setColour (ink);
                // Pitch 60 is written as C3 and pitch 0 as C-2.
                g.drawText ("C" + juce::String (pitch / 12 - 2), 0, top, kw - 4, view.rowHeight, juce::Justification::centredRight, false);
            }
        }
        return;
    }
    const auto& rows = *view.drumRows;
    // The rows are counted as in drawGridRows, so a row's name and its stripe line up.
    for (int j = 0; j <= G / 24; ++j)
    {
        const int idx = j + view.rowScroll;
        if (idx >= (int) rows.size())
            break;
        const int pitch = rows[(size_t) idx];
        if (pitch < 0 || pitch > 127)
            break;
        const int y = gridTop + j * 24;
        g.setColour (pitch == view.selectedDrumRow ? SynthUI::ACCENT.withAlpha ((juce::uint8) 0x59) : j % 2 ? SynthUI::INSET : SynthUI::CARD);
        g.fillRect (0, y, kw - 1, 23);
        g.setColour (PianoRoll::drumColour (pitch));
        g.fillRect (0, y, 3, 23);
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (Theme::mono (11.0f));
        g.drawText (PianoRoll::noteName (pitch), 8, y, 38, 24, juce::Justification::centredLeft, true);
        g.setColour (SynthUI::TEXT_HI);
        g.setFont (Theme::font (12.0f));
        g.drawText (PianoRoll::drumName (pitch), 46, y, 136, 24, juce::Justification::centredLeft, true);
        // A row with a grid of its own shows that one, the others the roll's grid.
        const auto it = view.rowGrids->find (pitch);
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (Theme::font (11.0f));
        g.drawText (PianoRoll::gridName (it != view.rowGrids->end() ? it->second : view.grid), 186, y, kw - 190, 24,
                    juce::Justification::centredLeft, true);
        g.setColour (SynthUI::BORDER);
        g.fillRect (42, y, 1, 24);
        g.fillRect (182, y, 1, 24);
    }
}
} // namespace Seq
