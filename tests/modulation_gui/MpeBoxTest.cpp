// The in-place MPE box in its layer, and the key-curve editor.
#include "WidgetTestSupport.h"
#include "core/realtime/LiveSources.h"
#include "ui/modulation/KeyCurveEditor.h"
#include "ui/modulation/ModulationMenus.h"
#include "ui/modulation/MpeControlBox.h"

using namespace widgettest;

namespace
{
/** A page with a knob under a layer, as the editor holds them. */
struct Scene : juce::Component
{
    // The content is added before the layer, so the layer and its boxes lie above the knob. Both
    // start at (0, 0), so a position in the layer is the same position on the page.
    explicit Scene (int w = 600, int h = 500)
    {
        addAndMakeVisible (content);
        content.setBounds (0, 0, w, h);
        b = std::make_unique<BoundKnob>();
        content.addAndMakeVisible (b->knob);
        b->knob.setTopLeftPosition (20, 20);
        layer.setBounds (0, 0, w, h);
        addAndMakeVisible (layer);
        setSize (w, h);
    }
    // Takes the boxes down first, while the layer that parents them and the knob and record they
    // edit still exist.
    ~Scene() override { layer.boxes.clear(); }
    juce::Component content;
    std::unique_ptr<BoundKnob> b;
    MpeBoxLayer layer;
};
} // namespace

// The 308 x 336 box hangs from the knob's bottom-left corner, then is pushed back inside the
// layer. A 120 px high knob at (20, 20) gives (20, 140); one at (500, 400) is held at 600 - 308 =
// 292 and 500 - 336 = 164. In a 200 x 200 layer those limits are negative, and the position stops
// at 0.
TEST (MpeBox, PinnedBoxesStayInsideTheLayer)
{
    struct Case { int layerW, layerH; juce::Point<int> knobAt; juce::Point<int> expected; };
    const Case cases[] = {
        { 600, 500, { 20, 20 }, { 20, 140 } },          // at the knob's bottom-left corner
        { 600, 500, { 500, 400 }, { 292, 164 } },       // near the right and bottom edges
        { 200, 200, { 50, 50 }, { 0, 0 } },             // a layer smaller than the box
    };
    for (const auto& c : cases)
    {
        Scene s (c.layerW, c.layerH);
        s.b->knob.setTopLeftPosition (c.knobAt);
        ModulationMenus::applyModulation (s.b->knob, ModulationMenus::pinMpeBox);
        ASSERT_EQ (s.layer.boxes.size(), 1u);
        auto& box = *s.layer.boxes[0];
        EXPECT_EQ (box.getPosition(), c.expected) << c.layerW;
        EXPECT_EQ (box.getWidth(), 308);
        EXPECT_EQ (box.getHeight(), 336);
        EXPECT_EQ (box.getParentComponent(), &s.layer);
        EXPECT_TRUE (box.isVisible());
    }
    // Each turn of the loop destroyed its scene, so no layer is left and the static pointer must
    // be null. The menu item below then has nothing to pin to and must simply return.
    EXPECT_FALSE (MpeBoxLayer::current != nullptr) << "the last layer cleared current";
    // Without a layer the item opens nothing.
    BoundKnob lone;
    ModulationMenus::applyModulation (lone.knob, ModulationMenus::pinMpeBox);
}

TEST (MpeBox, LayoutAndRowEdits)
{
    Scene s;
    auto& box = s.layer.pin (s.b->target, s.b->knob);
    // The parts of row 0 share the centre line y = 45: the label spans 31 to 59, the slider 32 to
    // 58, the zero button 33 to 57. The key curve leaves 6 px at either side and 10 px below.
    EXPECT_EQ (box.closeButton.getBounds(), juce::Rectangle<int> (284, 3, 20, 20));
    EXPECT_EQ (box.sourceLabels[0].getBounds(), juce::Rectangle<int> (4, 31, 74, 28));
    EXPECT_EQ (box.zeroButtons[0].getBounds(), juce::Rectangle<int> (283, 33, 20, 24));
    EXPECT_EQ (box.amountSliders[0].getBounds(), juce::Rectangle<int> (80, 32, 200, 26));
    EXPECT_EQ (box.keyCurve.getBounds(), juce::Rectangle<int> (6, 234, 296, 92));
    EXPECT_EQ (box.closeButton.getButtonText(), juce::String (juce::CharPointer_UTF8 ("\xc3\x97")));

    // Row 5 edits keyFollow. The synchronous notification runs the slider's handler before
    // setValue returns, so the record can be read at once; triggerClick below is posted, hence the
    // short run of the message loop.
    box.amountSliders[5].setValue (0.4, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (s.b->amounts.keyFollow.load(), 0.4f);
    EXPECT_EQ (s.b->changes, 1);
    box.zeroButtons[5].triggerClick();
    guitest::runFor (30);
    EXPECT_EQ (s.b->amounts.keyFollow.load(), 0.0f);
    EXPECT_EQ (s.b->changes, 2);
    box.zeroButtons[5].triggerClick();
    guitest::runFor (30);
    EXPECT_EQ (s.b->changes, 2) << "a row already at 0 calls nothing";
    // The curve editor edits the same record and reports through onChanged.
    EXPECT_EQ (box.keyCurve.amounts, &s.b->amounts);
    // Preset 3 sets the whole curve to 127, yet counts as one change: the callback runs per edit,
    // not per key.
    box.keyCurve.applyPreset (3);
    EXPECT_EQ (s.b->amounts.curve (0), 127);
    EXPECT_EQ (s.b->changes, 3);
}

TEST (MpeBox, TwoBoxesOnOneRecordFollowEachOther)
{
    Scene s;
    auto& one = s.layer.pin (s.b->target, s.b->knob);
    // Pinning the same target again opens a second box instead of returning the first. The two
    // share no link but the record, so the second shows the new value on its own tick.
    auto& two = s.layer.pin (s.b->target, s.b->knob);
    EXPECT_EQ (s.layer.boxes.size(), 2u);
    one.amountSliders[1].setValue (0.6, juce::sendNotificationSync);
    two.frameTick();
    EXPECT_NEAR (two.amountSliders[1].getValue(), 0.6, 1e-6);
}

TEST (MpeBox, HeaderDragMovesTheBoxWithinTheLayer)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Scene s;
    guitest::TestWindow w (s, 600, 500);
    guitest::runFor (50);
    auto& box = s.layer.pin (s.b->target, s.b->knob);
    box.setTopLeftPosition (100, 100);
    // The box moves by the pointer's travel, (40, 20), and not to the pointer: 100 + 40 and 100 +
    // 20.
    glisser (box, { 50.0f, 10.0f }, { 90.0f, 30.0f });
    relacher (box, { 90.0f, 30.0f });
    EXPECT_EQ (box.getPosition(), juce::Point<int> (140, 120));
    glisser (box, { 50.0f, 10.0f }, { 2000.0f, 2000.0f });
    relacher (box, { 50.0f, 10.0f });
    EXPECT_EQ (box.getPosition(), juce::Point<int> (600 - 308, 500 - 336));
    // A press below the header does not move it; nor a right-button press in the header.
    const auto before = box.getPosition();
    // Row 0 starts at y = 31, so a press at 28.5 falls in the narrow strip between the header and
    // the first row.
    glisser (box, { 50.0f, 28.5f }, { 10.0f, 60.0f });
    relacher (box, { 10.0f, 60.0f });
    souris (box, { 50.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier);
    souris (box, { 10.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    souris (box, { 10.0f, 5.0f }, {});
    EXPECT_EQ (box.getPosition(), before);
}

TEST (MpeBox, HostDestroyedStopsRowsAtOnceAndTheBoxGoesAfterATickAndALoopTurn)
{
    Scene s;
    auto& box = s.layer.pin (s.b->target, s.b->knob);
    // The safe pointer turns null when the box is deleted. The plain reference would dangle by
    // then, so the checks below go through the pointer.
    juce::Component::SafePointer<MpeControlBox> safe (&box);
    s.b.reset();   // the knob and its record go
    ASSERT_NE (safe, nullptr);
    EXPECT_TRUE (safe->isOrphan());
    // The curve editor holds its own pointer to the record, so it has to be cleared apart from the
    // rows.
    EXPECT_EQ (safe->keyCurve.amounts, nullptr);
    safe->amountSliders[0].setValue (0.9, juce::sendNotificationSync);   // must not touch the freed record
    // The tick notices the orphan, but the box is deleted later from the message loop, so its end
    // is waited for.
    safe->frameTick();
    EXPECT_TRUE (guitest::waitFor ("the box closed", [&] { return safe == nullptr; }));
    EXPECT_TRUE (s.layer.boxes.empty());
}

TEST (MpeBox, CloseRemovesTheBoxAfterItsClick)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Scene s;
    guitest::TestWindow w (s, 600, 500);
    guitest::runFor (50);
    auto& box = s.layer.pin (s.b->target, s.b->knob);
    juce::Component::SafePointer<MpeControlBox> safe (&box);
    // The button is a child of the box. Deleting the box inside the button's own click would
    // destroy the button while its callback still runs, so the removal comes later.
    guitest::click (box.closeButton);
    EXPECT_TRUE (guitest::waitFor ("the box closed", [&] { return safe == nullptr; }));
    EXPECT_TRUE (s.layer.boxes.empty());
}

//==============================================================================
namespace
{
// An editor bound to its own record, with no window. The callback captures this, so a Curve must
// stay where it was built. The record is declared before the editor and therefore outlives it.
struct Curve
{
    Curve() { editor.amounts = &amounts; editor.setSize (260, 100); editor.onChange = [this] { ++changes; }; }
    // Gives the pixel for a key and a value at the 260 x 100 size set above. The plot is 256 px
    // wide, 2 px per key, and 78 px high: key 10 is centred on x = 23, value 127 lies at y = 4 and
    // value 0 at y = 82.
    juce::Point<float> at (int key, int value) const
    {
        const float W = 256.0f, Hp = (float) (100 - 4 - 14 - 4);
        return { 2.0f + ((float) key + 0.5f) * W / 128.0f, 4.0f + Hp - (float) value / 127.0f * Hp };
    }
    ModAmounts amounts;
    KeyCurveEditor editor;
    int changes = 0;
};
} // namespace

TEST (KeyCurve, StrokesInterpolateBetweenMouseEvents)
{
    Curve c;
    // A lastKey of -1 starts a stroke, so the first point sets its own key alone. The second point
    // fills the keys from 10 to 20 on a straight line, and the count goes up once per point.
    c.editor.lastKey = -1;
    c.editor.dessiner (c.at (10, 100));
    c.editor.dessiner (c.at (20, 0));
    for (int k = 10; k <= 20; ++k)
        EXPECT_EQ (c.amounts.curve (k), 100 - (k - 10) * 10) << k;
    EXPECT_EQ (c.changes, 2);
    // Coming back over drawn keys overwrites them; a new stroke starts alone.
    c.editor.dessiner (c.at (15, 127));
    // Two of the five steps back from key 20 (value 0) to key 15 (value 127) give 127 * 2 / 5 =
    // 50.8, rounded to 51.
    EXPECT_EQ (c.amounts.curve (18), 51);
    c.editor.lastKey = -1;
    c.editor.dessiner (c.at (40, 5));
    EXPECT_EQ (c.amounts.curve (39), 127 - 39);
    EXPECT_EQ (c.amounts.curve (40), 5);
    // Outside the plot: key 0 / 127, value 127 / 0.
    EXPECT_EQ (c.editor.keyAt (-50.0f), 0);
    EXPECT_EQ (c.editor.keyAt (5000.0f), 127);
    EXPECT_EQ (c.editor.valueAt (-50.0f), 127);
    EXPECT_EQ (c.editor.valueAt (500.0f), 0);
}

TEST (KeyCurve, PresetsAndDoubleClick)
{
    Curve c;
    struct Case { int id; int key; int value; };
    // Values round to the nearest step: preset 4 at key 61 is 127 * 66 / 67 = 125.1, preset 5 at
    // key 59 is 127 * 59 / 60 = 124.9, and both read 125.
    const Case cases[] = { { 1, 0, 127 }, { 1, 127, 0 }, { 2, 5, 5 }, { 3, 64, 127 }, { 4, 60, 127 }, { 4, 61, 125 },
                           { 4, 127, 0 }, { 5, 0, 0 }, { 5, 59, 125 }, { 5, 60, 127 }, { 5, 127, 127 } };
    for (const auto& k : cases)
    {
        c.editor.applyPreset (k.id);
        EXPECT_EQ (c.amounts.curve (k.key), k.value) << k.id << " key " << k.key;
    }
    EXPECT_EQ (guitest::items (KeyCurveEditor::menuPresets()).size(), 5u);
    EXPECT_EQ (guitest::items (KeyCurveEditor::menuPresets())[3].text, "Down from C4 (127 below, 0 at top)");
    // A flat 127 first, so the double-click has a curve to bring back to the falling start line,
    // 127 - key.
    c.editor.applyPreset (3);
    c.editor.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 30.0f, 30.0f }, {}, 0.0f,
                                                 0.0f, 0.0f, 0.0f, 0.0f, &c.editor, &c.editor, juce::Time(), { 30.0f, 30.0f },
                                                 juce::Time(), 2, false));
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ (c.amounts.curve (k), 127 - k);
    EXPECT_EQ (KeyCurveEditor::noteName (60), "C4");
    EXPECT_EQ (KeyCurveEditor::noteName (61), "C#4");
    EXPECT_EQ (KeyCurveEditor::noteName (0), "C-1");
}

TEST (KeyCurve, RightClickNeverDrawsAndNoRecordIgnoresEverything)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Curve c;
    guitest::TestWindow w (c.editor, 260, 100);
    guitest::runFor (50);
    MenuCapture capture;
    // The point stands for value 10, so a right-click that drew would leave 10 at key 30 instead
    // of 97. The menu's answer 2 then applies the rising preset, which is the single change
    // counted.
    const auto p = c.at (30, 10);
    ComponentTree::cliquer (c.editor, p.toInt(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (capture.shown, 1);
    EXPECT_EQ (c.amounts.curve (30), 127 - 30);
    capture.done (2);
    EXPECT_EQ (c.amounts.curve (30), 30);

    c.editor.amounts = nullptr;
    ComponentTree::cliquer (c.editor, p.toInt());
    ComponentTree::cliquer (c.editor, p.toInt(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (capture.shown, 1);
    EXPECT_EQ (c.changes, 1);
}

TEST (KeyCurve, LiveKeyLineStandsOverThePlayedKey)
{
    Curve c;
    c.editor.amounts = nullptr;   // no curve in the way
    MpeLiveSource::velocity.store (0.8f);
    // The live source carries the key as its distance from 60 in units of 60 keys, so key 74 is
    // stored as 14 / 60. Its column is x = 2 + 256 * 74.5 / 128 = 151.
    MpeLiveSource::keyTrack.store ((74.0f - 60.0f) / 60.0f);
    const auto img = guitest::paint (c.editor);
    const int x = (int) (2.0f + 256.0f * (74.0f + 0.5f) / 128.0f);
    const auto lit = img.getPixelAt (x, 40), beside = img.getPixelAt (x + 3, 40);
    EXPECT_GT (lit.getBrightness(), beside.getBrightness() + 0.2f) << guitest::hex (lit) << " " << guitest::hex (beside);
    // Both values are static and shared with the other tests in the process, so they are put back
    // to 0.
    MpeLiveSource::velocity.store (0.0f);
    MpeLiveSource::keyTrack.store (0.0f);
    const auto none = guitest::paint (c.editor);
    EXPECT_LT (none.getPixelAt (x, 40).getBrightness(), lit.getBrightness() - 0.2f);
}
