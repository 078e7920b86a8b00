// The piano roll in a real window: note clicks, drags, drawing, drum strokes and the velocity
// and bend lanes, through the window's peer over a real song.
#include "ui/midi/PianoRoll.h"
#include "ui/inspect/ComponentTree.h"
#include "support/GuiTestSupport.h"
#include "sequencing/SeqSong.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
using namespace Seq;

// One clip of 16 beats with a single note of pitch 60 from beat 1 to 2. The keys take 56 pixels
// and a beat 80, so beat b is at x = 56 + 80 * b and the note covers 136 to 216. Members are built
// in order: the song before the engine, and both before the roll that refers to them.
struct Rig
{
    Song song;
    Engine engine { song };
    PianoRoll roll { song, engine };
    std::unique_ptr<guitest::TestWindow> window;
    int clipId = -1, changes = 0;

    Rig()
    {
        guitest::tolerateXErrors();
        {
            const juce::ScopedLock sl (song.lock);
            auto& c = song.addClip (0, 0, 16);
            Note n;
            n.start = 1; n.length = 1; n.pitch = 60; n.velocity = 100;
            n.id = song.nextNoteId++;
            c.notes.push_back (n);
            clipId = c.id;
            song.reindex();
        }
        roll.setSize (1000, 600);
        window = std::make_unique<guitest::TestWindow> (roll, 1000, 600);
        // setClip chooses the view itself, so the rows have to be fixed after it.
        roll.setClip (0, clipId);
        // The rows the gestures below are placed on: top row 66, pitch 60 is the row from y 132.
        roll.topPitch = 66;
        // With 13 pixels a row and the grid starting at y 54, pitch 60 lies six rows below the top
        // row: 54 + 6 * 13 = 132.
        roll.rowHeight = 13;
        // Set last, so the count holds only what the gestures cause.
        roll.onChange = [this] { ++changes; };
        guitest::runFor (50);
    }
    // Looks the clip up on each call, because undo or an added clip may move it in memory. The
    // clip must still exist: the result of findClip is not checked.
    std::vector<Note>& notes() { return song.findClip (clipId)->notes; }

    // Sends one mouse event through the window's peer, in window coordinates. The global modifiers
    // are set too, without the mouse buttons, for code that reads the keys from there instead of
    // from the event.
    void send (juce::Point<float> p, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        ComponentTree::sendMouse (*roll.getPeer(), roll.getTopLevelComponent()->getLocalPoint (&roll, p), mods);
    }
    // Moves to the start, presses, goes to the end in equal steps and releases. With the same
    // start and end it is a plain click. The global modifiers are cleared at the end, or the next
    // gesture would still seem to have the key held.
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {}, int steps = 6)
    {
        const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        send (from, mods);
        send (from, held);
        for (int i = 1; i <= steps; ++i)
            send (from + (to - from) * (float) i / (float) steps, held);
        send (to, mods);
        juce::ModifierKeys::currentModifiers = {};
        guitest::runFor (30);
    }
    // The height at which a lane draws a value. The lane is the lowest 96 of 600 pixels with a
    // margin of 4 at each edge, so 0 is at 596 and the largest value at 508.
    float laneY (double value, double largest) const
    {
        return (float) (600 - 4 - value * (96 - 8) / largest);
    }
};

// Near the middle of the row of pitch 60, which runs from y 132 to 145.
constexpr float noteY = 138.0f;
} // namespace

TEST (PianoRollGui, ClicksAndMovesOfNotes)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    struct Case { const char* what; float dx, dy; int mods; double start; int pitch; size_t count, undo; bool dirty; };
    // At 80 pixels a beat, 37 pixels are 0.4625 beats: the note goes to 1.4625 with Cmd and to 1.5
    // on the grid. 26 pixels up are two rows, so 60 becomes 62. 500 pixels left would be beat
    // -5.25, which stops at 0.
    const Case cases[] = {
        { "a click selects without changing the song", 0, 0, 0, 1.0, 60, 1, 0, false },
        { "under 3 pixels nothing moves", 2, 0, 0, 1.0, 60, 1, 0, false },
        { "a move snaps to the grid and follows the rows", 37, -26, 0, 1.5, 62, 1, 1, true },
        { "with Cmd the move is not snapped", 37, 0, juce::ModifierKeys::commandModifier, 1.4625, 60, 1, 1, true },
        { "left past beat 0 stops there; up past 127 too", -500, -2000, 0, 0.0, 127, 1, 1, true },
        { "Alt leaves a copy where the note was", 80, 0, juce::ModifierKeys::altModifier, 2.0, 60, 2, 1, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case gets a new song, so undo and change counts start from zero.
        Rig r;
        // The press at x 150 is 14 pixels into the note, well away from its right end, where a
        // drag would resize it.
        r.drag ({ 150, noteY }, { 150 + c.dx, noteY + c.dy }, juce::ModifierKeys (c.mods));
        ASSERT_EQ (r.notes().size(), c.count);
        EXPECT_NEAR (r.notes()[0].start, c.start, 1e-9);
        EXPECT_EQ (r.notes()[0].pitch, c.pitch);
        EXPECT_TRUE (r.notes()[0].selected);
        EXPECT_EQ (r.song.undo.size(), c.undo);
        EXPECT_EQ (r.song.dirty, c.dirty);
        // The notice comes once per gesture, even for a click that changed no note.
        EXPECT_EQ (r.changes, 1);
        if (c.count == 2)
        {
            // The note that was dragged stays first in the list and selected; the copy is added
            // behind it at the old place.
            EXPECT_DOUBLE_EQ (r.notes()[1].start, 1.0);
            EXPECT_FALSE (r.notes()[1].selected);
        }
    }
}

TEST (PianoRollGui, DrawThenResize)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    guitest::click (r.roll.drawButton);
    ASSERT_TRUE (r.roll.drawButton.getToggleState());
    // Beat 3.1 on the row of pitch 62: the note goes to the grid line to its left, then its end
    // follows the mouse.
    r.drag ({ 56 + 3.1f * 80, 112 }, { 56 + 3.1f * 80 + 60, 112 });
    ASSERT_EQ (r.notes().size(), 2u);
    EXPECT_DOUBLE_EQ (r.notes()[1].start, 3.0);
    // y 112 is 58 pixels below the grid's top, in the fifth row from 66: pitch 62.
    EXPECT_EQ (r.notes()[1].pitch, 62);
    EXPECT_DOUBLE_EQ (r.notes()[1].length, 1.0);
    EXPECT_EQ (r.song.undo.size(), 1u);
    // A resize never goes below 1/64 beat.
    r.drag ({ 56 + 3.95f * 80, 112 }, { 56 + 3.95f * 80 - 400, 112 }, juce::ModifierKeys (juce::ModifierKeys::commandModifier));
    // The note ends at x 376 and the press is 4 pixels before it, so it takes the end. 400 pixels
    // left are 5 beats, far more than the note's length, so only the lower limit keeps the length
    // above zero.
    EXPECT_DOUBLE_EQ (r.notes()[1].length, 1.0 / 64.0);
}

TEST (PianoRollGui, DrumStrokesKeepToTheirRow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    guitest::click (r.roll.drumButton);
    ASSERT_TRUE (r.roll.drumMode);
    // The drum view has a wider key column, so its beats start at x 262 instead of 56.
    ASSERT_EQ (r.roll.keyWidth(), 262);
    // Row 2 is pitch 38 (rows 36..51 and 60). A paint stroke along it at the 1/16 grid.
    const float row = 54 + 24 * 2 + 12;
    // Row 2 covers y 102 to 126, and this stroke ends at 144, a row lower. The hits must stay on
    // pitch 38, the row where the stroke began.
    r.drag ({ 262 + 0.0f, row }, { 262 + 80.0f * 2, row + 30 });
    int hits = 0;
    std::set<double> starts;
    for (const auto& n : r.notes())
        if (n.pitch == 38)
        {
            ++hits;
            // insert() reports false for a start already in the set. Comparing doubles exactly
            // works here because multiples of 0.25 have no rounding error.
            EXPECT_TRUE (starts.insert (n.start).second) << "never two at the same start";
            EXPECT_NEAR (std::fmod (n.start, 0.25), 0.0, 1e-9);
        }
    EXPECT_GT (hits, 4);
    EXPECT_EQ (r.song.undo.size(), 1u);
    // An erase stroke over the same row takes them away again.
    r.drag ({ 262 + 0.0f, row }, { 262 + 80.0f * 2 + 10, row }, {}, 40);
    // The erase stroke began on an existing hit, which is what makes it remove. Its 40 steps are
    // about 4 pixels apart, while a grid cell is 20 wide, so no cell is jumped over.
    for (const auto& n : r.notes())
        EXPECT_NE (n.pitch, 38);
}

TEST (PianoRollGui, VelocityAndBendLanes)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    const float noteX = 56 + 80;
    // Velocity 0 is at y 594 and 127 at 512, so 64 is at about 552.7. The x is 2 pixels right of
    // the note's start.
    r.drag ({ noteX + 2, 600 - 6 - 64 * (96 - 14) / 127.0f }, { noteX + 2, 600 - 6 - 64 * (96 - 14) / 127.0f });
    EXPECT_EQ (r.notes()[0].velocity, 64);
    // Cleared so that the next click alone decides the flag.
    r.song.dirty = false;
    r.drag ({ 700, 560 }, { 700, 560 });
    EXPECT_EQ (r.notes()[0].velocity, 64) << "far from every note: no change";
    EXPECT_TRUE (r.song.dirty) << "yet the song is marked changed";

    // The BEND tab, then a stroke from the bottom of the lane to its top across the note.
    guitest::click (r.roll, { 20, (int) (600 - 96 + 4 + 3 * 22 + 5) });
    // The lane tabs are 22 pixels high, so the click, three tabs down, falls on the fourth, index
    // 3.
    ASSERT_EQ (r.roll.gestureLanes.activeLane, 3);
    const auto undo = r.song.undo.size();
    // The stroke stays between beats 1.2 and 1.8, inside the note. It starts 2 pixels below the
    // lowest value and ends 10 above the highest, so both ends have to be limited to the bend
    // range of 0 to 16383.
    r.drag ({ 56 + 1.2f * 80, r.laneY (0, 16383) + 2 }, { 56 + 1.8f * 80, r.laneY (16383, 16383) - 10 });
    const auto& pts = r.notes()[0].gestures;
    ASSERT_FALSE (pts.empty());
    EXPECT_EQ (pts.front().value, 0);
    EXPECT_EQ (pts.back().value, 16383);
    EXPECT_EQ (r.song.undo.size(), undo + 1) << "one checkpoint per stroke";
}

TEST (PianoRollGui, WheelZoomKeepsTheBeatUnderTheMouse)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    auto wheel = [&] (float x, float dy, juce::ModifierKeys mods)
    {
        juce::MouseWheelDetails w { 0.0f, dy, false, false, false };
        // The wheel event is built by hand and given to the roll directly, because the zoom
        // depends on the mouse's x, the modifiers and the wheel step alone.
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { x, 300.0f }, mods, 0, 0, 0, 0, 0,
                                  &r.roll, &r.roll, juce::Time(), { x, 300.0f }, juce::Time(), 0, false);
        r.roll.mouseWheelMove (e, w);
    };
    const auto cmd = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
    wheel (56, 0.5f, cmd);
    // A step of 0.5 scales by 1.5: from 80 to 120 pixels a beat.
    EXPECT_DOUBLE_EQ (r.roll.pixelsPerBeat, 120.0);
    EXPECT_DOUBLE_EQ (r.roll.viewStart, 0.0) << "at the grid's left edge the view does not move";
    r.roll.viewStart = 2;
    // With the view at beat 2, x 500 is beat 2 + (500 - 56) / 120 = 5.7; after the zoom that beat
    // must still be there.
    const double before = r.roll.beatAt (500);
    wheel (500, 0.25f, cmd);
    EXPECT_NEAR (r.roll.beatAt (500), before, 1e-9);
    for (int i = 0; i < 30; ++i)
        wheel (900, -0.9f, cmd);
    // 30 large steps out reach the lower limit, 8 pixels a beat.
    EXPECT_DOUBLE_EQ (r.roll.pixelsPerBeat, 8.0);
    EXPECT_GE (r.roll.viewStart, 0.0) << "zooming out never scrolls before beat 0";
    wheel (500, 0.5f, {});
    EXPECT_EQ (r.roll.topPitch, 78) << "a plain wheel scrolls the keys";
}

TEST (PianoRollGui, KeptPictureShowsEveryChange)
{
    // The roll's still parts are kept as a picture and the band and playhead drawn over it:
    // after each change (each kept from the change before) the roll shows what drawing all of
    // it afresh, in its order, shows.
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    {
        const juce::ScopedLock sl (r.song.lock);
        for (int i = 0; i < 6; ++i)
        {
            Note n;
            n.start = 2.0 + i * 0.75; n.length = 0.5; n.pitch = 55 + i * 2; n.velocity = 40 + i * 15;
            n.id = r.song.nextNoteId++;
            // Each point is a time, a kind and a value. Kind 0 is drawn by the pressure lane,
            // index 1, and kind 2 by the bend lane, index 3.
            n.gestures = { { 0.0, 0, 30 }, { 0.25, 0, 90 }, { 0.0, 2, 8192 }, { 0.4, 2, 12000 } };
            r.notes().push_back (n);
        }
    }
    auto clip = [&]() -> Clip& { return *r.song.findClip (r.clipId); };
    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto page = SynthUI::PAGE;
    // The order counts: each entry changes what the earlier ones left. Many are toggles, so the
    // same list still changes something in the second and third pass.
    const guitest::Change changes[] = {
        { "as opened", [] {} },
        { "a note moved later", [&] { r.notes()[1].start += 0.25; } },
        { "a note longer", [&] { r.notes()[2].length += 0.5; } },
        { "a note higher", [&] { r.notes()[3].pitch += 1; } },
        { "a note quieter", [&] { r.notes()[4].velocity -= 7; } },
        { "a note selected", [&] { r.notes()[1].selected = ! r.notes()[1].selected; } },
        { "a note muted", [&] { r.notes()[2].muted = ! r.notes()[2].muted; } },
        { "a note added", [&] { Note n; n.start = 9.0; n.length = 1.0; n.pitch = 58; r.notes().push_back (n); } },
        { "the view scrolled", [&] { r.roll.viewStart += 0.5; } },
        { "zoomed in", [&] { r.roll.pixelsPerBeat *= 1.25; } },
        { "the keys scrolled", [&] { r.roll.topPitch -= 2; } },
        { "a finer grid", [&] { r.roll.grid = r.roll.grid == 0.25 ? 0.125 : 0.25; } },
        { "the clip loops", [&] { clip().looping = ! clip().looping; clip().loopStart += 0.5; } },
        { "the track renamed", [&] { r.song.track.name += "x"; } },
        { "a band in the grid", [&] { r.send ({ 400, 420 }, {}); r.send ({ 400, 420 }, held); r.send ({ 620, 470 }, held); } },
        { "the band over the keys", [&] { r.send ({ 30, 300 }, held); } },
        { "the band let go", [&] { r.send ({ 30, 300 }, {}); juce::ModifierKeys::currentModifiers = {}; } },
        { "the pressure lane", [&] { r.roll.gestureLanes.activeLane = 1; } },
        { "a pressure point", [&] { r.notes()[3].gestures.push_back ({ 0.3, 0, 127 }); } },
        { "the bend lane", [&] { r.roll.gestureLanes.activeLane = 3; } },
        { "a bend point moved", [&] { r.notes()[3].gestures[3].value -= 500; } },
        { "playing", [&] { r.engine.playing = true; r.engine.blockPosition = r.roll.viewStart + 3.0; } },
        { "the playhead at the keys", [&] { r.engine.blockPosition = r.roll.viewStart + 1.0 / r.roll.pixelsPerBeat; } },
        { "stopped", [&] { r.engine.playing = false; } },
        { "another page colour", [&] { SynthUI::PAGE = SynthUI::PAGE == page ? juce::Colour (0xff202428) : page; } },
        { "resized", [&] { r.roll.setSize (r.roll.getWidth() == 1000 ? 940 : 1000, 560); } },
        { "the drum grid", [&] { r.roll.drumMode = true; r.roll.buildRows(); } },
        { "a drum row's own grid", [&] { r.roll.rowGrids[r.roll.drumRows[1]] = 0.5; } },
        { "a drum row chosen", [&] { r.roll.selectedDrumRow = r.roll.drumRows[2]; } },
        { "the drum rows scrolled", [&] { r.roll.rowScroll = 1; } },
    };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        // The last entries leave the drum view on, where the piano changes would not be seen, so
        // each pass returns to the piano rows and the first lane. The edits to the song stay.
        r.roll.drumMode = false;
        r.roll.gestureLanes.activeLane = 0;
        r.roll.rowScroll = 0;
        r.roll.topPitch = 66;
        for (const auto& c : changes)
        {
            SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (scale));
            c.apply();
            // The kept picture is painted first, straight after the change. Painting afresh before
            // it could hide a picture that had not noticed the change.
            const auto kept = guitest::paint (r.roll, scale);
            r.roll.keepPicture = false;
            const auto fresh = guitest::paint (r.roll, scale);
            r.roll.keepPicture = true;
            EXPECT_EQ (guitest::differingPixels (kept, fresh), 0);
        }
    }
    // The colour is global and flipped once a pass, so after three passes it is the other one;
    // tests that run later need the original.
    SynthUI::PAGE = page;
}

TEST (PianoRollGui, OpensOnTheNotesTheClipPlays)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // Clip placement and note starts (content time); the view opens on the bar of the first note
    // the clip plays, with that note inside the grid.
    struct Case { const char* what; double start, length, offset; bool looping; double loopStart; std::vector<double> notes; double view; };
    // Bars are 4 beats: a first note at 33 opens the view at 32. In the trimmed clip the note at 1
    // lies before the offset of 8, so 13 decides and gives 12. With no notes the offset 6 itself
    // gives 4.
    const Case cases[] = {
        { "a whole-file import: one clip from beat 0, notes from bar 9", 0, 64, 0, false, 0, { 33, 40 }, 32 },
        { "a clip moved to bar 9 keeps its notes where it opens", 32, 16, 0, false, 0, { 1, 5 }, 0 },
        { "a trimmed clip: the notes cut off before its offset are skipped", 8, 8, 8, false, 0, { 1, 13 }, 12 },
        { "a looping clip opens on its loop", 0, 32, 0, true, 8, { 2, 9 }, 8 },
        { "no notes: the bar of the offset", 16, 8, 6, false, 0, {}, 4 },
    };
    Rig r;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        int id = -1;
        {
            const juce::ScopedLock sl (r.song.lock);
            // The clips of earlier cases stay in the song, so the id passed to setClip decides
            // which one is shown.
            auto& clip = r.song.addClip (0, c.start, c.length);
            clip.offset = c.offset;
            clip.looping = c.looping;
            clip.loopStart = c.loopStart;
            for (double s : c.notes)
            {
                Note n;
                n.start = s; n.length = 1; n.pitch = 60; n.id = r.song.nextNoteId++;
                clip.notes.push_back (n);
            }
            id = clip.id;
            r.song.reindex();
        }
        r.roll.setClip (0, id);
        EXPECT_DOUBLE_EQ (r.roll.viewStart, c.view);
        if (! c.notes.empty())
        {
            double first = 1e9;   // the earliest note at or after the view's start
            for (double s : c.notes)
                if (s >= c.view)
                    first = std::min (first, s);
            // The note has to be right of the key column and left of the roll's edge.
            EXPECT_GE (r.roll.xOf (first), r.roll.keyWidth());
            EXPECT_LT (r.roll.xOf (first), r.roll.getWidth());
        }
    }
}
