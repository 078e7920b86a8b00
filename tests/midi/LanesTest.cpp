// The arrangement lanes without a window: view limits, zoom, hit test, keys, the track header's
// two layouts, and painting into images, including damaged songs and real MIDI files.
#include "ui/midi/Arrangement.h"
#include "sequencing/SeqClipEdits.h"
#include "ui/style/Palette.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>

namespace
{
using namespace Seq;

// The engine is built from the song and the lanes from both. Members are built in the order they
// are declared, so that order has to stay.
struct Rig
{
    Song song;
    Engine engine { song };
    Lanes lanes { song, engine };

    Rig (int bars, int w, int h)
    {
        // The bars have to be set before the size: the first layout picks its zoom with the song's
        // length as a lower limit.
        song.bars = bars;
        lanes.setSize (w, h);
    }
    Clip& clip (double start, double length, bool selected = false)
    {
        // The lock covers the adding and the reindexing but is released on return, so tests that
        // write through the reference do so without it.
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, start, length);
        c.selected = selected;
        song.reindex();
        return c;
    }
    juce::Image paint()
    {
        // Each side is at least 1 pixel, so lanes with no size would still have an image to paint
        // on.
        juce::Image img (juce::Image::ARGB, std::max (1, lanes.getWidth()), std::max (1, lanes.getHeight()), true);
        juce::Graphics g (img);
        lanes.paint (g);
        return img;
    }
};

double msSince (std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - t0).count();
}
} // namespace

TEST (Lanes, ZoomLimitsAndRanges)
{
    {
        SCOPED_TRACE ("a 1-bar song in 1000 pixels: the minimum zoom passes 240 and wins");
        Rig r (1, 1000, 200);
        // The minimum zoom fits the whole song into the width less one pixel: 999 / 4 = 249.75. As
        // that is above the usual limit of 240, zooming in and zooming out both come back to it.
        EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, 999.0 / 4.0);
        r.lanes.zoomAt (500, 2.0);
        EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, 999.0 / 4.0);
        r.lanes.zoomAt (500, 0.5);
        EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, 999.0 / 4.0);
        EXPECT_DOUBLE_EQ (r.lanes.viewStart, 0.0);
    }
    {
        SCOPED_TRACE ("the first layout shows 64 beats");
        Rig r (64, 640, 200);
        EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, 10.0);
    }
    {
        SCOPED_TRACE ("showRange (8, 16) on 880 pixels of 32 bars");
        Rig r (32, 880, 200);
        r.lanes.showRange (8, 16);
        // The 8 beats take 800 of the 880 pixels, which leaves 40 on each side. At 100 pixels a
        // beat that is 0.4 beats, so the view starts at 8 - 0.4 = 7.6.
        EXPECT_NEAR (r.lanes.pixelsPerBeat, 100.0, 1e-9);
        EXPECT_NEAR (r.lanes.viewStart, 7.6, 1e-9);
    }
    {
        SCOPED_TRACE ("the zoom anchor keeps the beat under the mouse");
        Rig r (64, 800, 200);
        // The first layout gives 800 / 64 = 12.5 pixels a beat, so x 300 is beat 20 + 24 = 44. At
        // 18.75 the same pixel is only 16 beats in, and the view start has to move to 28.
        r.lanes.viewStart = 20;
        const double before = r.lanes.beatAt (300);
        r.lanes.zoomAt (300, 1.5);
        EXPECT_NEAR (r.lanes.beatAt (300), before, 1e-9);
        EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, 18.75);
    }
}

TEST (Lanes, ZoomStaysFiniteFromAZeroWidthFirstLayout)
{
    Rig r (0, 0, 0);
    // JUCE calls resized only when the size changes, and going from 0 by 0 to 0 by 0 is no change,
    // so the layout is run by hand.
    r.lanes.resized();   // a first layout at width 0
    EXPECT_TRUE (std::isfinite (r.lanes.pixelsPerBeat));
    EXPECT_GE (r.lanes.pixelsPerBeat, Lanes::minZoomFloor);
    r.lanes.setSize (800, 200);
    EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, 799.0 / 4.0) << "a song of 0 bars is shown as one bar";
    // A factor of 0 would make the zoom 0, and a range of 1e300 beats would bring it next to 0.
    // Beat positions are found by dividing by the zoom, so both have to stop at the floor.
    r.lanes.zoomAt (100, 0.0);
    r.lanes.showRange (0, 1e300);
    for (double v : { r.lanes.pixelsPerBeat, r.lanes.viewStart, r.lanes.scrollY })
        EXPECT_TRUE (std::isfinite (v));
    EXPECT_GE (r.lanes.pixelsPerBeat, Lanes::minZoomFloor);
    EXPECT_NO_THROW (r.paint());
}

TEST (Lanes, HitTestFindsStackedClipsAndGrowsTinyOnes)
{
    Rig r (16, 640, 200);   // 10 pixels per beat, lane from y 46; overlapping clips in rows 48..119, 122..195
    const int first = r.clip (0, 8).id;
    const int second = r.clip (4, 8).id;
    // At 10 pixels a beat this clip is 0.1 pixels wide. Its box is widened to 4 pixels, x 200 to
    // 204, so that it can still be grabbed.
    const int tiny = r.clip (20, 0.01).id;
    // hit.clip is a pointer that is read after hitTest returns, so the lock is held over the whole
    // loop to keep the clips in place.
    const juce::ScopedLock sl (r.song.lock);
    // An edge of 1 is the left end, 2 the right end and 0 the body. A clipId of -1 stands for no
    // clip, and a track of -1 for a point outside the lane.
    struct Case { float x, y; int track, clipId, edge; };
    const Case cases[] = {
        { 20, 100, 0, first, 0 },
        { 45, 100, 0, first, 0 },       // overlap: the earlier clip in the upper row
        { 45, 160, 0, second, 1 },      // the later one below it, at its left edge
        { 110, 160, 0, second, 0 },
        { 117, 160, 0, second, 2 },
        { 110, 100, 0, -1, 0 },         // above the lower row's clip: no clip
        { 45, 122, 0, second, 1 },      // the gap between the rows is parted at its middle
        { 80, 30, -1, -1, 0 },          // the loop band
        { 199, 100, 0, tiny, 1 },       // 2 pixels left of a 4-pixel box: its 1-pixel edge zone
        { 202.5f, 100, 0, tiny, 0 },
        { 205, 100, 0, tiny, 2 },
        { 300, 100, 0, -1, 0 },         // empty lane
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        const auto hit = r.lanes.hitTest ({ c.x, c.y });
        EXPECT_EQ (hit.track, c.track);
        EXPECT_EQ (hit.clip != nullptr ? hit.clip->id : -1, c.clipId);
        if (hit.clip != nullptr)
            EXPECT_EQ (hit.edge, c.edge);
    }
}

TEST (Lanes, ClipKeysTakeOneCheckpointEach)
{
    Rig r (16, 640, 200);
    r.clip (4, 4, true);
    r.clip (8, 4, true);
    const auto cmd = juce::ModifierKeys::commandModifier;
    EXPECT_TRUE (r.lanes.keyPressed (juce::KeyPress ('d', cmd, 0)));
    EXPECT_EQ (r.song.undo.size(), 1u);
    // The copies land on 12 to 16 and 16 to 20 and take over the selection. The join below
    // therefore merges just those two and leaves three clips.
    EXPECT_EQ (r.song.track.clips.size(), 4u);
    EXPECT_TRUE (r.song.dirty);
    EXPECT_TRUE (r.lanes.keyPressed (juce::KeyPress ('j', cmd, 0)));
    EXPECT_EQ (r.song.track.clips.size(), 3u);
    EXPECT_TRUE (r.lanes.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (r.lanes.firstSelected().clipId, -1);
    EXPECT_TRUE (r.lanes.keyPressed (juce::KeyPress ('a', cmd, 0)));
    EXPECT_EQ (r.lanes.firstSelected().clipId, r.song.track.clips[0].id);
    EXPECT_TRUE (r.lanes.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (r.song.track.clips.empty());
    EXPECT_EQ (r.song.undo.size(), 3u) << "select all and escape take no checkpoint";
    EXPECT_FALSE (r.lanes.keyPressed (juce::KeyPress ('s', cmd, 0))) << "the page's keys pass through";
    // Swapping with the undo list takes back the latest checkpoint, the one from before the
    // delete, so the three clips return.
    r.song.swapWith (r.song.undo, r.song.redo);
    EXPECT_EQ (r.song.track.clips.size(), 3u);
}

TEST (Lanes, ZoomToSelectionAndToTheWholeSong)
{
    Rig r (32, 880, 200);
    r.clip (8, 8, true);
    // With a selection, z shows its range as showRange (8, 16) does, and the lane gets all the
    // height below its top at y 46: 200 - 46 = 154. That is a fixed height, so fitting is switched
    // off.
    r.lanes.keyPressed (juce::KeyPress ('z'));
    EXPECT_NEAR (r.lanes.pixelsPerBeat, 100.0, 1e-9);
    EXPECT_FALSE (r.lanes.fitTracks);
    EXPECT_EQ (r.lanes.trackHeights[0], 154);
    r.lanes.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // With nothing selected the same key shows the whole song and lets the lane height follow the
    // window again.
    r.lanes.keyPressed (juce::KeyPress ('z'));
    EXPECT_DOUBLE_EQ (r.lanes.pixelsPerBeat, r.lanes.minPixelsPerBeat());
    EXPECT_TRUE (r.lanes.fitTracks);
}

TEST (Lanes, TinyLoopsAndNoBarsPaintAndJoinQuickly)
{
    Rig r (64, 1200, 300);
    auto& c = r.clip (0, 64, true);
    c.looping = true;
    c.loopLength = 1e-9;
    Note n;
    n.length = 1.0;
    c.notes.push_back (n);
    // Set after the layout, so the song counts as one bar while its clip still runs for 64 beats.
    r.song.bars = 0;
    auto t0 = std::chrono::steady_clock::now();
    r.paint();
    EXPECT_LT (msSince (t0), 10000.0) << "an unbounded walk takes minutes";
    EXPECT_GT (r.lanes.getNotesDrawn(), 0);
    t0 = std::chrono::steady_clock::now();
    r.lanes.keyPressed (juce::KeyPress ('j', juce::ModifierKeys::commandModifier, 0));
    EXPECT_LT (msSince (t0), 10000.0) << "an unbounded walk takes minutes";
    // The join has turned the loop into a plain clip with a note for each pass, so this paint
    // tests a long note list at the closest zoom, no longer the loop walk.
    r.lanes.zoomAt (0, 1e6);
    t0 = std::chrono::steady_clock::now();
    r.paint();
    EXPECT_LT (msSince (t0), 10000.0) << "an unbounded walk takes minutes";
}

TEST (Lanes, MiniaturesDrawEveryNoteOfRealFiles)
{
    for (const char* path : { "/usr/share/planetblupi/music/music001.mid", "/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid" })
    {
        SCOPED_TRACE (path);
        const auto file = testsupport::systemFile (path);
        ASSERT_TRUE (file.existsAsFile()) << "planetblupi-music-midi and openttd-openmsx are needed";
        // Note-ons with velocity above 0, as midicsv counts them.
        juce::ChildProcess csv;
        // The expected count comes from a separate program, so a mistake in the song's own MIDI
        // reader cannot hide by being on both sides. midicsv has to be installed.
        ASSERT_TRUE (csv.start (juce::StringArray { "midicsv", path }));
        int expected = 0;
        for (const auto& line : juce::StringArray::fromLines (csv.readAllProcessOutput()))
        {
            const auto f = juce::StringArray::fromTokens (line, ",", "");
            // A midicsv note line holds track, time, type, channel, pitch and velocity, so the
            // type is field 2 and the velocity field 5. A note-on with velocity 0 is a note-off in
            // MIDI and is not counted.
            if (f.size() >= 6 && f[2].trim() == "Note_on_c" && f[5].trim().getIntValue() > 0)
                ++expected;
        }
        ASSERT_GT (expected, 1000);
        Rig r (64, 1200, 300);
        juce::String error;
        ASSERT_TRUE (r.song.load (file, &error)) << error;
        // The range is read after loading, because the file's length replaces the 64 bars the rig
        // was built with.
        r.lanes.showRange (0, ClipEdits::songBeats (r.song));
        r.paint();
        EXPECT_EQ (r.lanes.getNotesDrawn(), expected) << "whole song in view";
        for (double zoom : { 2.0, 20.0, 240.0 })
        {
            // Writing the fields directly passes by the zoom and scroll limits, so clampView has
            // to follow before painting. With only part of the song in view, the full count is
            // just an upper bound.
            r.lanes.pixelsPerBeat = zoom;
            r.lanes.viewStart = 8;
            r.lanes.clampView();
            r.paint();
            EXPECT_GT (r.lanes.getNotesDrawn(), 0) << "zoom " << zoom;
            EXPECT_LE (r.lanes.getNotesDrawn(), expected);
        }
    }
}

TEST (Lanes, KeptPictureFollowsEveryChangeOfWhatItShows)
{
    // Lanes that painted before a change must show what fresh lanes show after it: the clips,
    // ruler and loop band are kept as a picture between paints. Painted through the editor's
    // 0.8 scale, so the picture lies off the whole device pixels.
    auto build = [] (Rig& r)
    {
        r.clip (0, 8);
        r.clip (12, 6);
        // Both clips are added before either reference is taken, so adding the second cannot leave
        // the first reference dangling.
        auto& a = r.song.track.clips[0];
        auto& b = r.song.track.clips[1];
        b.looping = true;
        b.loopLength = 2.0;
        for (int i = 0; i < 8; ++i)
        {
            Note n;
            n.start = i * 0.5;
            n.length = 0.4;
            n.pitch = 60 + i;
            a.notes.push_back (n);
            b.notes.push_back (n);
        }
        r.song.loopStart = 4.0;
        r.song.loopEnd = 12.0;
        // 24 beats keep the later changes on screen: the clip lengthened to 10, the loop end moved
        // to 16 and the cursor at 6. A change out of view would pass without testing anything.
        r.lanes.showRange (0, 24);
    };
    auto paintScaled = [] (Rig& r)
    {
        // 1200 by 300 at 0.8 is 960 by 240. The shift of 0.4 pushes the right side into one more
        // column, hence 961.
        juce::Image img (juce::Image::ARGB, 961, 241, true);
        juce::Graphics g (img);
        g.addTransform (juce::AffineTransform::scale (0.8f).translated (0.4f, 0.0f));
        r.lanes.paintEntireComponent (g, true);
        return img;
    };
    // The changes write straight to the song, engine, view or palette and tell the lanes nothing,
    // so the lanes have to notice by themselves that the kept picture is out of date.
    struct Change { const char* what; std::function<void (Rig&)> apply; };
    const Change changes[] = {
        { "a note moved", [] (Rig& r) { r.song.track.clips[0].notes[3].pitch = 72; } },
        { "a note muted", [] (Rig& r) { r.song.track.clips[1].notes[2].muted = true; } },
        { "a clip selected", [] (Rig& r) { r.song.track.clips[1].selected = true; } },
        { "a clip lengthened", [] (Rig& r) { r.song.track.clips[0].length = 10.0; } },
        { "the loop moved and switched on", [] (Rig& r) { r.song.loopEnd = 16.0; r.engine.loop = true; } },
        { "the view scrolled", [] (Rig& r) { r.lanes.viewStart = 2.0; } },
        { "the track renamed", [] (Rig& r) { r.song.track.name = "Lead"; } },
        { "the cursor moved", [] (Rig& r) { r.engine.position = 6.0; } },
        { "the style's accent", [] (Rig&) { SynthUI::ACCENT = juce::Colour (0xff40c0a0); } },
    };
    // The accent is a global that both rigs share. It is put back after each case, once both have
    // painted, so that the next case starts from the usual colour.
    const auto accent = SynthUI::ACCENT;
    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.what);
        Rig kept (8, 1200, 300), fresh (8, 1200, 300);
        build (kept);
        build (fresh);
        // This paint fills the kept picture. Without it both rigs would paint for the first time
        // after the change, and the comparison could not fail on a stale picture.
        paintScaled (kept);
        c.apply (kept);
        c.apply (fresh);
        const auto a = paintScaled (kept), b = paintScaled (fresh);
        int differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
        SynthUI::ACCENT = accent;
    }
}

TEST (TrackHeader, SecondLineFrom34Pixels)
{
    Song song;
    Engine engine { song };
    TrackHeader header (song, engine, 0);
    // Counts the accent-coloured pixels in the lower half, where the second line of text goes:
    // rows 19 to 32 at a height of 34. The tolerance of 40 per channel also lets in text pixels
    // blended a little with the background.
    auto accentBelowMiddle = [&] (int h)
    {
        header.setSize (170, h);
        juce::Image img (juce::Image::ARGB, 170, h, true);
        juce::Graphics g (img);
        header.paint (g);
        int count = 0;
        for (int y = h / 2 + 2; y < h - 1; ++y)
            for (int x = 40; x < 130; ++x)
            {
                const auto p = img.getPixelAt (x, y);
                if (std::abs (p.getRed() - SynthUI::ACCENT.getRed()) < 40 && std::abs (p.getGreen() - SynthUI::ACCENT.getGreen()) < 40
                    && std::abs (p.getBlue() - SynthUI::ACCENT.getBlue()) < 40)
                    ++count;
            }
        return count;
    };
    EXPECT_EQ (accentBelowMiddle (30), 0) << "30 pixels: one line";
    EXPECT_GT (accentBelowMiddle (34), 10) << "34 pixels: \"Your keys play it\" below the name";
    // The header belongs to track 0, so recording on track 1 has to take the line away at a height
    // that has room for it.
    engine.recordTrack = 1;
    EXPECT_EQ (accentBelowMiddle (34), 0) << "another track records";
}

TEST (Arrangement, HeaderHeightRule)
{
    Song song;
    Engine engine { song };
    Arrangement a (song, engine);
    struct Case { int lanesHeight, asked, expected; };
    // The most a header can get is the height less the 46 pixels above the lane, 154 of 200, and
    // the least is 18. At a height of 50 only 4 are left, and the minimum wins over what fits.
    const Case cases[] = { { 200, 5, 18 }, { 200, 500, 154 }, { 200, 90, 90 }, { 50, 500, 18 } };
    for (const auto& c : cases)
    {
        a.setSize (900, c.lanesHeight);
        // Switched on again for each case, since every drag has to turn it off. Otherwise the next
        // layout would fit the lane to the window and lose the height that was asked for.
        a.lanes.fitTracks = true;
        a.headers[0]->onHeightDrag (c.asked);
        EXPECT_EQ (a.lanes.trackHeights[0], c.expected);
        EXPECT_FALSE (a.lanes.fitTracks);
        EXPECT_EQ (a.headers[0]->getHeight(), c.expected);
    }
}
