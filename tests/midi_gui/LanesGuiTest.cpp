// The arrangement in a real window: clip drags, loop markers, the double-click and the mute
// button, driven through the window's peer over a real song; and edits while another thread
// runs the song engine's blocks.
#include "ui/midi/Arrangement.h"
#include "ui/inspect/ComponentTree.h"
#include "support/BoundedWait.h"
#include "support/GuiTestSupport.h"
#include "sequencing/SeqSong.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using namespace Seq;

// A song, its engine and the arrangement in a window. The order of the members matters: the engine
// and arrangement hold on to the song, and the window, declared last, is destroyed first while the
// arrangement it shows still exists.
struct Rig
{
    Song song;
    Engine engine { song };
    Arrangement arrangement { song, engine };
    std::unique_ptr<guitest::TestWindow> window;

    Rig()
    {
        // Comes before the window is made, so that X errors raised while it opens are covered too.
        guitest::tolerateXErrors();
        // At 4 beats a bar the song is 128 beats long, the right-hand limit that the drag tests
        // run into.
        song.bars = 32;
        arrangement.setSize (1000, 300);
        window = std::make_unique<guitest::TestWindow> (arrangement, 1000, 300);
        // The message loop runs once before the view is set, so work left over from opening the
        // window cannot overwrite the scale and scroll position below.
        guitest::runFor (50);
        // At 10 pixels per beat and no scroll, x is simply the beat times 10; the pixel positions
        // in the tests rest on this.
        lanes().pixelsPerBeat = 10.0;
        lanes().viewStart = 0.0;
        lanes().clampView();
    }
    Lanes& lanes() { return arrangement.lanes; }
    // Adds the clip straight to the song, without the lanes' rules for dropping, so overlapping
    // clips stay as given. It returns the id, not a reference, because later edits can change the
    // clip list.
    int clip (double start, double length)
    {
        const juce::ScopedLock sl (song.lock);
        const int id = song.addClip (0, start, length).id;
        song.reindex();
        return id;
    }
    // The id must belong to a clip still in the song: the result of findClip is dereferenced
    // unchecked.
    Clip& get (int id) { return *song.findClip (id); }

    /** Press at `from`, move to `to` in a few steps, release; points in the lanes' coordinates. */
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {})
    {
        // Looked up on each call. If there is no peer, the ASSERT leaves only this method and the
        // calling test goes on.
        auto* peer = lanes().getPeer();
        ASSERT_NE (peer, nullptr);
        // The peer expects coordinates of the top-level component, so points in the lanes are
        // converted first.
        auto top = [this] (juce::Point<float> p) { return arrangement.getTopLevelComponent()->getLocalPoint (&lanes(), p); };
        const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        // Keys held with the mouse are read from the process-wide modifier state, as the X11
        // peer sets it from the keyboard.
        juce::ModifierKeys::currentModifiers = mods;
        // The first event has no button down, so the mouse is already over the target when the
        // press arrives.
        ComponentTree::sendMouse (*peer, top (from), mods);
        ComponentTree::sendMouse (*peer, top (from), held);
        // Four even steps, the last exactly on the target: a drag of 60 pixels goes 15, 30, 45,
        // 60. The release then adds no movement. With equal end points the whole sequence is a
        // plain click.
        for (int i = 1; i <= 4; ++i)
            ComponentTree::sendMouse (*peer, top (from + (to - from) * (float) i / 4.0f), held);
        ComponentTree::sendMouse (*peer, top (to), mods);
        // The modifier state belongs to the process, so a key left set here would leak into later
        // drags and tests.
        juce::ModifierKeys::currentModifiers = {};
        // Lets the message loop deliver whatever the drag posted before the test looks at the
        // song.
        guitest::runFor (30);
    }
};

// A height inside the lane, below the ruler (pressed at y 10) and the loop markers (y 30).
constexpr float laneY = 120.0f;
const auto cmd = juce::ModifierKeys::commandModifier;
const auto alt = juce::ModifierKeys::altModifier;
} // namespace

TEST (LanesGui, ClipDragsSnapAndTakeOneCheckpoint)
{
    // Without a display there is no window and no peer to send the mouse through, so the tests in
    // this file skip instead of failing.
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // The undo field is the number of steps expected after the whole drag: one however many mouse
    // moves it took, and none when the clip never left its place. The last start is 124 because
    // the song's 128 beats must still hold the 4-beat clip.
    struct Case { const char* what; float dx; int mods; double start, length; size_t undo; };
    // A 4-beat clip at beat 8 (x 81..119 at 10 pixels per beat), pressed in its body at x 100.
    const Case cases[] = {
        { "under the threshold", 2.0f, 0, 8, 4, 0 },
        { "1.49 bars moves 1 bar", 59.6f, 0, 12, 4, 1 },
        { "with Cmd 5.96 beats moves 6", 59.6f, cmd, 14, 4, 1 },
        { "past beat 0 stops at 0", -300.0f, 0, 0, 4, 1 },
        { "past the song's end stops there", 5000.0f, 0, 124, 4, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new rig for each case, so neither the clip's position nor the undo count carries over.
        Rig r;
        const int id = r.clip (8, 4);
        r.drag ({ 100, laneY }, { 100 + c.dx, laneY }, juce::ModifierKeys (c.mods));
        EXPECT_DOUBLE_EQ (r.get (id).start, c.start);
        EXPECT_DOUBLE_EQ (r.get (id).length, c.length);
        EXPECT_EQ (r.song.undo.size(), c.undo);
    }
}

TEST (LanesGui, TrimResizeAndAltCopy)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    {
        SCOPED_TRACE ("trimming a 1-beat clip at beat 8 by less than 2 beats");
        Rig r;
        const int id = r.clip (8, 1);
        // The press at 81.5 catches the left edge and moves it 1.35 beats. The end stays at beat 9
        // and the length becomes 4, so the start lands on 5.
        r.drag ({ 81.5f, laneY }, { 95.0f, laneY });
        EXPECT_DOUBLE_EQ (r.get (id).start, 5.0);
        EXPECT_DOUBLE_EQ (r.get (id).length, 4.0);
        // The start moved 3 beats to the left, so the offset falls by 3 and the clip's content
        // keeps its place in the song.
        EXPECT_DOUBLE_EQ (r.get (id).offset, -3.0);
    }
    {
        SCOPED_TRACE ("the same clip at beat 1 starts at 0");
        Rig r;
        const int id = r.clip (1, 1);
        // The end is at beat 2. Four beats back from it would be -2, so the start stops at 0 and
        // the clip is 2 beats long, shorter than in the case above.
        r.drag ({ 11.5f, laneY }, { 0.0f, laneY });
        EXPECT_DOUBLE_EQ (r.get (id).start, 0.0);
        EXPECT_DOUBLE_EQ (r.get (id).length, 2.0);
    }
    {
        SCOPED_TRACE ("resizing a 2.5-beat clip by a small drag snaps to 4 beats");
        Rig r;
        const int id = r.clip (8, 2.5);
        // The clip ends at x 105. Moving its right edge by 4.5 pixels is less than half a beat,
        // yet the length goes from 2.5 to a full 4.
        r.drag ({ 103.5f, laneY }, { 108.0f, laneY });
        EXPECT_DOUBLE_EQ (r.get (id).length, 4.0);
    }
    {
        SCOPED_TRACE ("Alt leaves an unselected copy; undo takes it back");
        Rig r;
        const int id = r.clip (8, 4);
        r.drag ({ 100, laneY }, { 140, laneY }, juce::ModifierKeys (alt));
        ASSERT_EQ (r.song.track.clips.size(), 2u);
        // The dragged clip keeps its id and moves on by 4 beats; the copy is the new clip, left
        // behind at beat 8.
        EXPECT_DOUBLE_EQ (r.get (id).start, 12.0);
        EXPECT_DOUBLE_EQ (r.song.track.clips[1].start, 8.0);
        EXPECT_FALSE (r.song.track.clips[1].selected);
        // A single swap restores the song, so the move and the copy share one checkpoint.
        r.song.swapWith (r.song.undo, r.song.redo);
        EXPECT_EQ (r.song.track.clips.size(), 1u);
        EXPECT_DOUBLE_EQ (r.song.track.clips[0].start, 8.0);
    }
    {
        SCOPED_TRACE ("dropping over a longer clip splits it around the moved one");
        Rig r;
        r.clip (0, 16);
        const int moved = r.clip (20, 4);
        // 160 pixels to the left is 16 beats, from 20 to 4. The moved clip then covers 4 to 8
        // inside the long one, which keeps its parts on either side.
        r.drag ({ 220, laneY }, { 60, laneY });
        EXPECT_DOUBLE_EQ (r.get (moved).start, 4.0);
        std::vector<std::pair<double, double>> spans;
        for (const auto& c : r.song.track.clips)
            spans.push_back ({ c.start, c.end() });
        // Compared in the order of the clip list, not sorted first, so the order of the pieces is
        // checked as well.
        EXPECT_EQ (spans, (std::vector<std::pair<double, double>> { { 0, 4 }, { 4, 8 }, { 8, 16 } }));
    }
}

TEST (LanesGui, LoopMarkersDoubleClickAndMute)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    r.song.loopStart = 0.0;
    r.song.loopEnd = 16.0;
    // The marker stands at x 160 and is dropped at beat 2, nearer to the loop's start than
    // allowed.
    r.drag ({ 158, 30 }, { 20, 30 });   // the R marker, far left
    EXPECT_DOUBLE_EQ (r.song.loopEnd.load(), 4.0) << "never closer than 4 beats";
    // The marker now stands at x 40, the result of the drag before, which is why the press is at
    // 38.
    r.drag ({ 38, 30 }, { 0, 30 }, juce::ModifierKeys (cmd));
    EXPECT_DOUBLE_EQ (r.song.loopEnd.load(), 1.0) << "1 beat with Cmd";
    EXPECT_TRUE (r.song.dirty);
    EXPECT_TRUE (r.song.undo.empty()) << "loop changes take no checkpoint";

    // Stays at -1 if the callback never comes, so a missing call is not mistaken for a clip's id.
    int opened = -1;
    r.arrangement.onOpenClip = [&] (int, int id) { opened = id; };
    auto* peer = r.lanes().getPeer();
    // x 135 is beat 13.5, in the bar that starts at 12; the clip made by the double-click fills
    // that bar.
    const auto p = r.arrangement.getTopLevelComponent()->getLocalPoint (&r.lanes(), juce::Point<float> (135, laneY));
    // Two clicks at one point with no message loop run between them, so they count as a
    // double-click.
    for (int i = 0; i < 2; ++i)
    {
        ComponentTree::sendMouse (*peer, p, juce::ModifierKeys::leftButtonModifier);
        ComponentTree::sendMouse (*peer, p, {});
    }
    guitest::runFor (30);
    ASSERT_EQ (r.song.track.clips.size(), 1u);
    EXPECT_DOUBLE_EQ (r.song.track.clips[0].start, 12.0);
    EXPECT_DOUBLE_EQ (r.song.track.clips[0].length, 4.0);
    EXPECT_TRUE (r.song.track.clips[0].selected);
    EXPECT_EQ (opened, r.song.track.clips[0].id);

    // The count is taken after the double-click, and dirty is cleared, so what follows can only
    // come from the mute button.
    const auto undoBefore = r.song.undo.size();
    r.song.dirty = false;
    guitest::click (r.arrangement.headers[0]->muteButton);
    EXPECT_TRUE (r.song.track.mute);
    // No block runs in this test, so the request to silence the notes is still standing when it is
    // read.
    EXPECT_TRUE (r.engine.allOff.load());
    EXPECT_TRUE (r.song.dirty);
    EXPECT_EQ (r.song.undo.size(), undoBefore) << "mute takes no undo step";
}

TEST (LanesGui, EditsNeverKeepTheEngineWaiting)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    // Twenty clips end to end, beats 0 to 80, give each edit below a fair amount of work.
    for (int i = 0; i < 20; ++i)
        r.clip (i * 4.0, 4.0);
    r.engine.playing = true;
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    // Runs blocks back to back without pausing, so they meet the edits as often as possible.
    std::thread audio ([&]
    {
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            r.engine.processBlock (midi, 64, 48000.0, nullptr);
            midi.clear();
            ++blocks;
        }
    });
    const auto cmdKey = [] (char c) { return juce::KeyPress (c, juce::ModifierKeys::commandModifier, 0); };
    // The engine is running before the edits start, and keeps running while they go on (on a busy
    // machine the thread may be given its first turn late).
    ASSERT_TRUE (testsupport::waitUntil ([&] { return blocks.load() > 0; }, 10000))
        << testsupport::timedOut ("the first block", 10000);
    // Taken once the thread is known to be running, so the wait after the loop proves that blocks
    // went on after this point, not just that one ran earlier.
    const int blocksBefore = blocks.load();
    for (int i = 0; i < 20; ++i)
    {
        // The keys are handed to the lanes directly, not through the window, so keyboard focus
        // plays no part.
        r.lanes().keyPressed (cmdKey ('a'));
        r.lanes().keyPressed (cmdKey ('d'));
        r.lanes().keyPressed (cmdKey ('j'));
        r.lanes().keyPressed (cmdKey ('e'));
        r.song.swapWith (r.song.undo, r.song.redo);
        r.lanes().repaint();
        // Gives the requested repaint time to happen while the engine is running, so painting is
        // tried against it as well as editing.
        guitest::runFor (5);
    }
    EXPECT_TRUE (testsupport::waitUntil ([&] { return blocks.load() > blocksBefore; }, 10000))
        << testsupport::timedOut ("a block after the edits began", 10000);
    // This thread ends before the next part starts, so the engine's blocks never run on two
    // threads at once.
    stop = true;
    audio.join();

    // While an edit holds the song's lock, a block still runs to its end: the engine only
    // try-locks. (A blocking engine would stay stuck here until the lock is let go.)
    std::atomic<bool> blockDone { false };
    {
        // The lock is held here and the block runs on another thread. JUCE's CriticalSection can
        // be entered again by the thread that owns it, so a block on this thread would get the
        // lock and prove nothing.
        const juce::ScopedLock held (r.song.lock);
        std::thread block ([&]
        {
            juce::MidiBuffer midi;
            r.engine.processBlock (midi, 64, 48000.0, nullptr);
            blockDone = true;
        });
        // Waits at most 1000 * 10 ms, about 10 seconds, and stops early once the block is done.
        for (int i = 0; i < 1000 && ! blockDone.load(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        EXPECT_TRUE (blockDone.load()) << "the block waited for the lock";
        if (! blockDone.load())
        {
            // A block stuck on the lock could never be joined while this thread holds it.
            // ScopedUnlock lets go for the join and takes the lock again at the end of this scope,
            // as the outer ScopedLock expects to release it.
            const juce::ScopedUnlock release (r.song.lock);
            block.join();
        }
        else
            block.join();
    }
}

TEST (LanesGui, RulerWheelAndPinch)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    // Builds an event in the lanes' own coordinates for calling the wheel and pinch handlers
    // directly, without the peer.
    auto event = [&] (float x, float y, juce::ModifierKeys mods)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods, 0, 0, 0, 0, 0,
                                 &r.lanes(), &r.lanes(), juce::Time(), { x, y }, juce::Time(), 0, false);
    };
    r.lanes().viewStart = 10;
    // At 10 pixels per beat from beat 10, x 300 is beat 40. After zooming to 20 pixels per beat
    // the view has to start at 25 to keep it there.
    double before = r.lanes().beatAt (300);
    r.lanes().mouseMagnify (event (300, 100, {}), 2.0f);
    EXPECT_DOUBLE_EQ (r.lanes().pixelsPerBeat, 20.0);
    EXPECT_NEAR (r.lanes().beatAt (300), before, 1e-9) << "a pinch keeps the beat under the fingers";

    // Starts from a small fixed height with fitting off, so both results of the Alt pinch are real
    // changes.
    r.lanes().trackHeights[0] = 40;
    r.lanes().fitTracks = false;
    r.lanes().mouseMagnify (event (300, 100, juce::ModifierKeys (alt)), 2.0f);
    EXPECT_TRUE (r.lanes().fitTracks) << "with Alt a pinch fits the lane";
    EXPECT_EQ (r.lanes().trackHeights[0], 300 - 46);

    const double start = r.lanes().viewStart;
    r.lanes().mouseWheelMove (event (300, 100, {}), juce::MouseWheelDetails { 0.0f, -0.1f, false, false, false });
    // The scroll depends on the zoom: at 20 pixels per beat a wheel step of -0.1 moves the view
    // 2.075 beats to the right.
    EXPECT_NEAR (r.lanes().viewStart, start + 830 * 0.1 / 20.0 * 0.5, 1e-6) << "a plain wheel scrolls the time line";

    // A ruler drag down zooms in around the pressed beat; a click without a drag moves the cursor.
    before = r.lanes().beatAt (400);
    r.drag ({ 400, 10 }, { 400, 60 });
    // The zoom is exponential in the distance dragged: 50 pixels multiply the scale by e^0.6,
    // about 1.82, however the way is split into steps, as the factors of the steps multiply to the
    // same total.
    EXPECT_NEAR (r.lanes().pixelsPerBeat, 20.0 * std::exp (0.012 * 50), 1e-6);
    EXPECT_NEAR (r.lanes().beatAt (400), before, 1e-6);
    r.drag ({ 400, 10 }, { 400, 10 });
    // The cursor goes to the start of the pressed bar: a press on beat 47 gives 44.
    EXPECT_DOUBLE_EQ (r.engine.position.load(), std::floor (r.lanes().beatAt (400) / 4) * 4);
}

TEST (LanesGui, PressesMoveTheCursorOnlyWhileStopped)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // A new engine stands at 0, so an expected cursor of 0 means that the press left it alone.
    struct Case { const char* what; bool playing, selectedBefore; int mods; double cursor; bool selectedAfter; };
    const Case cases[] = {
        { "a click on a clip moves the cursor to its start", false, false, 0, 8, true },
        { "not while the transport runs", true, false, 0, 0, true },
        { "Shift on a selected clip deselects it and leaves the cursor", false, true, juce::ModifierKeys::shiftModifier, 0, false },
        { "Shift on an unselected clip adds it and moves the cursor", false, false, juce::ModifierKeys::shiftModifier, 8, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig r;
        const int id = r.clip (8, 4);
        // Set directly on the clip, so a case with a selected clip needs no earlier click, which
        // would have moved the cursor already.
        r.get (id).selected = c.selectedBefore;
        r.engine.playing = c.playing;
        r.drag ({ 100, laneY }, { 100, laneY }, juce::ModifierKeys (c.mods));
        EXPECT_DOUBLE_EQ (r.engine.position.load(), c.cursor);
        EXPECT_EQ (r.get (id).selected, c.selectedAfter);
        // Selecting and moving the cursor are not edits of the song, so they leave nothing to
        // undo.
        EXPECT_TRUE (r.song.undo.empty());
    }
    Rig r;
    r.drag ({ 135, laneY }, { 135, laneY });
    EXPECT_DOUBLE_EQ (r.engine.position.load(), 12.0) << "empty lane: the start of the pressed bar";
}

TEST (LanesGui, TrackHeaderPictureShowsEveryChange)
{
    // The header keeps what it draws as a picture: after each change it shows what a new header
    // of the same track draws.
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Song song;
    Engine engine { song };
    TrackHeader header (song, engine, 0);
    // The accent is a global that one of the changes overwrites, so it is kept here to be put back
    // at the end.
    const auto accent = SynthUI::ACCENT;
    // The changes run once for each of the three scales on the same header, so each has to alter
    // something every time: the record track and the accent flip between two values and the name
    // grows.
    const guitest::Change changes[] = {
        { "as made", [] {} },
        { "the keys record into another track", [&] { engine.recordTrack = engine.recordTrack == 0 ? 1 : 0; } },
        { "renamed", [&] { song.track.name += "x"; } },
        { "lower, one line", [&] { header.setSize (170, 30); } },
        { "taller", [&] { header.setSize (170, 96); } },
        { "narrower", [&] { header.setSize (120, 96); } },
        { "another accent", [&] { SynthUI::ACCENT = SynthUI::ACCENT == accent ? juce::Colour (0xff3fa7ff) : accent; } },
    };
    // The header is not remade between scales, so a picture kept from the last scale must not show
    // up at the next.
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        // The last round left the header at 120 by 96; this puts every round back to the same
        // starting size.
        header.setSize (170, 60);
        for (const auto& c : changes)
        {
            SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (scale));
            c.apply();
            const auto kept = guitest::paint (header, scale);
            // Made after the change, so it cannot hold an older picture and serves as the
            // reference.
            TrackHeader fresh (song, engine, 0);
            fresh.setBounds (header.getBounds());
            EXPECT_EQ (guitest::differingPixels (kept, guitest::paint (fresh, scale)), 0);
        }
    }
    // After three rounds the accent stands at the other colour. The checks above do not leave the
    // test when they fail, so this line is reached and later tests see the usual accent.
    SynthUI::ACCENT = accent;
}

TEST (LanesGui, ClipsThatSoundTogetherStackAndEachRowIsReachable)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Rig r;
    // The first two sound together from beat 0 to 8 and share the lane in two rows; the third,
    // from 20 to 24, overlaps neither.
    const int whole = r.clip (0, 16), half = r.clip (0, 8), alone = r.clip (20, 4);
    // With two rows of half the height each, a quarter and three quarters of h fall in the middle
    // of a row.
    const float top = 48.0f, h = (float) (r.lanes().trackHeights[0] - 5);
    struct Case { const char* what; float x, y; int id; };
    const Case cases[] = {
        { "the upper row", 40.0f, top + h * 0.25f, whole },
        { "the lower row", 40.0f, top + h * 0.75f, half },
        { "past the shorter clip the upper row's clip only", 120.0f, top + h * 0.25f, whole },
        { "a clip alone takes the lane's whole height", 220.0f, top + h * 0.9f, alone },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        r.drag ({ c.x, c.y }, { c.x, c.y });
        const juce::ScopedLock sl (r.song.lock);
        // Every clip is checked, not just the pressed one: a plain click also has to deselect the
        // clip chosen in the case before.
        for (const auto& clip : r.song.track.clips)
            EXPECT_EQ (clip.selected, clip.id == c.id) << "clip " << clip.id;
    }
    {
        const juce::ScopedLock sl (r.song.lock);
        EXPECT_EQ (r.song.track.clips.size(), 3u) << "clicks move nothing";
    }

    // Moved by 6 beats, the long clip replaces what it lands on (the start of the clip alone),
    // but the clip it sounded with at the press keeps its whole length.
    r.drag ({ 120.0f, top + h * 0.25f }, { 180.0f, top + h * 0.25f }, cmd);
    const juce::ScopedLock sl (r.song.lock);
    // 60 pixels with Cmd are 6 beats, so the long clip now covers 6 to 22. That cuts the clip
    // alone, 20 to 24, down to 22 to 24. The shorter clip, 0 to 8, is overlapped from 6 to 8 as
    // well but is left whole.
    EXPECT_EQ (r.get (whole).start, 6.0);
    EXPECT_EQ (r.get (half).length, 8.0);
    EXPECT_EQ (r.get (alone).start, 22.0);
    EXPECT_EQ (r.get (alone).length, 2.0);
}
