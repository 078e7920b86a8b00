// The piano roll without a window: names, geometry, grid, drum rows, the tool row's edits and
// the gesture lanes' strokes.
#include "ui/midi/PianoRoll.h"
#include "sequencing/SeqGestureStroke.h"
#include <gtest/gtest.h>
#include <chrono>

namespace
{
using namespace Seq;

// A song with one clip of 16 beats and a roll bound to it. The member order matters: the engine is
// built on the song and the roll on both, and they are destroyed the other way round.
struct Rig
{
    Song song;
    Engine engine { song };
    PianoRoll roll { song, engine };
    int clipId = -1;

    Rig()
    {
        roll.setSize (1200, 700);
        // Held to the end of the constructor, over setClip too. A juce::CriticalSection can be
        // taken again by the thread that holds it.
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, 0, 16);
        // The id is kept rather than the reference, and the helpers look the clip up afresh each
        // time.
        clipId = c.id;
        song.reindex();
        roll.setClip (0, clipId);
        // The geometry below is read at the roll's first rows, not at the rows fitted to the clip.
        roll.topPitch = 84;
        // Must come after setClip, which fits topPitch and rowHeight to the clip and would
        // overwrite both values.
        roll.rowHeight = 13;
    }
    // Adds straight to the clip's list, without a checkpoint. The returned reference is good until
    // the next note is added, since the vector may then move its contents.
    Note& note (double start, double length, int pitch, bool selected = false)
    {
        auto& c = *song.findClip (clipId);
        Note n;
        n.start = start; n.length = length; n.pitch = pitch; n.selected = selected;
        n.id = song.nextNoteId++;
        c.notes.push_back (n);
        return c.notes.back();
    }
    std::vector<Note>& notes() { return song.findClip (clipId)->notes; }
    /** The y of a value in a gesture lane whose largest value is `largest`. */
    float yOf (double value, double largest)
    {
        // The lanes sit at the bottom of the roll with a margin of 4 pixels above and below. With
        // a roll of 700 and lanes of 96, value 0 is at 696 and the largest at 700 - 4 - 88 = 608.
        const int l = std::min (roll.getHeight(), roll.lanesHeight());
        return (float) (roll.getHeight() - 4 - value * (l - 8) / largest);
    }
};
} // namespace

TEST (PianoRoll, Names)
{
    struct Case { double grid; const char* name; };
    // Grid sizes are in beats of a quarter note, so three eighth triplets of 1/3 fill one beat.
    for (const auto& c : { Case { 1.0, "1/4 Note" }, Case { 0.5, "1/8 Note" }, Case { 0.25, "1/16 Note" },
                           Case { 0.125, "1/32 Note" }, Case { 1.0 / 3.0, "1/8 Triplet" }, Case { 1.0 / 6.0, "1/16 Triplet" } })
        EXPECT_EQ (PianoRoll::gridName (c.grid), c.name);
    struct Drum { int pitch; const char* name; };
    // Pitches 35 and 81 are the ends of the General MIDI drum names; 25 and 82 lie outside and
    // fall back to the note name. The octave is pitch / 12 - 2: 82 / 12 gives 6, hence A#4, and 60
    // gives C3.
    for (const auto& d : { Drum { 25, "Note C#0" }, Drum { 35, "Acoustic Bass Drum" }, Drum { 42, "Closed Hi-Hat" },
                           Drum { 81, "Open Triangle" }, Drum { 82, "Note A#4" }, Drum { 0, "Note C-2" } })
        EXPECT_EQ (PianoRoll::drumName (d.pitch), d.name);
    EXPECT_EQ (PianoRoll::noteName (60), "C3");
    EXPECT_EQ (PianoRoll::drumColour (13), juce::Colour (0xffffa24a));
}

TEST (PianoRoll, BeatAndPitchMapping)
{
    Rig r;
    r.roll.viewStart = 4;
    // 56 pixels of keys, then 80 pixels for the one beat between viewStart and 5. beatAt is the
    // inverse: 40 pixels are half a beat after 4.
    EXPECT_DOUBLE_EQ (r.roll.xOf (5), 56 + 80);
    EXPECT_DOUBLE_EQ (r.roll.beatAt (56 + 40), 4.5);
    EXPECT_EQ (r.roll.pitchAt (54), 84);
    // 51 pixels below the grid's top is the last pixel of the fourth row (51 / 13 = 3), so the
    // pitch is 84 - 3. One pixel more would be the next row.
    EXPECT_EQ (r.roll.pitchAt (54 + 13 * 3 + 12), 81);
    Note n;
    n.start = 4; n.length = 0.01; n.pitch = 83;
    // Pitch 83 is one row below the top. The note is inset by a pixel above and below, 11 of 13,
    // and its width of 0.01 * 80 = 0.8 is raised to 3 so it can still be seen and hit.
    EXPECT_EQ (r.roll.rectOf (n), juce::Rectangle<float> (56, 54 + 13 + 1, 3, 11)) << "never narrower than 3";
    EXPECT_EQ (r.roll.gridArea(), juce::Point<int> (1200 - 56, 700 - 54 - 96));

    r.roll.drumMode = true;
    // Setting drumMode by hand does not build the rows; until this call drumRows does not match
    // the mode.
    r.roll.buildRows();
    EXPECT_EQ (r.roll.drumRows.size(), 16u);
    EXPECT_EQ (r.roll.pitchAt (54), 36);
    EXPECT_EQ (r.roll.pitchAt (53), -1);
    // Sixteen rows of 24 pixels end at 54 + 384, so this is the first y below the last row, as 53
    // above is the last one over the first.
    EXPECT_EQ (r.roll.pitchAt (54 + 24 * 16), -1);
    n.pitch = 38;
    // A drum hit is a square of 20 centred on its start, whatever its length. Beat 4 is the left
    // edge, now at 262 because the drum names need wider keys; pitch 38 is the third row, 48
    // pixels down.
    EXPECT_EQ (r.roll.rectOf (n), juce::Rectangle<float> (262 - 10, 54 + 48 + 2, 20, 20));
    n.pitch = 90;
    // Pitch 90 has no row. It is treated as row 100000, 54 + 24 * 100000 + 2, which puts it far
    // below the grid, so painting and hit tests need no special case.
    EXPECT_EQ (r.roll.rectOf (n).getY(), 2400056.0f);
}

TEST (PianoRoll, SmallComponentsKeepTheirAreas)
{
    Rig r;
    // None of these heights has room for the 54 pixels on top together with the lanes. The grid's
    // height must stop at 0, and the lanes keep 48 even when the roll is smaller.
    for (auto [w, h] : { std::pair { 100, 30 }, std::pair { 0, 0 }, std::pair { 400, 120 } })
    {
        r.roll.setSize (w, h);
        EXPECT_GE (r.roll.gridHeight(), 0);
        EXPECT_GE (r.roll.lanesHeight(), 48);
        // The image needs at least one pixel each way, while the roll itself stays at 0 by 0.
        // Painting has no result to check here; it has to get through.
        juce::Image img (juce::Image::ARGB, std::max (1, w), std::max (1, h), true);
        juce::Graphics g (img);
        r.roll.paint (g);
    }
}

TEST (PianoRoll, DrumRowsFollowTheClip)
{
    Rig r;
    r.note (0, 1, 60);
    r.note (1, 1, 38);
    r.roll.drumMode = true;
    r.roll.setClip (0, r.clipId);
    // 38 is among the 16 standard rows already, so just 60 adds one, at the end.
    ASSERT_EQ (r.roll.drumRows.size(), 17u);
    EXPECT_EQ (r.roll.drumRows.back(), 60);
    // Set without a notification, so the button's own handler does not run and the rows are built
    // by hand.
    r.roll.allDrumsButton.setToggleState (true, juce::dontSendNotification);
    r.roll.buildRows();
    EXPECT_EQ (r.roll.drumRows.size(), 47u) << "35 to 81 hold 38 and 60 already";
    EXPECT_EQ (r.roll.drumRows.front(), 35);
}

TEST (PianoRoll, SetClipShowsFourOctavesAroundTheNotes)
{
    // Rows the roll shows: from topPitch down, as many as the grid's height holds.
    struct Case { const char* what; int height; std::vector<int> pitches; int wantLow, wantHigh, rowHeight; };
    // The grid is the height less 54 and 96. At 700 that is 550: four octaves are 49 rows, 550 /
    // 49 gives 11 pixels; 30 to 100 is 71 rows, which gives 7. At 300 it is 150, where the least
    // row height of 6 leaves 25 rows: 62, the middle, with 12 on each side. Near the ends of the
    // keyboard the span is shifted, not cut: 125 gives 79 to 127.
    const Case cases[] = {
        { "an empty clip shows C2 to C6", 700, {}, 48, 96, 11 },
        { "one note: two octaves each side", 700, { 60 }, 36, 84, 11 },
        { "a few notes: four octaves around their middle", 700, { 62, 65, 69 }, 41, 89, 11 },
        { "high notes stop at the top key", 700, { 125 }, 79, 127, 11 },
        { "low notes stop at the bottom key", 700, { 3 }, 0, 48, 11 },
        { "notes wider than four octaves: all of them, rows as small as they may be", 700, { 30, 100 }, 30, 100, 7 },
        { "a short roll: the middle of the notes, rows never below 6 pixels", 300, { 60, 64 }, 50, 74, 6 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig r;
        r.roll.setSize (1200, c.height);
        for (int p : c.pitches)
            r.note (0, 1, p);
        r.roll.setClip (0, r.clipId);
        EXPECT_EQ (r.roll.rowHeight, c.rowHeight);
        // Whole rows only. There may be one more than the wanted span needs, 50 for 49 at 11
        // pixels, so the two checks ask that the span is covered and not that it matches.
        const int shown = r.roll.gridHeight() / r.roll.rowHeight;
        EXPECT_GE (r.roll.topPitch, c.wantHigh);
        EXPECT_LE (r.roll.topPitch - shown + 1, c.wantLow);
    }

    // Bound before the roll has a height: the first layout fits the rows.
    Rig r;
    // With no height there is no row height to work out, so setClip has to put the fit off until
    // the roll gets a size.
    r.roll.setSize (0, 0);
    r.note (0, 1, 60);
    r.roll.setClip (0, r.clipId);
    EXPECT_TRUE (r.roll.fitPending);
    r.roll.setSize (1200, 700);
    EXPECT_FALSE (r.roll.fitPending);
    EXPECT_EQ (r.roll.rowHeight, 11);
    // The fit wants 36 to 84, which is 49 rows, and 50 fit; the spare row goes on top.
    EXPECT_EQ (r.roll.topPitch, 85);

    r.roll.setClip (0, 999);
    const juce::ScopedLock sl (r.song.lock);
    EXPECT_TRUE (r.roll.notes().empty()) << "an id no clip has shows nothing";
}

TEST (PianoRoll, QuantizeAndTightenMoveTheChosenNotes)
{
    Rig r;
    r.note (0.1, 1, 60);
    r.note (1.2, 1, 62);
    r.roll.quantizeButton.triggerClick();
    // triggerClick only posts a message, so the click has no effect until the message loop has
    // run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_DOUBLE_EQ (r.notes()[0].start, 0.0) << "no selection: every note";
    EXPECT_DOUBLE_EQ (r.notes()[1].start, 1.25);
    // Two notes moved, but the click is one undo step.
    EXPECT_EQ (r.song.undo.size(), 1u);
    r.notes()[1].start = 1.35;
    r.notes()[1].selected = true;
    r.notes()[0].start = 0.1;
    // Moves a note part of the way to its nearest grid line: from 1.35 towards 1.25 by 0.6 of the
    // distance, to 1.29.
    r.roll.tighten (0.6);
    EXPECT_DOUBLE_EQ (r.notes()[0].start, 0.1) << "only the selected note";
    EXPECT_NEAR (r.notes()[1].start, 1.35 + 0.6 * (1.25 - 1.35), 1e-12);
}

TEST (PianoRoll, ClipLoopSetsItsRegionAfresh)
{
    Rig r;
    // Shorter than one beat on purpose: the loop starts at the clip's offset, and its length is
    // raised from 0.5 to 1 beat.
    r.song.findClip (r.clipId)->length = 0.5;
    r.song.findClip (r.clipId)->offset = 2;
    r.roll.setClip (0, r.clipId);
    r.roll.loopButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    // Looked up after the click, so it shows the clip as the edit left it.
    const auto& c = *r.song.findClip (r.clipId);
    EXPECT_TRUE (c.looping);
    EXPECT_DOUBLE_EQ (c.loopStart, 2.0);
    EXPECT_DOUBLE_EQ (c.loopLength, 1.0);
    EXPECT_TRUE (r.song.dirty);
}

TEST (PianoRoll, SetGridPicksTheChooserItem)
{
    Rig r;
    struct Case { double asked; int id; double grid; };
    // Ids 1 to 4 are the straight grids from 1 down to 0.125, and sizes outside that range go to
    // its ends. 0.3 becomes 0.25 although the triplet 1/3 is nearer, so triplets are not picked
    // here.
    for (const auto& c : { Case { 3, 1, 1.0 }, Case { 0.3, 3, 0.25 }, Case { 0.5, 2, 0.5 }, Case { 0.01, 4, 0.125 } })
    {
        r.roll.setGrid (c.asked);
        // Lets queued change messages arrive before the chooser and the grid are read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        EXPECT_EQ (r.roll.gridBox.getSelectedId(), c.id);
        EXPECT_DOUBLE_EQ (r.roll.grid, c.grid);
    }
}

TEST (PianoRoll, BendStrokesFromTheLanePositions)
{
    Rig r;
    r.note (1, 2, 60);
    r.roll.gestureLanes.activeLane = 3;   // BEND
    auto at = [&] (double beat, double value) { return juce::Point<float> ((float) r.roll.xOf (beat), r.yOf (value, 16383)); };
    // The first point chooses the note: beat 1.5 lies inside 1 to 3. It also sets the low start of
    // the curve.
    r.roll.gestureLanes.drawGestureAt (at (1.5, 0));
    // The stroke doubles back on purpose. 1.5 to 2.5 rises from 0, then 2.5 to 1.2 runs over the
    // same beats at the top value and has to replace them, which is why the first point is at
    // 16383 below.
    for (double b : { 2.5, 1.2, 2.9 })
        r.roll.gestureLanes.drawGestureAt (at (b, 16383));
    r.roll.gestureLanes.drawGestureAt (at (2.0, 16383 + 500));   // above the lane: the largest value
    const auto& pts = r.notes()[0].gestures;
    ASSERT_FALSE (pts.empty());
    // Points left doubled where two segments join, or kept from an overdrawn one, would show up
    // here as equal or falling times.
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_GT (pts[i].time - pts[i - 1].time, 1e-9) << "one curve: each time once, in order";
    EXPECT_EQ (pts.front().value, 16383);
    int lowest = 16383, highest = 0;
    for (const auto& p : pts)
    {
        EXPECT_EQ (p.kind, 2);
        lowest = std::min (lowest, p.value);
        highest = std::max (highest, p.value);
    }
    EXPECT_EQ (highest, 16383);
    EXPECT_GE (lowest, 0);
    EXPECT_NE (r.notes()[0].id, 0) << "the drawn note got a fresh id";
}

TEST (GestureStroke, SegmentsReplaceAndClampAndSkipFarNotes)
{
    Song song;
    std::vector<Note> notes (2);
    notes[0].start = 1; notes[0].length = 2;
    notes[1].start = 20; notes[1].length = 1; notes[1].selected = false;
    GestureStroke s;
    s.begin();
    // A miss does not use up the stroke: without another begin(), the next call still chooses its
    // notes by its own beat.
    EXPECT_FALSE (s.drawTo (song, notes, 5.0, 10, 2)) << "outside every note, nothing is chosen";
    EXPECT_TRUE (s.drawTo (song, notes, 2.0, 0, 2));
    // Times count from the note's start, so beat 0.0 is -1 for a note at 1. It is held at earliest
    // instead, and the point drawn first, at time 1.0, stays last with value 0.
    EXPECT_TRUE (s.drawTo (song, notes, 0.0, 16383, 2));
    const auto& p = notes[0].gestures;
    EXPECT_EQ (p.front().time, GestureStroke::earliest);
    EXPECT_EQ (p.front().value, 16383);
    EXPECT_EQ (p.back().value, 0);
    EXPECT_TRUE (notes[1].gestures.empty()) << "only the notes under the first beat";
    const auto before = p.size();
    EXPECT_TRUE (s.drawTo (song, notes, 2.0, 0, 2));
    EXPECT_EQ (p.size(), before) << "going back over the span replaces it";
    // Time 0.5 lies inside the next segment, which runs from beat 2.0 back to 1.0, times 1.0 to
    // 0.0. The point must survive because its kind is 0 and the stroke draws kind 2.
    notes[0].gestures.push_back ({ 0.5, 0, 99 });
    EXPECT_TRUE (s.drawTo (song, notes, 1.0, 5, 2));
    EXPECT_EQ (std::count_if (p.begin(), p.end(), [] (const Expr& e) { return e.kind == 0; }), 1) << "other kinds are kept";
    s.begin();
    EXPECT_TRUE (s.drawTo (song, notes, 1.5, 1, 1));
    // The note ends at beat 3, so its reach ends at beat 11. This segment starts inside that and
    // is drawn to its end, time 12 - 1 = 11. The next one, 12.0 to 12.5, lies wholly past it and
    // adds nothing, though the call still returns true.
    EXPECT_TRUE (s.drawTo (song, notes, 12.0, 1, 1));
    EXPECT_TRUE (s.drawTo (song, notes, 12.5, 1, 1));
    double last = -1.0;
    for (const auto& e : p)
        if (e.kind == 1)
            last = std::max (last, e.time);
    EXPECT_NEAR (last, 11.0, 1e-9) << "a segment more than 8 beats past the note's end leaves it";
}

TEST (PianoRoll, RealFilesAtEveryZoom)
{
    for (const char* path : { "/usr/share/planetblupi/music/music001.mid", "/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid" })
    {
        SCOPED_TRACE (path);
        Song song;
        Engine engine { song };
        PianoRoll roll { song, engine };
        roll.setSize (1200, 700);
        juce::String error;
        ASSERT_TRUE (song.load (juce::File (path), &error)) << error;
        int total = 0;
        {
            // Covers the reads of the clip list as well as setClip; it is let go before painting.
            const juce::ScopedLock sl (song.lock);
            ASSERT_FALSE (song.track.clips.empty());
            roll.setClip (0, song.track.clips.front().id);
            total = (int) song.track.clips.front().notes.size();
        }
        for (bool drums : { false, true })
            for (double zoom : { 8.0, 80.0, 600.0 })
            {
                roll.drumMode = drums;
                roll.buildRows();
                roll.pixelsPerBeat = zoom;
                // Starting at beat 8 leaves earlier notes off to the left, so the count also tests
                // that edge.
                roll.viewStart = 8;
                juce::Image img (juce::Image::ARGB, 1200, 700, true);
                {
                    juce::Graphics g (img);
                    roll.paint (g);
                }
                // The notes whose rectangles reach into the grid area, counted apart.
                const juce::Rectangle<float> area ((float) roll.keyWidth(), 54.0f, 1200.0f - roll.keyWidth(), (float) roll.gridHeight());
                // Counted with rectOf over the full list, so a note that painting skips too early
                // or draws needlessly makes the two numbers differ. In drum mode notes without a
                // row lie far below the area and drop out.
                int visible = 0;
                {
                    const juce::ScopedLock sl (song.lock);
                    for (const auto& n : roll.notes())
                        if (roll.rectOf (n).intersects (area))
                            ++visible;
                }
                // paint() leaves its counts in the component's properties: the clip's notes, and
                // those it drew.
                EXPECT_EQ ((int) roll.getProperties()["notes"], total);
                EXPECT_EQ ((int) roll.getProperties()["notesDrawn"], visible) << "zoom " << zoom << (drums ? " drums" : "");
            }
    }
}
