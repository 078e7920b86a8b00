// The piano roll in a real window: note clicks, drags, drawing, drum strokes and the velocity
// and bend lanes, through the window's peer over a real song.
#include "ui/midi/PianoRoll.h"
#include "ui/inspect/ComponentTree.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
using namespace Seq;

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
        roll.setClip (0, clipId);   // top row 66: pitch 60 is the row from y 132
        roll.onChange = [this] { ++changes; };
        guitest::runFor (50);
    }
    std::vector<Note>& notes() { return song.findClip (clipId)->notes; }

    void send (juce::Point<float> p, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        ComponentTree::souris (*roll.getPeer(), roll.getTopLevelComponent()->getLocalPoint (&roll, p), mods);
    }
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
    float laneY (double value, double largest) const
    {
        return (float) (600 - 4 - value * (96 - 8) / largest);
    }
};

constexpr float noteY = 138.0f;
} // namespace

TEST (PianoRollGui, ClicksAndMovesOfNotes)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    struct Case { const char* what; float dx, dy; int mods; double start; int pitch; size_t count, undo; bool dirty; };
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
        Rig r;
        r.drag ({ 150, noteY }, { 150 + c.dx, noteY + c.dy }, juce::ModifierKeys (c.mods));
        ASSERT_EQ (r.notes().size(), c.count);
        EXPECT_NEAR (r.notes()[0].start, c.start, 1e-9);
        EXPECT_EQ (r.notes()[0].pitch, c.pitch);
        EXPECT_TRUE (r.notes()[0].selected);
        EXPECT_EQ (r.song.undo.size(), c.undo);
        EXPECT_EQ (r.song.dirty, c.dirty);
        EXPECT_EQ (r.changes, 1);
        if (c.count == 2)
        {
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
    EXPECT_EQ (r.notes()[1].pitch, 62);
    EXPECT_DOUBLE_EQ (r.notes()[1].length, 1.0);
    EXPECT_EQ (r.song.undo.size(), 1u);
    // A resize never goes below 1/64 beat.
    r.drag ({ 56 + 3.95f * 80, 112 }, { 56 + 3.95f * 80 - 400, 112 }, juce::ModifierKeys (juce::ModifierKeys::commandModifier));
    EXPECT_DOUBLE_EQ (r.notes()[1].length, 1.0 / 64.0);
}

TEST (PianoRollGui, DrumStrokesKeepToTheirRow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    guitest::click (r.roll.drumButton);
    ASSERT_TRUE (r.roll.drumMode);
    ASSERT_EQ (r.roll.keyWidth(), 262);
    // Row 2 is pitch 38 (rows 36..51 and 60). A paint stroke along it at the 1/16 grid.
    const float row = 54 + 24 * 2 + 12;
    r.drag ({ 262 + 0.0f, row }, { 262 + 80.0f * 2, row + 30 });
    int hits = 0;
    std::set<double> starts;
    for (const auto& n : r.notes())
        if (n.pitch == 38)
        {
            ++hits;
            EXPECT_TRUE (starts.insert (n.start).second) << "never two at the same start";
            EXPECT_NEAR (std::fmod (n.start, 0.25), 0.0, 1e-9);
        }
    EXPECT_GT (hits, 4);
    EXPECT_EQ (r.song.undo.size(), 1u);
    // An erase stroke over the same row takes them away again.
    r.drag ({ 262 + 0.0f, row }, { 262 + 80.0f * 2 + 10, row }, {}, 40);
    for (const auto& n : r.notes())
        EXPECT_NE (n.pitch, 38);
}

TEST (PianoRollGui, VelocityAndBendLanes)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    const float noteX = 56 + 80;
    r.drag ({ noteX + 2, 600 - 6 - 64 * (96 - 14) / 127.0f }, { noteX + 2, 600 - 6 - 64 * (96 - 14) / 127.0f });
    EXPECT_EQ (r.notes()[0].velocity, 64);
    r.song.dirty = false;
    r.drag ({ 700, 560 }, { 700, 560 });
    EXPECT_EQ (r.notes()[0].velocity, 64) << "far from every note: no change";
    EXPECT_TRUE (r.song.dirty) << "yet the song is marked changed";

    // The BEND tab, then a stroke from the bottom of the lane to its top across the note.
    guitest::click (r.roll, { 20, (int) (600 - 96 + 4 + 3 * 22 + 5) });
    ASSERT_EQ (r.roll.activeLane, 3);
    const auto undo = r.song.undo.size();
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
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { x, 300.0f }, mods, 0, 0, 0, 0, 0,
                                  &r.roll, &r.roll, juce::Time(), { x, 300.0f }, juce::Time(), 0, false);
        r.roll.mouseWheelMove (e, w);
    };
    const auto cmd = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
    wheel (56, 0.5f, cmd);
    EXPECT_DOUBLE_EQ (r.roll.pixelsPerBeat, 120.0);
    EXPECT_DOUBLE_EQ (r.roll.viewStart, 0.0) << "at the grid's left edge the view does not move";
    r.roll.viewStart = 2;
    const double before = r.roll.beatAt (500);
    wheel (500, 0.25f, cmd);
    EXPECT_NEAR (r.roll.beatAt (500), before, 1e-9);
    for (int i = 0; i < 30; ++i)
        wheel (900, -0.9f, cmd);
    EXPECT_DOUBLE_EQ (r.roll.pixelsPerBeat, 8.0);
    EXPECT_GE (r.roll.viewStart, 0.0) << "zooming out never scrolls before beat 0";
    wheel (500, 0.5f, {});
    EXPECT_EQ (r.roll.topPitch, 78) << "a plain wheel scrolls the keys";
}
