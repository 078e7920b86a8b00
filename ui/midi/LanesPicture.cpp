/*
 * Copies what the lanes show out of the song, then draws from those copies alone. capture must run
 * before draw: it fills the boxes and notes, compares them and the scene with those of the capture
 * before, and raises sceneChanged on a difference. draw passes that flag to the kept picture
 * together with drawBody, which paints ruler, loop band and clips, and then lays the lasso, cursor
 * and playhead on top. All of them turn beats into pixels with the view stored at the capture.
 */
#include "ui/midi/LanesPicture.h"
#include "sequencing/SongTransport.h"
#include "sequencing/SeqClipEdits.h"
#include "ui/midi/SeqTheme.h"
#include "ui/style/Palette.h"

namespace Seq
{
namespace
{
// Must equal Lanes::laneTop, which decides where presses count as lane presses.
constexpr int laneTop = 46;
juce::Colour withAlpha (juce::Colour c, juce::uint8 a) { return c.withAlpha (a); }
} // namespace

void LanesPicture::capture (Song& song, const Engine& engine, const View& v, LaneRows& laneRows)
{
    view = v;
    // What was shown stays aside, to tell whether the kept picture still holds.
    std::swap (boxes, shownBoxes);
    std::swap (minis, shownMinis);
    boxes.clear();
    minis.clear();
    const double from = view.viewStart, to = view.viewStart + std::max (0, view.width) / view.pixelsPerBeat;
    {
        const juce::ScopedLock sl (song.lock);
        clipCount = (int) song.track.clips.size();
        trackName = song.track.name;
        bars = ClipEdits::songBars (song);
        // Rows are worked out from all clips, not just the visible ones, so a clip keeps its row
        // while the view scrolls. Hence i also counts the clips skipped below.
        const auto& rows = laneRows.of (song.track.clips);
        for (size_t i = 0; i < song.track.clips.size(); ++i)
        {
            const auto& c = song.track.clips[i];
            if (! (c.end() >= from && c.start <= to))
                continue;
            // lo starts at 127 and hi at 0, so that the first note sets both. firstNote is the
            // index in minis where this clip's notes begin; they lie there in one run.
            Box b { c.start, c.length, c.offset, c.loopStart, c.loopLength, c.looping, c.selected, 127, 0, minis.size(), c.notes.size(), rows[i], c.name };
            for (const auto& n : c.notes)
            {
                b.lo = std::min (b.lo, n.pitch);
                b.hi = std::max (b.hi, n.pitch);
                minis.push_back ({ n.start, n.length, n.pitch, n.muted });
            }
            boxes.push_back (b);
        }
    }
    // Read after the lock is released, which keeps the locked stretch down to copying the clips.
    loopStart = song.loopStart.load();
    loopEnd = song.loopEnd.load();
    cursor = engine.position.load();
    playPosition = engine.blockPosition.load();
    loopOn = engine.loop.load();
    running = engine.playing.load();
    recording = engine.recording.load();
    followHost = engine.followHost.load();
    trackSelected = engine.recordTrack == 0;
    const auto scene = sceneNow();
    // The flag is kept once raised until draw clears it. If two captures ran without a draw
    // between them, the second would find nothing new although the first change was never drawn.
    sceneChanged = sceneChanged || ! (scene == shownScene) || boxes != shownBoxes || minis != shownMinis;
    if (sceneChanged)
        shownScene = scene;
}

// Whatever drawBody reads besides the boxes and notes has to be in here, or the kept picture would
// go stale. Cursor, play position and lasso are left out on purpose of the comparison: they move
// often and are drawn over the picture.
LanesPicture::Scene LanesPicture::sceneNow() const
{
    return { view.width, view.height, view.trackHeight, bars, view.viewStart, view.pixelsPerBeat, view.scrollY,
             loopStart, loopEnd, loopOn, trackSelected, trackName,
             { SynthUI::PAGE.getARGB(), SynthUI::INSET.getARGB(), SynthUI::BORDER.getARGB(), SynthUI::HANDLE.getARGB(),
               SynthUI::ACCENT.getARGB(), SynthUI::TEXT_HI.getARGB(), SynthUI::TEXT_MID.getARGB(), SynthUI::TEXT_LO.getARGB() } };
}

void LanesPicture::draw (juce::Graphics& g)
{
    const int w = view.width, h = view.height;
    body.draw (g, { 0, 0, w, h }, sceneChanged, [this] (juce::Graphics& pg) { drawBody (pg); });
    sceneChanged = false;
    // A lasso without area is not shown, just as LanesMouse::drag selects nothing with it.
    if (view.showLasso && view.lasso.getWidth() > 0 && view.lasso.getHeight() > 0)
    {
        g.setColour (withAlpha (SynthUI::TEXT_HI, 0x14));
        g.fillRect (view.lasso);
        g.setColour (withAlpha (SynthUI::TEXT_HI, 0x99));
        g.drawRect (view.lasso, 1.0f);
    }
    drawTransport (g);
}

void LanesPicture::drawBody (juce::Graphics& g)
{
    const int w = view.width, h = view.height;
    g.fillAll (SynthUI::PAGE);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, w, std::min (h, laneTop));
    drawRulerAndBars (g);
    drawLoopBand (g);

    // Counted while the body is drawn, so the number stays as it was when the kept picture is
    // reused.
    notesDrawn = 0;
    {
        juce::Graphics::ScopedSaveState clip (g);
        // Keeps a scrolled lane from painting over the ruler and the loop band.
        g.reduceClipRegion (0, laneTop, w, std::max (0, h - laneTop));
        const int y0 = laneTop - (int) view.scrollY;
        if (y0 + view.trackHeight >= laneTop && y0 <= h)
        {
            if (trackSelected)
            {
                // The inset laid over the page, as one opaque colour.
                g.setColour (SynthUI::PAGE.overlaidWith (withAlpha (SynthUI::INSET, 0x99)));
                g.fillRect (0, y0, w, view.trackHeight);
            }
            if (w > 0)
            {
                g.setColour (SynthUI::BORDER);
                g.fillRect (0, y0 + view.trackHeight - 1, w, 1);
            }
            for (const auto& b : boxes)
                drawClip (g, b);
        }
    }
}

void LanesPicture::drawRulerAndBars (juce::Graphics& g)
{
    const int w = view.width, h = view.height;
    const double barPx = 4.0 * view.pixelsPerBeat;
    // Every bar is numbered when the numbers fit; else every 2nd, 4th, 8th ... bar, so that the
    // widest number (that of the last bar) keeps clear of the next however long the song is.
    const auto font = Theme::mono (11.0f);
    const double room = font.getStringWidthFloat (juce::String (std::max (1, bars))) + 10.0;
    int every = 1;
    // At 10 pixels per beat a bar takes 40, less than 44, so every becomes 2 if the number fits in
    // 80. The cap ends the loop at a tiny zoom before the doubling could overflow.
    while (every < (1 << 20) && every * barPx < std::max (44.0, room))
        every *= 2;
    // every is a power of two, so the mask picks its multiples: with 4 the mask is 3, and bars 0,
    // 4 and 8 get the numbers 1, 5 and 9.
    const int mask = every - 1;
    g.setFont (font);
    // Starts at the bar holding the left edge, since its beat lines may be in view: viewStart 10
    // gives bar 2, at beat 8. The last round, b == bars, draws the line that closes the song but
    // no number.
    for (int b = std::max (0, (int) (view.viewStart / 4.0)); b <= bars; ++b)
    {
        const double x = xOf (4.0 * b);
        if (x > w)
            break;
        if (h >= 21)
        {
            g.setColour (b % 4 == 0 ? SynthUI::HANDLE : SynthUI::BORDER);
            g.fillRect ((int) x, 20, 1, h - 20);
        }
        if (view.pixelsPerBeat > 14 && h >= 47)
        {
            g.setColour (withAlpha (SynthUI::BORDER, 0x80));
            for (int k = 1; k < 4; ++k)
                g.fillRect ((int) xOf (4.0 * b + k), laneTop, 1, h - laneTop);
        }
        if (b < bars && (b & mask) == 0)
        {
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (juce::String (b + 1), (int) x + 4, 0, 40, 20, juce::Justification::centredLeft, true);
        }
    }
}

void LanesPicture::drawLoopBand (juce::Graphics& g)
{
    const float l = (float) xOf (loopStart), r = (float) xOf (loopEnd);
    const auto c = loopOn ? SynthUI::ACCENT : SynthUI::TEXT_LO;
    const juce::Rectangle<float> band (l, 24.0f, r - l, 18.0f);
    g.setColour (withAlpha (c, loopOn ? 0x73 : 0x4c));
    g.fillRect (band);
    if (loopOn)
    {
        g.setColour (withAlpha (SynthUI::ACCENT, 0x12));
        g.fillRect (l, (float) laneTop, r - l, (float) (view.height - laneTop));
    }
    // The flags come after the band so that they lie on top of it.
    flag (g, l, band, "L", true, c);
    flag (g, r, band, "R", false, c);
}

void LanesPicture::flag (juce::Graphics& g, float x, juce::Rectangle<float> band, const juce::String& text, bool left, juce::Colour c)
{
    // L reaches right from its end and R left, so both tabs lie inside the loop, where
    // LanesMouse::pressLoopBand looks for them.
    const juce::Rectangle<float> tab (left ? x : x - 24.0f, band.getY() - 2.0f, 24.0f, band.getHeight() + 4.0f);
    g.setColour (c);
    g.fillRoundedRectangle (tab, 4.0f);
    g.fillRect (left ? x : x - 2.0f, tab.getY(), 2.0f, (float) view.height - tab.getY());
    g.setColour (SynthUI::PAGE);
    g.setFont (Theme::mono (15.0f));
    g.drawText (text, tab, juce::Justification::centred, true);
}

void LanesPicture::fillBody (juce::Graphics& g, juce::Rectangle<float> box)
{
    // A tall box is its rounded ends plus a plain middle: the middle, most of the area, takes the
    // rasteriser's rectangle fill instead of a path.
    constexpr float corner = 4.0f;
    // Below 16 pixels the plain middle would be too small to be worth the split.
    if (box.getHeight() < 4 * corner)
    {
        g.fillRoundedRectangle (box, corner);
        return;
    }
    for (const auto& cap : { box.withHeight (corner), box.withTop (box.getBottom() - corner) })
    {
        juce::Graphics::ScopedSaveState keep (g);
        g.reduceClipRegion (cap.getSmallestIntegerContainer());
        // The clip colours are translucent, so a pixel filled by both a cap and the middle would
        // show as a stronger stripe. A box 40 high is split into caps of 4 and a middle of 32.
        g.excludeClipRegion (box.reduced (0.0f, corner).getSmallestIntegerContainer());
        g.fillRoundedRectangle (box, corner);
    }
    g.fillRect (box.reduced (0.0f, corner));
}

void LanesPicture::drawClip (juce::Graphics& g, const Box& b)
{
    // The insets leave 2 pixels between neighbours: at 10 pixels per beat a clip from 0 to 4
    // covers 1 to 39, and the next one starts at 41. The lasso in LanesMouse::drag uses the same
    // numbers.
    const float x = (float) xOf (b.start) + 1.0f;
    const float w = (float) std::max (4.0, b.length * view.pixelsPerBeat - 2.0);
    const auto band = LaneRows::band (48.0f - (float) (int) view.scrollY, (float) (view.trackHeight - 5), b.row);
    const float top = band.getStart();
    const float h = band.getLength();
    const juce::Rectangle<float> box (x, top, w, h);
    g.setColour (withAlpha (SynthUI::ACCENT, b.selected ? 0x57 : 0x38));
    fillBody (g, box);
    if (b.selected)
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (box, 4.0f, 1.5f);
    }
    else
    {
        g.setColour (withAlpha (SynthUI::ACCENT, 0xbf));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
    }
    juce::Rectangle<float> inner (x + 2.0f, top + 3.0f, std::max (0.0f, w - 4.0f), std::max (0.0f, h - 6.0f));
    // The name strip needs room. Where it is drawn it is cut off inner, so the notes below are
    // laid out in what remains.
    if (h >= 26 && w > 30)
    {
        const float strip = std::min (inner.getHeight(), 13.0f);
        g.setColour (withAlpha (SynthUI::ACCENT, 0xd9));
        g.fillRect (x + 1.0f, top + 2.0f, std::max (0.0f, w - 2.0f), strip + 2.0f);
        g.setColour (SynthUI::PAGE);
        g.setFont (Theme::font (10.5f));
        g.drawText ((b.name.isNotEmpty() ? b.name : trackName) + (b.looping ? "  (loop)" : ""),
                    juce::Rectangle<float> (inner.getX() + 3.0f, inner.getY(), std::max (0.0f, inner.getWidth() - 3.0f), strip).toNearestInt(),
                    juce::Justification::centredLeft, true);
        inner.removeFromTop (strip);
    }
    // Loop restarts: never closer than half a pixel apart, however short the loop.
    const double halfPixel = 0.5 / view.pixelsPerBeat;
    const double from = view.viewStart, to = view.viewStart + view.width / view.pixelsPerBeat;
    if (b.looping && b.loopLength > 0.0 && b.length > 0.001)
    {
        // The step grows by whole loops, so that the marks left still fall on real restarts. A
        // loop of 2 beats at 0.1 pixels per beat has halfPixel = 5, and ceil(2.5) = 3 makes the
        // step 6, if the minimum length is not above 2.
        double step = std::max (b.loopLength, ClipEdits::minLoopLength);
        if (halfPixel > step)
            step *= std::ceil (halfPixel / step);
        // The first time at which the clip's content is back at the loop's start. With start 8,
        // offset 1, loopStart 0 and loopLength 4, the remainder of -1 is 3, so t = 11.
        double t = b.start + Clip::positiveModulo (b.loopStart - b.offset, b.loopLength);
        const double first = std::max (b.start + 0.001, from);
        // Jumps straight to the first mark in view: from t = 11 with step 4 and first = 20,
        // ceil(2.25) = 3 steps lead to 23. The 1e-9 stops a rounding error from adding a step. A
        // restart right at the clip's start is passed over, as the box's edge is there.
        if (t < first)
            t += std::ceil ((first - t) / step - 1e-9) * step;
        g.setColour (withAlpha (SynthUI::ACCENT, 0xe6));
        for (const double end = std::min (b.start + b.length, to); t < end; t += step)
            g.fillRect ((float) xOf (t), top, 1.5f, h);
    }
    // Also keeps the untouched lo and hi of an empty clip from being used.
    if (b.numNotes == 0)
        return;
    juce::Graphics::ScopedSaveState keep (g);
    g.reduceClipRegion (box.toNearestInt());
    const int lo = b.lo;
    // At least 12 rows, so a clip with one pitch does not get a single huge note. Pitches 60 to 64
    // give max(4, 11) + 1 = 12.
    const int rows = std::max (b.hi - lo, 11) + 1;
    // One pixel of each row is left as a gap: 60 pixels over 12 rows give notes 4 high, which are
    // drawn with square corners.
    const float nh = juce::jlimit (2.0f, 14.0f, inner.getHeight() / (float) rows - 1.0f);
    const float corner = nh > 5 ? 2.0f : 0.0f;
    // Carries only the timing, which is what the walk over the sounding notes below is given; the
    // notes are passed one by one.
    Clip clip;
    clip.start = b.start; clip.length = b.length; clip.offset = b.offset;
    clip.looping = b.looping; clip.loopStart = b.loopStart; clip.loopLength = b.loopLength;
    // One path per colour and clip: the rasteriser fills every note of the clip in one pass.
    playedPath.clear();
    mutedPath.clear();
    for (size_t i = b.firstNote; i < b.firstNote + b.numNotes; ++i)
    {
        const auto& n = minis[i];
        auto& path = n.muted ? mutedPath : playedPath;
        // Centres the note in its row, counted from the bottom: the lowest pitch of 12 rows has
        // its middle at 1 - 0.5 / 12, about 0.96 of the height.
        const float y = inner.getY() + (1.0f - ((float) (n.pitch - lo) + 0.5f) / (float) rows) * inner.getHeight() - nh / 2.0f;
        // A note heard before the left edge may still reach into view: a plain clip is walked
        // whole, a looping one from one loop before the edge.
        const double w0 = b.looping ? from - std::max (b.loopLength, ClipEdits::minLoopLength) : b.start;
        ClipEdits::forEachSounding (clip, n.start, n.length, w0, to, [&] (double t, double len)
        {
            const float x0 = (float) xOf (t);
            // Ends a pixel early so that notes following each other stay apart, but never gets
            // thinner than 1.5 pixels.
            const float width = std::max (1.5f, (float) xOf (t + len) - x0 - 1.0f);
            if (corner > 0.0f)
                path.addRoundedRectangle (x0, y, width, nh, corner);
            else
                path.addRectangle (x0, y, width, nh);
            ++notesDrawn;
        }, halfPixel);
    }
    // Played notes are filled first, so muted ones lie over them where they overlap.
    g.setColour (withAlpha (SynthUI::ACCENT, 0xe6));
    g.fillPath (playedPath);
    g.setColour (withAlpha (SynthUI::TEXT_LO, 0x99));
    g.fillPath (mutedPath);
}

void LanesPicture::drawTransport (juce::Graphics& g)
{
    const int h = view.height;
    const float x = (float) xOf (cursor);
    juce::Path tri;
    // The triangle's upright left side stands on the cursor's beat, and its tip meets the top of
    // the lanes.
    tri.addTriangle (x, 38.0f, x + 8.0f, 38.0f, x, 46.0f);
    g.setColour (SynthUI::TEXT_MID);
    g.fillPath (tri);
    if (h >= 47)
    {
        g.setColour (withAlpha (SynthUI::TEXT_MID, 0x59));
        g.fillRect ((int) x, laneTop, 1, h - laneTop);
    }
    if (! running)
        return;
    // The first argument can be a plain true because a stopped transport has returned above. A
    // negative result means there is no playhead to draw.
    const double p = Transport::shownPosition (true, followHost, cursor, playPosition, loopOn, loopStart, loopEnd);
    if (p < 0.0)
        return;
    g.setColour (recording ? juce::Colour (0xffe5484d) : SynthUI::TEXT_HI);
    // Runs the full height, across ruler and loop band, while the cursor's line covers the lanes
    // only.
    g.fillRect ((int) xOf (p), 0, 1, h);
}
} // namespace Seq
