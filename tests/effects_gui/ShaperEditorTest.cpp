// The Shaper editor: the factory's refusals, the layout, the canvas (points, drag limits,
// deletion, bends, snap, zoom), the stage chain, the RPT grid, block painting, the SHAPE curves,
// the division and grid combos, the knobs of each stage, the G key, the window closing itself
// after its effect was replaced, and the screenshot pages.
#include "modulation_gui/WidgetTestSupport.h"
#include "support/TestSupport.h"
#include "effects/FxSlotChain.h"
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include "ui/effects/beatslots/BsShaperWindow.h"
#include "ui/effects/beatslots/ShaperEditorComp.h"
#include <optional>
#include <set>

using namespace BeatSlotsFx;
using qel::ShaperSettings;

namespace
{
// Plain flags, so they can be combined with a key flag and still convert to ModifierKeys where a
// gesture takes its buttons.
constexpr auto kLeft = juce::ModifierKeys::leftButtonModifier;
constexpr auto kRight = juce::ModifierKeys::rightButtonModifier;

/** A Shaper and its editor in a window; `alive` is the editor's validity test. */
struct EditorRig
{
    EditorRig()
    {
        auto c = createShaperEditor (&fx, [this] { return alive; });
        // The factory returns a base component. The cast gives the tests the editor's own members,
        // such as canvas, chain and knobs.
        editor.reset (dynamic_cast<ShaperEditorComp*> (c.release()));
        window = std::make_unique<guitest::TestWindow> (*editor, 470, 548);
    }
    // The window was built around *editor, and the editor works on fx, so they go in that order
    // and fx, a member, goes last.
    ~EditorRig()
    {
        window = nullptr;
        editor = nullptr;
    }
    const ShaperSettings& s() const { return fx.edit()->settings(); }
    // This edit reaches the record without passing through the editor's controls, so the editor is
    // synchronised afterwards. Without that, its controls and canvas could still show the state
    // before the edit.
    void set (const std::function<void (ShaperSettings&)>& f)
    {
        fx.edit()->edit (f);
        editor->syncEtage();
    }
    Canevas& canvas() { return editor->canvas; }
    /** VOL's one-bar curve as three points with the two bends given. */
    void threePoints (float y0, float y1, float y2, float bend0, float bend1)
    {
        set ([=] (ShaperSettings& s)
        {
            // Index 4 is the one-bar division, the one stage 0 starts on. Each braced assignment
            // replaces a whole point, its handles included, so the bends can only be set after all
            // three points are in place.
            auto* p = s.stages[0].curves[4];
            p[0] = { 0.0f, y0 }; p[1] = { 0.5f, y1 }; p[2] = { 1.0f, y2 };
            s.stages[0].pointCount[4] = 3;
            setBend (p, 0, bend0);
            setBend (p, 1, bend1);
        });
    }
    // Follows the stage's current division, so the pointer has to be fetched again after a
    // division change. Until then an old one still points at the previous division's curve.
    const qel::ShaperPt* curve (int stage = 0) const { return s().stages[stage].curves[s().stageDivision[stage]]; }
    int count (int stage = 0) const { return s().stages[stage].pointCount[s().stageDivision[stage]]; }
    /** Canvas pixels of a curve point (no zoom). */
    juce::Point<float> at (float x, float y) { return canvas().shown (x, y); }

    /** A press (with buttons and keys), an optional drag and a release, through the window's peer. */
    void gesture (juce::Component& c, juce::Point<float> from, std::optional<juce::Point<float>> to = {},
                  juce::ModifierKeys mods = kLeft)
    {
        // The keys also go into JUCE's global modifier state, for code that reads them there and
        // not from the event. They are cleared after the release so that none carries over into
        // the next gesture.
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        // The mouse first moves to the place with no button down, so the press that follows is a
        // fresh one at that position.
        widgettest::souris (c, from, mods.withoutMouseButtons());
        widgettest::souris (c, from, mods);
        if (to) widgettest::souris (c, *to, mods);
        // The release keeps the keys but drops the buttons, and happens where the drag ended or,
        // without a drag, where the press was.
        widgettest::souris (c, to ? *to : from, mods.withoutMouseButtons());
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        guitest::runFor (420);   // past the double-click time, so the next press stands alone
    }
    void doubleClick (juce::Component& c, juce::Point<float> p)
    {
        // No waiting between the two clicks, so they fall within the double-click time. The wait
        // after the loop keeps the next press from being counted as a third click.
        for (int i = 0; i < 2; ++i)
        {
            widgettest::souris (c, p, {});
            widgettest::souris (c, p, kLeft);
            widgettest::souris (c, p, {});
        }
        guitest::runFor (420);
    }

    // Declared before the editor, which was made from &fx and whose validity test reads alive, so
    // both outlive it.
    BeatSlotsFx::ShaperFx fx;
    bool alive = true;
    std::unique_ptr<ShaperEditorComp> editor;
    std::unique_ptr<guitest::TestWindow> window;
};

// Builds an event by hand for handlers that are called directly, such as the wheel and pinch ones.
// The position is in the component's own coordinates, and the press position equals it, so the
// event counts as one click without a drag.
juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &c, &c, now, p, now, 1, false);
}

// Only the two distances matter here. The three flags say that the wheel is not reversed, not
// smooth and not inertial.
juce::MouseWheelDetails wheel (float dx, float dy) { return { dx, dy, false, false, false }; }

struct ShaperEditorTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};
} // namespace

// No effect and an effect of another kind both give a null editor. An empty validity test is
// accepted for a real Shaper, and the editor has its full size before any window holds it.
TEST_F (ShaperEditorTest, OnlyAShaperGetsAnEditor)
{
    EXPECT_TRUE (createShaperEditor (nullptr, {}) == nullptr);
    auto delay = make (Delay);
    EXPECT_TRUE (createShaperEditor (delay.get(), {}) == nullptr);
    ShaperFx fx;
    auto editor = createShaperEditor (&fx, {});
    ASSERT_TRUE (editor != nullptr);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 470, 548));
}

TEST_F (ShaperEditorTest, LayoutAtTheDefaultSize)
{
    EditorRig rig;
    auto& e = *rig.editor;
    struct Case { juce::Component* c; juce::Rectangle<int> r; };
    // The twelve knobs stand 38 apart from x = 6, so the last one is at 6 + 11 * 38 = 424. Each
    // caption is 12 high and its knob follows directly, at 254 + 12 = 266.
    const Case cases[] = {
        { &e.division, { 76, 4, 84, 20 } }, { &e.grid, { 164, 4, 84, 20 } }, { &e.shapeButton, { 252, 4, 56, 20 } },
        { &e.snapButton, { 312, 4, 46, 20 } }, { &e.ghostButton, { 362, 4, 52, 20 } },
        { &e.noteButton, { 6, 28, 52, 18 } }, { &e.blocksButton, { 62, 28, 60, 18 } }, { &e.bandButton, { 126, 28, 52, 18 } },
        { &e.chain, { 6, 52, 458, 22 } }, { &e.canvas, { 6, 80, 458, 168 } },
        { &e.knobs[0]->caption, { 6, 254, 38, 12 } }, { &e.knobs[0]->knob, { 6, 266, 38, 54 } },
        { &e.knobs[11]->knob, { 424, 266, 38, 54 } }, { &e.thumbnails, { 6, 324, 458, 206 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.r) << c.c->getName();
    EXPECT_TRUE (e.ghostButton.getToggleState());
    // Id 2 is a fixed grid of four columns. Id 1 is the one that follows the division, and later
    // tests select it.
    EXPECT_EQ (e.grid.getSelectedId(), 2);
    EXPECT_EQ (rig.canvas().gridCols, 4);
}

TEST_F (ShaperEditorTest, PointsAreInsertedBetweenNeighboursAndDraggedAtOnce)
{
    EditorRig rig;
    auto& cv = rig.canvas();
    rig.gesture (cv, rig.at (0.5f, 0.5f));
    // The starting curve has two points, so one press on an empty place makes three. Ending the
    // test here on a wrong count keeps the index reads below meaningful.
    ASSERT_EQ (rig.count(), 3);
    EXPECT_NEAR (rig.curve()[1].x, 0.5f, 0.003f);
    EXPECT_NEAR (rig.curve()[1].y, 0.5f, 0.01f);
    // Splitting a segment leaves both halves straight.
    EXPECT_NEAR (bendOf (rig.curve(), 0), 0.0f, 1e-6f);
    EXPECT_NEAR (bendOf (rig.curve(), 1), 0.0f, 1e-6f);

    // At the very left edge: x is kept inside, the point lands after the first one, and the same
    // press drags it.
    rig.gesture (cv, rig.at (0.0f, 0.3f), rig.at (0.2f, 0.8f));
    // The new point takes index 1, after the fixed first point, and the one inserted before it
    // moves up to index 2.
    ASSERT_EQ (rig.count(), 4);
    EXPECT_NEAR (rig.curve()[1].x, 0.2f, 0.003f);
    EXPECT_NEAR (rig.curve()[1].y, 0.8f, 0.01f);
    EXPECT_NEAR (rig.curve()[2].x, 0.5f, 0.003f);

    // Full or nearly empty curves take no point.
    for (int n : { 16, 1 })
    {
        rig.set ([n] (ShaperSettings& s)
        {
            // Sixteen points spread evenly over 0 to 1 at a height of 0.2. The press at (0.53,
            // 0.9) is near point 8 across (8 / 15 = 0.533) but far above it, so it cannot pass for
            // a drag of that point. With n = 1 there is no segment to insert into.
            for (int k = 0; k < n; ++k)
                s.stages[0].curves[4][k] = qel::ShaperPt { (float) k / 15.0f, 0.2f, 0, 0, 0, 0 };
            s.stages[0].pointCount[4] = n;
        });
        rig.gesture (cv, rig.at (0.53f, 0.9f));
        EXPECT_EQ (rig.count(), n);
    }
}

TEST_F (ShaperEditorTest, DraggedPointsStopShortOfNeighboursAndKeepTheirBends)
{
    EditorRig rig;
    auto& cv = rig.canvas();
    rig.threePoints (1.0f, 0.5f, 1.0f, 0.3f, -0.2f);
    rig.gesture (cv, rig.at (0.5f, 0.5f), rig.at (1.0f, 0.25f));
    // The drag aims at x = 1.0, where the next point stands, and stops 0.01 short of it, so the
    // points stay in order and no two meet.
    EXPECT_NEAR (rig.curve()[1].x, 0.99f, 1e-5f);
    EXPECT_NEAR (rig.curve()[1].y, 0.25f, 0.01f);
    // Both neighbouring segments changed their length and slope, yet the bends read the same as
    // before the drag.
    EXPECT_NEAR (bendOf (rig.curve(), 0), 0.3f, 1e-5f);
    EXPECT_NEAR (bendOf (rig.curve(), 1), -0.2f, 1e-5f);

    // The end points keep their x.
    rig.gesture (cv, rig.at (0.0f, 1.0f), rig.at (0.3f, 0.6f));
    EXPECT_EQ (rig.curve()[0].x, 0.0f);
    EXPECT_NEAR (rig.curve()[0].y, 0.6f, 0.01f);

    // Snap with the grid following a one-bar division: quarters across, the row count up.
    rig.editor->grid.setSelectedId (1, juce::sendNotificationSync);
    guitest::click (rig.editor->snapButton);
    ASSERT_TRUE (cv.snap);
    EXPECT_EQ (cv.gridX(), 4);
    // Starts where the first drag left the point. Both coordinates snap: x = 0.3 goes to the
    // nearest quarter, 0.25, and y = 0.4 to the grid row at 0.5.
    rig.gesture (cv, rig.at (0.99f, 0.25f), rig.at (0.3f, 0.4f));
    EXPECT_FLOAT_EQ (rig.curve()[1].x, 0.25f);
    EXPECT_FLOAT_EQ (rig.curve()[1].y, 0.5f);
}

TEST_F (ShaperEditorTest, DoubleClicksDeleteInnerPointsOrResetTheZoom)
{
    EditorRig rig;
    auto& cv = rig.canvas();
    rig.threePoints (0.0f, 0.5f, 0.0f, 0.2f, 0.0f);
    // The point sits on the canvas corner, so the click is moved one pixel inwards: still close
    // enough to hit the point, but inside the component.
    rig.doubleClick (cv, rig.at (0.0f, 0.0f) + juce::Point<float> (1.0f, -1.0f));
    EXPECT_EQ (rig.count(), 3) << "the first point stays";
    rig.doubleClick (cv, rig.at (0.5f, 0.5f));
    ASSERT_EQ (rig.count(), 2);
    // Segment 0 had a bend of 0.2. Deleting the point between the two segments joins them into one
    // and does not hand that bend on.
    EXPECT_NEAR (bendOf (rig.curve(), 0), 0.0f, 1e-6f) << "the joined segment is straight";
    rig.doubleClick (cv, rig.at (1.0f, 0.0f) + juce::Point<float> (-1.0f, -1.0f));
    EXPECT_EQ (rig.count(), 2) << "a two-point curve keeps both";

    // On empty canvas: the zoom goes back to 1, and no point is left behind.
    cv.zoomX = 4.0f; cv.scrollX = 0.5f; cv.zoomY = 2.0f; cv.scrollY = 0.25f;
    rig.doubleClick (cv, { 200.0f, 30.0f });
    EXPECT_EQ (cv.zoomX, 1.0f);
    EXPECT_EQ (cv.zoomY, 1.0f);
    EXPECT_EQ (cv.scrollX, 0.0f);
    EXPECT_EQ (cv.scrollY, 0.0f);
    // A single press on empty canvas inserts a point, as an earlier test shows, so a count of 2
    // means that the first click of the pair left nothing behind.
    EXPECT_EQ (rig.count(), 2);
}

TEST_F (ShaperEditorTest, CtrlDragBendsTheSegmentUnderTheMouse)
{
    EditorRig rig;
    auto& cv = rig.canvas();
    rig.threePoints (0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    // JUCE's command modifier is Ctrl on Linux and Windows and Cmd on macOS.
    const auto ctrl = juce::ModifierKeys (kLeft | juce::ModifierKeys::commandModifier);
    // The mouse's height moves the bend by the curve's own height (the canvas less its insets).
    const float H = (float) cv.getHeight();
    // x = 0.75 lies in the second segment, between the points at 0.5 and 1. Moving from 0.4 up to
    // 0.6 adds 0.2 to that segment's bend and leaves the first one alone.
    rig.gesture (cv, rig.at (0.75f, 0.4f), rig.at (0.75f, 0.6f), ctrl);
    EXPECT_NEAR (bendOf (rig.curve(), 1), 0.2f, 1e-4f);
    EXPECT_NEAR (bendOf (rig.curve(), 0), 0.0f, 1e-6f);
    EXPECT_EQ (rig.count(), 3) << "a bend adds no point";
    // The drag ends a full canvas height below the canvas, about 1.5 heights under its start. The
    // bend would be near -1.5 and is held at -0.5.
    rig.gesture (cv, rig.at (0.2f, 0.5f), juce::Point<float> (rig.at (0.2f, 0.5f).x, 2.0f * H), ctrl);
    EXPECT_NEAR (bendOf (rig.curve(), 0), -0.5f, 1e-4f) << "bends stop at half the height";
}

TEST_F (ShaperEditorTest, WheelAndPinchZoomAroundTheMouseOnlyOnCurves)
{
    EditorRig rig;
    auto& cv = rig.canvas();
    const juce::Point<float> mouse = cv.shown (0.5f, 0.75f);

    // The time at a place on the canvas is place / zoomX + scrollX. At zoom 1.25 the scroll must
    // become 0.1 to keep 0.5 under the mouse: 0.5 / 1.25 + 0.1 = 0.5. Shift selects the time axis,
    // and the plain wheel zooms the value axis.
    cv.mouseWheelMove (eventAt (cv, mouse, juce::ModifierKeys::shiftModifier), wheel (0.0f, 1.0f));
    EXPECT_FLOAT_EQ (cv.zoomX, 1.25f);
    EXPECT_NEAR (0.5f / cv.zoomX + cv.scrollX, 0.5f, 1e-6f) << "time under the mouse stays";
    cv.mouseWheelMove (eventAt (cv, mouse), wheel (0.0f, 1.0f));
    EXPECT_FLOAT_EQ (cv.zoomY, 1.25f);
    EXPECT_NEAR (cv.scrollY + 0.75f / cv.zoomY, 0.75f, 1e-6f) << "the value under the mouse stays";
    const float before = cv.scrollX;
    cv.mouseWheelMove (eventAt (cv, mouse), wheel (-0.1f, 0.0f));
    // A sideways wheel scrolls by 0.4 times its distance, divided by the zoom, so the picture
    // moves equally far on screen at any zoom: 0.1 * 0.4 / 1.25 = 0.032.
    EXPECT_NEAR (cv.scrollX, before + 0.04f / 1.25f, 1e-6f);
    cv.mouseMagnify (eventAt (cv, mouse), 2.0f);
    // A pinch multiplies the zoom directly, 1.25 * 2 = 2.5. The next one would reach 250 and is
    // held at 16.
    EXPECT_FLOAT_EQ (cv.zoomX, 2.5f);
    cv.mouseMagnify (eventAt (cv, mouse), 100.0f);
    EXPECT_FLOAT_EQ (cv.zoomX, 16.0f);
    // At zoom 16 the view covers 1 / 16 of the curve, so a scroll beyond 15 / 16 would show space
    // after its end.
    EXPECT_LE (cv.scrollX, 1.0f - 1.0f / 16.0f);

    for (auto blocks : { true, false })
    {
        // A new rig for each pass, so that both start from zoom 1. The same mouse position serves,
        // as the canvases are equally large.
        EditorRig other;
        auto& c2 = other.canvas();
        if (blocks) other.set ([] (ShaperSettings& s) { s.blockMode[0] = true; });
        else other.editor->selectStage (qel::kRpt);
        c2.mouseWheelMove (eventAt (c2, mouse, juce::ModifierKeys::shiftModifier), wheel (0.0f, 1.0f));
        c2.mouseWheelMove (eventAt (c2, mouse), wheel (0.0f, 1.0f));
        c2.mouseMagnify (eventAt (c2, mouse), 2.0f);
        EXPECT_EQ (c2.zoomX, 1.0f) << (blocks ? "blocks" : "RPT");
        EXPECT_EQ (c2.zoomY, 1.0f) << (blocks ? "blocks" : "RPT");
    }
}

TEST_F (ShaperEditorTest, TheChainSelectsMovesAndSwitchesStages)
{
    EditorRig rig;
    auto& chain = rig.editor->chain;
    // Ten positions of equal whole-pixel width: 458 / 10 gives 45, and the remaining 8 pixels stay
    // at the right end. A position's middle is at (k + 0.5) * c.
    const float c = (float) (chain.getWidth() / 10), y = chain.getHeight() / 2.0f;
    rig.gesture (chain, { 2.5f * c, y }, juce::Point<float> (7.5f * c, y));
    // Stage 2 is taken out of position 2 and put in at position 7, and those between move one
    // place forward. It is a move and not a swap, so stage 7 ends at position 6.
    const int expected[10] = { 0, 1, 3, 4, 5, 6, 7, 2, 8, 9 };
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ (rig.s().stageOrder[k], expected[k]) << k;
    // The selection goes along with the dragged stage: slot 7 in the chain, still stage 2 on the
    // canvas.
    EXPECT_EQ (chain.selectedSlot, 7);
    EXPECT_EQ (rig.canvas().stage, 2);

    rig.gesture (chain, { 5.5f * c, y }, {}, kRight);
    EXPECT_TRUE (rig.s().stageEnabled[6]) << "position 5 holds FLG now";
    EXPECT_EQ (rig.canvas().stage, 2) << "a right click selects nothing";

    // A thumbnail selects its stage and the chain follows; a right click switches it.
    auto& th = rig.editor->thumbnails;
    rig.gesture (th, th.card (qel::kTap).getCentre().toFloat());
    EXPECT_EQ (rig.canvas().stage, qel::kTap);
    // TAP was outside the moved range, so it is still at position 8, and the chain's selection
    // finds it there.
    EXPECT_EQ (chain.selectedSlot, 8);
    EXPECT_TRUE (rig.editor->knobs[2]->knob.isVisible());
    rig.gesture (th, th.card (qel::kRev).getCentre().toFloat(), {}, kRight);
    EXPECT_TRUE (rig.s().stageEnabled[qel::kRev]);
    // Two pixels right of the first card's edge, which is between the cards.
    const auto gap = th.card (0).getTopRight() + juce::Point<int> (2, 5);
    rig.gesture (th, gap.toFloat());
    EXPECT_EQ (rig.canvas().stage, qel::kTap) << "the gap between cards does nothing";
}

TEST_F (ShaperEditorTest, RepeatCountsStepAndWrap)
{
    EditorRig rig;
    rig.editor->selectStage (qel::kRpt);
    ASSERT_EQ (rig.canvas().mode(), Canevas::repeatGrid);
    EXPECT_FALSE (rig.editor->blocksButton.isEnabled());
    // Puts two columns at the ends of the range 1 to 8 to test the wrap both ways. The other two
    // are left at 1, their starting count.
    rig.set ([] (ShaperSettings& s) { s.repeatCounts[4][1] = 8; s.repeatCounts[4][2] = 1; });
    auto& cv = rig.canvas();
    const float W = (float) cv.getWidth(), y = 20.0f;
    struct Case { int column; juce::ModifierKeys button; int after; };
    const Case cases[] = { { 1, kLeft, 1 }, { 2, kRight, 8 }, { 0, kLeft, 2 }, { 3, kRight, 8 } };
    for (const auto& c : cases)
    {
        // Presses the middle of one of four columns. The left button counts up, 8 going to 1, and
        // the right one down, 1 going to 8.
        rig.gesture (cv, { ((float) c.column + 0.5f) * W / 4.0f, y }, {}, c.button);
        EXPECT_EQ (rig.s().repeatCounts[4][c.column], c.after) << c.column;
    }
}

TEST_F (ShaperEditorTest, BlocksPaintOnAndRightDragSwitchesOffKeepingValues)
{
    EditorRig rig;
    guitest::click (rig.editor->blocksButton);
    ASSERT_TRUE (rig.s().blockMode[0]);
    ASSERT_EQ (rig.canvas().mode(), Canevas::blockMode);
    auto& cv = rig.canvas();
    const float W = (float) cv.getWidth(), H = (float) cv.getHeight(), col = W / 16.0f;
    // The bar has 16 blocks, so the drag runs from block 0 to block 3. A block's value is its
    // height from the bottom: a quarter of the way down gives 0.75. Block 4 is outside the drag
    // and must stay off.
    rig.gesture (cv, { 0.5f * col, 0.25f * H }, juce::Point<float> (3.5f * col, 0.5f * H));
    EXPECT_TRUE (rig.s().blockOn[0][4][0]);
    EXPECT_NEAR (rig.s().blockValue[0][4][0], 0.75f, 0.01f);
    EXPECT_TRUE (rig.s().blockOn[0][4][3]);
    EXPECT_NEAR (rig.s().blockValue[0][4][3], 0.5f, 0.01f);
    EXPECT_FALSE (rig.s().blockOn[0][4][4]);

    // The height of a right drag is ignored. At 0.9 H it would give about 0.1 if it wrote values,
    // yet block 0 keeps its 0.75.
    rig.gesture (cv, { 0.5f * col, 0.9f * H }, juce::Point<float> (3.5f * col, 0.9f * H), kRight);
    EXPECT_FALSE (rig.s().blockOn[0][4][0]);
    EXPECT_FALSE (rig.s().blockOn[0][4][3]);
    EXPECT_NEAR (rig.s().blockValue[0][4][0], 0.75f, 0.01f) << "switching off keeps the value";
}

TEST_F (ShaperEditorTest, ShapeCurvesReplaceTheCurrentCurve)
{
    EditorRig rig;
    // Has to exist before the button is clicked, as it takes the place of the real menu. Calling
    // done then delivers the chosen id.
    widgettest::MenuCapture menus;
    guitest::click (rig.editor->shapeButton);
    ASSERT_EQ (menus.shown, 1);
    const auto items = guitest::items (menus.menu);
    ASSERT_EQ (items.size(), 8u);
    struct Case { const char* name; int count; };
    const Case cases[] = { { "Flat top", 2 }, { "Ramp up", 2 }, { "Ramp down", 2 }, { "Triangle", 3 },
                           { "Square", 4 }, { "Sine", 9 }, { "Stairs", 8 }, { "Pump", 3 } };
    for (int id = 1; id <= 8; ++id)
    {
        EXPECT_EQ (items[(size_t) id - 1].text, cases[id - 1].name);
        EXPECT_EQ (items[(size_t) id - 1].id, id);
        // A marker in point 12, beyond the longest shape, which has nine points. It shows that a
        // shape writes only the points it uses.
        rig.set ([] (ShaperSettings& s) { s.stages[0].curves[4][12] = { 0.77f, 0.33f }; });
        guitest::click (rig.editor->shapeButton);
        menus.done (id);
        ASSERT_EQ (rig.count(), cases[id - 1].count) << cases[id - 1].name;
        const auto* p = rig.curve();
        // The outer handles of the two end points belong to no segment, and each shape sets them
        // to the same fixed values.
        EXPECT_EQ (p[0].inDx, -0.07f);
        EXPECT_EQ (p[rig.count() - 1].outDx, 0.07f);
        for (int j = 0; j + 1 < rig.count(); ++j)
            EXPECT_NEAR (bendOf (p, j), 0.0f, 1e-6f) << cases[id - 1].name << " segment " << j;
        EXPECT_EQ (p[12].x, 0.77f) << "the unused points stay";
    }
    // "Stairs" (the last but one): three rises 0.001 wide.
    guitest::click (rig.editor->shapeButton);
    menus.done (7);
    const auto* p = rig.curve();
    // The eight points of "Stairs" hold the rises between points 1 and 2, 3 and 4, and 5 and 6.
    // They are narrow but not vertical, unlike the ones of "Square".
    for (int k : { 1, 3, 5 })
    {
        EXPECT_NEAR (p[k + 1].x - p[k].x, 0.001f, 1e-6f);
        EXPECT_GT (p[k + 1].y, p[k].y);
    }
    guitest::click (rig.editor->shapeButton);
    menus.done (5);
    EXPECT_EQ (rig.curve()[1].x, rig.curve()[2].x) << "Square: a vertical segment at 0.5";
    // JUCE reports a menu closed without a choice as 0, which is why the item ids start at 1.
    menus.done (0);
    EXPECT_EQ (rig.count(), 4) << "a dismissed menu changes nothing";
}

TEST_F (ShaperEditorTest, DivisionsCarryTheCurveOverAndGridsSetTheColumns)
{
    EditorRig rig;
    rig.set ([] (ShaperSettings& s)
    {
        // Division 6 gets a curve of its own with the same count as the triangle, so a count alone
        // could not tell the two apart. Its point 1 at x = 0.4 can.
        s.stages[0].pointCount[6] = 3;
        s.stages[0].curves[6][1] = { 0.4f, 0.1f };
        shapePreset (4, s.stages[0].curves[4]);
        s.stages[0].pointCount[4] = 3;
    });
    const auto before = rig.s().checksum();
    // Combo ids are one above the division index, as JUCE keeps 0 for no selection: id 5 is
    // division 4, id 7 is division 6. Choosing the division already in use must not change the
    // record.
    rig.editor->division.setSelectedId (5, juce::sendNotificationSync);   // the division it uses
    EXPECT_EQ (rig.s().checksum(), before);

    rig.editor->division.setSelectedId (7, juce::sendNotificationSync);   // "4 Bars"
    // The stage now uses division 6, and the curve from division 4 was copied over the one there.
    EXPECT_EQ (rig.s().stageDivision[0], 6);
    EXPECT_EQ (rig.count(), 3);
    EXPECT_EQ (rig.curve()[1].x, 0.5f) << "the triangle came along; division 6's own curve is gone";
    EXPECT_EQ (rig.curve()[1].y, 1.0f);

    // Following the division means four columns to a bar, so four bars give 16. The RPT column
    // count in the record changes with it.
    rig.editor->grid.setSelectedId (1, juce::sendNotificationSync);   // "Auto" on 4 Bars
    EXPECT_EQ (rig.canvas().gridX(), 16);
    EXPECT_EQ (rig.s().repeatColumns, 16);
    rig.editor->grid.setSelectedId (9, juce::sendNotificationSync);   // "24 x 24"
    EXPECT_EQ (rig.s().repeatColumns, 24);
    EXPECT_EQ (rig.canvas().gridRows, 24);

    // On DLY, choosing a division makes the delay follow it again after STEP was turned.
    rig.editor->selectStage (qel::kDly);
    rig.editor->knobs[2]->knob.setValue (0.3, juce::sendNotificationSync);   // STEP
    EXPECT_TRUE (rig.s().delayFreeTime);
    rig.editor->division.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_FALSE (rig.s().delayFreeTime);
}

TEST_F (ShaperEditorTest, EachStageShowsItsKnobsAndRebindingWritesNothing)
{
    EditorRig rig;
    const int knobsOf[10] = { 1, 1, 1, 1, 8, 9, 1, 1, 3, 1 };
    for (int st = 0; st < 10; ++st)
    {
        // The twelve knobs are shared by all stages and are given new parameters and values on
        // each selection. If those values were sent on as edits, merely looking at a stage would
        // alter the record, and the checksum would show it.
        const auto before = rig.s().checksum();
        rig.editor->selectStage (st);
        EXPECT_EQ (rig.s().checksum(), before) << qel::nomEtage (st);
        int shown = 0;
        for (auto* k : rig.editor->knobs)
            shown += k->knob.isVisible() ? 1 : 0;
        EXPECT_EQ (shown, knobsOf[st]) << qel::nomEtage (st);
        EXPECT_EQ (rig.editor->knobs[0]->caption.getText(), "STAGE MIX");
        EXPECT_EQ (rig.editor->bandButton.isVisible(), st == qel::kPch);
        EXPECT_EQ (rig.editor->blocksButton.isEnabled(), st != qel::kRpt);
    }
    rig.editor->selectStage (qel::kRvb);
    const char* reverb[] = { "STAGE MIX", "PRE DELAY", "SIZE", "HI DAMP", "LOW CUT", "EARLY REF", "DIR/EFF", "LEVEL" };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (rig.editor->knobs[i]->caption.getText(), reverb[i]);
    rig.editor->knobs[2]->knob.setValue (0.8, juce::sendNotificationSync);
    // Knob 0 is the stage mix, kept apart in stageMix, so knob i reads and writes entry i - 1 of
    // the stage's own state: SIZE is knob 2 and entry 1.
    EXPECT_FLOAT_EQ (qel::chunkFloat (rig.s().reverbState, 1), 0.8f);

    rig.editor->selectStage (qel::kDly);
    rig.editor->knobs[1]->knob.setValue (0.4, juce::sendNotificationSync);   // TIME
    // Turning TIME leaves the delay following its division. Of the knobs tried in these tests,
    // STEP is the one that sets it free.
    EXPECT_FALSE (rig.s().delayFreeTime);
    EXPECT_FLOAT_EQ (qel::chunkFloat (rig.s().delayState, 0), 0.4f);
    rig.editor->knobs[0]->knob.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.s().stageMix[qel::kDly], 0.25f);

    rig.editor->selectStage (qel::kTap);
    rig.editor->knobs[1]->knob.setValue (0.6, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.s().tapeStop, 0.6f);

    struct Case { float v; const char* text; };
    // Exact halves go to the even number: 12.5 becomes 12 but 37.5 becomes 38.
    for (auto c : { Case { 0.125f, "12 %" }, Case { 0.375f, "38 %" }, Case { 0.135f, "14 %" }, Case { 1.0f, "100 %" } })
        EXPECT_EQ (ShaperEditorComp::percent (c.v), c.text) << c.v;
    rig.editor->selectStage (0);
    rig.editor->knobs[0]->knob.setValue (0.135, juce::sendNotificationSync);
    EXPECT_EQ (rig.editor->knobs[0]->knob.getTextFromValue (rig.editor->knobs[0]->knob.getValue()), "14 %");
}

TEST_F (ShaperEditorTest, GFlipsGhostAndSwitchesWriteTheRecord)
{
    EditorRig rig;
    // The key works with and without Shift. Each press flips the state once, and the button has to
    // follow the canvas.
    for (auto key : { juce::KeyPress ('g'), juce::KeyPress ('G', juce::ModifierKeys::shiftModifier, 'G') })
    {
        const bool before = rig.canvas().ghost;
        EXPECT_TRUE (ComponentTree::pressKey (*rig.editor, key));
        EXPECT_NE (rig.canvas().ghost, before);
        EXPECT_EQ (rig.editor->ghostButton.getToggleState(), rig.canvas().ghost);
    }
    // The false result tells JUCE that the key was not used, so it can be offered to other
    // components.
    EXPECT_FALSE (rig.editor->keyPressed (juce::KeyPress ('h')));
    guitest::click (rig.editor->noteButton);
    EXPECT_EQ (rig.s().noteRestart, 1);
    // The band button is visible only on PCH, so that stage is selected before the click.
    rig.editor->selectStage (qel::kPch);
    guitest::click (rig.editor->bandButton);
    EXPECT_EQ (rig.s().pitchBand, 1);
}

TEST_F (ShaperEditorTest, TheWindowClosesSoonAfterItsShaperIsReplacedAndTouchesNothingOld)
{
    {
        // A test window first: it installs the tolerant X error handler a bare Xvfb needs.
        juce::Component placeholder;
        guitest::TestWindow w (placeholder, 10, 10);
    }
    FxSlotChain chain;
    chain.prepare (48000.0, 512);
    auto& slot = chain.slots[0];
    slot.type.store (22 + Shaper);
    slot.enabled.store (true);
    applyDefaults (slot);
    chain.syncBuiltEffects();
    // Silence with the channel count and block length the chain is run at. The test calls
    // processBlock itself and so plays the part of the audio thread.
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    chain.processBlock (buffer);

    // This pointer turns null by itself when the window is deleted, which is how the test later
    // sees the window close.
    juce::Component::SafePointer<BsShaperWindow> held;
    auto* first = BsShaperWindow::openFor (slot, 0, held);
    ASSERT_NE (first, nullptr);
    // Slot indices count from 0 and window titles from 1.
    EXPECT_EQ (first->getName(), "BS Shaper - FX 1");
    EXPECT_TRUE (first->isAlwaysOnTop());
    // A second EDIT replaces the window.
    auto* window = BsShaperWindow::openFor (slot, 0, held);
    ASSERT_NE (window, nullptr);
    // Lets messages run, so any late clean-up of the first window would happen here. It must not
    // clear held, which belongs to the second. The pointer first is not used again.
    guitest::runFor (100);
    EXPECT_EQ (held.getComponent(), window);
    auto* editor = dynamic_cast<ShaperEditorComp*> (window->getContentComponent());
    ASSERT_NE (editor, nullptr);

    // The slot becomes a Delay: the Shaper is retired, and freed as soon as the audio thread let go.
    slot.type.store (22 + Delay);
    applyDefaults (slot);
    // Syncing and processing take turns so that the chain can bring in the Delay, let the audio
    // side release the Shaper, and free it in the last sync.
    chain.syncBuiltEffects();
    chain.processBlock (buffer);
    chain.syncBuiltEffects();
    chain.processBlock (buffer);
    chain.syncBuiltEffects();
    const auto start = juce::Time::getMillisecondCounterHiRes();

    // Before the editor notices, its paints and handlers find the test false and leave everything alone.
    guitest::paint (*editor);
    // Read through the editor's own link, because the slot holds a Delay by now and no longer
    // leads to this record.
    const auto record = editor->link.settings().checksum();
    widgettest::souris (editor->canvas, { 100.0f, 50.0f }, kLeft);
    widgettest::souris (editor->canvas, { 100.0f, 50.0f }, {});
    editor->keyPressed (juce::KeyPress ('g'));
    EXPECT_EQ (editor->link.settings().checksum(), record);

    // Messages run only inside this wait, so the editor notices the change here and its window
    // goes. The pointers editor and window must not be used after it.
    ASSERT_TRUE (guitest::runUntil ([&held] { return held.getComponent() == nullptr; }, 3000));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0) << "50 ms and one turn, with room for a loaded machine";
    EXPECT_EQ (BsShaperWindow::openFor (slot, 0, held), nullptr) << "EDIT opens nothing over a Delay";
}

TEST_F (ShaperEditorTest, ScreenshotPagesRenderNonBlank)
{
    const auto dir = testsupport::testHome().getChildFile ("shaper-pages");
    dir.createDirectory();
    for (const char* page : { "fx/shaper", "fx/shaper-demo" })
    {
        // A slash in the file name would point into another directory, so it becomes a dash.
        const auto png = dir.getChildFile (juce::String (page).replace ("/", "-") + ".png");
        const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", page, "--screenshot", png.getFullPathName() }, 60000);
        ASSERT_EQ (r.exitCode, 0) << page << ": " << r.output;
        const auto image = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (image.isValid()) << page;
        EXPECT_EQ (image.getWidth(), 470) << page;
        EXPECT_EQ (image.getHeight(), 548) << page;
        std::set<juce::uint32> colours;
        // A sample of every third pixel both ways. An empty window would have only a few colours,
        // far from the 20 that must be exceeded.
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                colours.insert (image.getPixelAt (x, y).getARGB());
        EXPECT_GT (colours.size(), 20u) << page;
    }
}
