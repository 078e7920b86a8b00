// The LFO page (layout, division texts and the reversed knob, phase snapping, wave buttons,
// tools) and its shape editor (double-click, limits, removal, drags, stamps, keys, the clock).
#include "WidgetTestSupport.h"
#include "ui/modulation/LfoPanel.h"

namespace
{
/** A preview of 208 x 108 (plot 200 x 100 at (4, 4), centre line y = 54, amplitude 46). */
struct PreviewRig
{
    // The rig lends the preview its own record and hooks that capture this, so it must stay at one
    // address: build it in place, as the tests do, and do not copy or move it.
    PreviewRig()
    {
        preview.data = &lfo;
        preview.setSize (208, 108);
        preview.onChange = [this] { ++changes; };
        // The preview reads its time from this hook, so the gap between two presses is what the
        // test sets and not how fast the machine runs.
        preview.horloge = [this] { return now; };
    }
    // Turns a shape time and value into a pixel: (0.5, 0.5) gives x = 4 + 100 = 104 and y = 54 -
    // 23 = 31. The 46 is fixed here and does not follow the record's depth.
    juce::Point<float> at (float t, float v) const { return { 4.0f + t * 200.0f, 54.0f - v * 46.0f }; }
    // Writes the shape straight into the record, past the preview, so the change counter does not
    // move. Nothing is sorted or checked: pass the points in time order, with the ends at 0 and 1.
    void points (std::initializer_list<std::pair<float, float>> pts)
    {
        int i = 0;
        for (auto [t, v] : pts)
        {
            lfo.points[(size_t) i].t = t;
            lfo.points[(size_t) i].v = v;
            ++i;
        }
        // The count goes in after the points, so the record does not announce points that are
        // still unwritten.
        lfo.setNumPoints (i);
    }
    // Copies the live points into plain floats, so a test can compare them or keep them while the
    // record goes on changing.
    std::vector<std::pair<float, float>> shape() const
    {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < lfo.pointCount(); ++i)
            out.emplace_back (lfo.points[(size_t) i].t.load(), lfo.points[(size_t) i].v.load());
        return out;
    }
    // Moves the clock 500 ms first so that the opening press cannot pair with an earlier one, then
    // 100 ms so that the second press does pair with it. Both land on the same pixel, and one call
    // moves the clock by 600 ms.
    void doubleClick (juce::Point<float> p)
    {
        now += 500;
        preview.press (p, {});
        now += 100;
        preview.press (p, {});
    }
    ModLfoData lfo;
    LfoPreview preview;
    // Starts far from 0, the value lastClickTime takes after a double-click, so that a first press
    // is not close to it in time.
    juce::uint32 now = 10000;
    int changes = 0;
};

// Compares within 1e-5, since values set by mouse have passed through pixel coordinates and back.
void expectShape (const std::vector<std::pair<float, float>>& got, const std::vector<std::pair<float, float>>& want)
{
    // A failed size check leaves this helper before the loop can index past the shorter list; the
    // calling test still goes on.
    ASSERT_EQ (got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR (got[i].first, want[i].first, 1e-5f) << i;
        EXPECT_NEAR (got[i].second, want[i].second, 1e-5f) << i;
    }
}
} // namespace

TEST (LfoPage, LayoutAt600By420)
{
    ModLfoData lfo;
    LfoPanel page (lfo, 0);
    page.setSize (600, 420);
    // Six buttons of 94 with gaps of 4 step by 98, and the last ends at 498 + 94 = 592, as far
    // from the right edge as the first is from the left.
    const int waveX[6] = { 8, 106, 204, 302, 400, 498 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (page.waveButtons[(size_t) i].getBounds(), juce::Rectangle<int> (waveX[i], 6, 94, 28)) << i;
    const int toolX[4] = { 8, 54, 100, 146 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (page.toolButtons[(size_t) i].getBounds(), juce::Rectangle<int> (toolX[i], 40, 42, 20)) << i;
    // These three are set against the right margin: 448 + 54 = 502, the label runs from 504 to
    // 538, and the box from 540 to 592.
    EXPECT_EQ (page.directionBox.getBounds(), juce::Rectangle<int> (448, 40, 54, 20));
    EXPECT_EQ (page.gridLabel.getBounds(), juce::Rectangle<int> (504, 38, 34, 24));
    EXPECT_EQ (page.gridBox.getBounds(), juce::Rectangle<int> (540, 40, 52, 20));
    EXPECT_EQ (page.preview.getBounds(), juce::Rectangle<int> (6, 66, 588, 206));
    EXPECT_EQ (page.syncButton.getBounds(), juce::Rectangle<int> (8, 274, 54, 28));
    EXPECT_EQ (page.syncDivBox.getBounds(), juce::Rectangle<int> (66, 274, 261, 28));
    // Three buttons of 84 with gaps of 4 run from 331 to 591. The 253 pixels left for them do not
    // divide by three, which leaves one pixel over before 592.
    const int trigX[3] = { 331, 419, 507 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (page.trigButtons[(size_t) i].getBounds(), juce::Rectangle<int> (trigX[i], 274, 84, 28)) << i;
    juce::Label* labels[5] = { &page.rateLabel, &page.depthLabel, &page.phaseLabel, &page.smoothLabel, &page.delayLabel };
    juce::Slider* knobs[5] = { &page.rateKnob, &page.depthKnob, &page.phaseKnob, &page.smoothKnob, &page.delayKnob };
    // The 588 pixels inside the margins give five columns of 117, and the last takes the
    // remainder: 588 - 4 * 117 = 120. Knobs are inset by 6 on both sides, hence 105 and 108.
    const int capX[5] = { 6, 123, 240, 357, 474 };
    for (int c = 0; c < 5; ++c)
    {
        EXPECT_EQ (labels[c]->getBounds(), juce::Rectangle<int> (capX[c], 304, c < 4 ? 117 : 120, 14)) << c;
        EXPECT_EQ (knobs[c]->getBounds(), juce::Rectangle<int> (capX[c] + 6, 318, c < 4 ? 105 : 108, 78)) << c;
    }
    // Both knobs use one rectangle because they replace each other: the SYNC button decides which
    // of the two is visible.
    EXPECT_EQ (page.syncDivKnob.getBounds(), page.rateKnob.getBounds());
    EXPECT_EQ (page.hintLabel.getBounds(), juce::Rectangle<int> (6, 400, 588, 16));

    // A new record: Sine, FREE, grid 8, Fwd, PT, SYNC off with the division box disabled on 1/4.
    EXPECT_TRUE (page.waveButtons[0].getToggleState());
    EXPECT_TRUE (page.trigButtons[0].getToggleState());
    EXPECT_TRUE (page.toolButtons[0].getToggleState());
    // The grid box uses the grid size itself as the item id, unlike the division and direction
    // boxes, whose ids are index + 1.
    EXPECT_EQ (page.gridBox.getSelectedId(), 8);
    EXPECT_EQ (page.directionBox.getText(), "Fwd");
    EXPECT_EQ (page.syncDivBox.getText(), "1/4");
    EXPECT_FALSE (page.syncDivBox.isEnabled());
    EXPECT_EQ (page.rateKnob.getTextFromValue (page.rateKnob.getValue()), "1.00 Hz");
    EXPECT_EQ (page.depthKnob.paramId, "");
    // The page was built with index 0, and the parameter id counts from 1.
    EXPECT_EQ (page.smoothKnob.paramId, "lfo1_smooth");
}

TEST (LfoPage, DivisionTextsAndTheReversedKnob)
{
    // The expected numbers are knob positions, not stored divisions. Spaces and letter case are
    // ignored, and a text that names no division, such as "3/4" or an empty one, falls to 0, the
    // position of "2/1".
    const std::pair<const char*, double> cases[] = { { "1/4d", 3 }, { "  1/4D ", 3 }, { "1/32", 8 }, { "1/1", 1 },
                                                     { "3/4", 0 }, { "2/1", 0 }, { "", 0 } };
    for (auto [text, value] : cases)
        EXPECT_DOUBLE_EQ (LfoPanel::divisionValue (text), value) << text;
    EXPECT_EQ (LfoPanel::divisionText (8.0), "1/32");
    EXPECT_EQ (LfoPanel::divisionText (0.0), "2/1");
    // A position past the end is held to the last one, so 12 reads like 8.
    EXPECT_EQ (LfoPanel::divisionText (12.0), "1/32");
    // The knob runs against the stored index: position = 8 - division, with the division held to
    // 0..8 first. So -3 counts as 0 and gives 8, and 11 counts as 8 and gives 0.
    EXPECT_DOUBLE_EQ (LfoPanel::knobForDivision (-3), 8.0);
    EXPECT_DOUBLE_EQ (LfoPanel::knobForDivision (11), 0.0);

    ModLfoData lfo;
    LfoPanel page (lfo, 2);
    // The chooser lists the division row's values in order, each under its name, id = division + 1.
    ASSERT_EQ (page.syncDivBox.getNumItems(), (int) kSyncDivNames.size());
    for (int i = 0; i < page.syncDivBox.getNumItems(); ++i)
    {
        EXPECT_EQ (page.syncDivBox.getItemId (i), i + 1) << i;
        EXPECT_EQ (page.syncDivBox.getItemText (i), kSyncDivNames[(size_t) i]) << i;
    }
    // The direction chooser comes from its row the same way, and stores what is picked.
    ASSERT_EQ (page.directionBox.getNumItems(), (int) kLfoDirectionNames.size());
    for (int i = 0; i < page.directionBox.getNumItems(); ++i)
    {
        EXPECT_EQ (page.directionBox.getItemId (i), i + 1) << i;
        EXPECT_EQ (page.directionBox.getItemText (i), kLfoDirectionNames[(size_t) i]) << i;
    }
    // The combo box sends its change through the message queue, so the loop has to run before the
    // record shows it. Id 3 is stored as index 2.
    page.directionBox.setSelectedId (3);
    guitest::runFor (20);
    EXPECT_EQ (lfo.direction.load(), 2);
    lfo.direction.store (1);
    // A value written straight into the record shows on the page once syncFromData has run.
    page.syncFromData();
    EXPECT_EQ (page.directionBox.getText(), "Rev");

    int calls = 0;
    page.onChange = [&] { ++calls; };
    EXPECT_DOUBLE_EQ (page.syncDivKnob.getValue(), 4.0);   // division 4 = "1/4"
    page.syncDivKnob.setValue (4.0, juce::sendNotificationSync);                      // same step: nothing
    EXPECT_EQ (calls, 0);
    // "1/4d" is knob position 3, so the stored division is 8 - 3 = 5 and the box shows id 6.
    page.syncDivKnob.setValue (page.syncDivKnob.getValueFromText ("1/4d"), juce::sendNotificationSync);
    EXPECT_EQ (lfo.syncDiv.load(), 5);
    EXPECT_EQ (page.syncDivBox.getSelectedId(), 6);
    EXPECT_EQ (calls, 1);

    // The other way round: id 4 is division 3, and the knob follows to 8 - 3 = 5. Moving the knob
    // to match must not report a second change, so the count goes from 1 to 2.
    page.syncDivBox.setSelectedId (4);                    // "1/8D"
    guitest::runFor (20);
    EXPECT_EQ (lfo.syncDiv.load(), 3);
    EXPECT_DOUBLE_EQ (page.syncDivKnob.getValue(), 5.0);
    EXPECT_EQ (calls, 2);

    page.syncButton.triggerClick();
    guitest::runFor (20);
    EXPECT_TRUE (lfo.synced.load());
    EXPECT_FALSE (page.rateKnob.isVisible());
    EXPECT_TRUE (page.syncDivKnob.isVisible());
    EXPECT_EQ (page.rateLabel.getText(), "DIV");
    EXPECT_TRUE (page.syncDivBox.isEnabled());
}

TEST (LfoPage, SnapWaveButtonsToolsAndSync)
{
    ModLfoData lfo;
    LfoPanel page (lfo, 0);
    int calls = 0;
    page.onChange = [&] { ++calls; };

    page.phaseKnob.setValue (0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (lfo.phase.load(), 0.3f);
    // On the grid of 8, 0.3 * 8 = 2.4 rounds to 2, and 2 / 8 = 0.25.
    page.phaseKnob.onExtraMenuItem (PhaseSlider::snapItem);   // snapping on quantises at once
    EXPECT_TRUE (page.phaseKnob.snapToGrid);
    EXPECT_FLOAT_EQ (lfo.phase.load(), 0.25f);
    // 0.94 * 8 = 7.52 rounds to 8, which gives 1.0. The phase stays at the top end and does not
    // wrap to 0, and the knob itself moves to the snapped value.
    page.phaseKnob.setValue (0.94, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (lfo.phase.load(), 1.0f);
    EXPECT_DOUBLE_EQ (page.phaseKnob.getValue(), 1.0);
    // The next knob move picks up the new grid from the record without a page refresh: 0.05 * 16 =
    // 0.8 rounds to 1, and 1 / 16 = 0.0625.
    lfo.gridX = 16;
    page.phaseKnob.setValue (0.05, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (lfo.phase.load(), 0.0625f);
    page.phaseKnob.onExtraMenuItem (PhaseSlider::snapItem);   // off: nothing changes
    EXPECT_FLOAT_EQ (lfo.phase.load(), 0.0625f);
    juce::PopupMenu m;
    page.phaseKnob.addExtraMenuItems (m);
    ASSERT_EQ (guitest::items (m).size(), 1u);
    EXPECT_EQ (guitest::items (m)[0].text, "Snap to Grid");
    EXPECT_FALSE (guitest::items (m)[0].ticked);

    // Five points stand for a drawn shape; choosing a built-in wave must drop it, or the record
    // would keep both.
    lfo.setNumPoints (5);
    calls = 0;
    page.waveButtons[0].triggerClick();                         // already lit: still clears and calls
    guitest::runFor (20);
    EXPECT_EQ (lfo.pointCount(), 0);
    EXPECT_EQ (calls, 1);
    page.waveButtons[4].triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (lfo.wave.load(), 4);

    // The tool belongs to the editor and not to the record, so picking one must not report a
    // change.
    calls = 0;
    page.toolButtons[2].triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (page.preview.tool, 2);
    EXPECT_EQ (calls, 0);

    // Values outside the choices are shown as the nearest button: wave 9 lights the sixth and
    // trigger -2 the first. A grid of 5 has no item, so the box shows none, and the record keeps
    // its 5.
    lfo.wave = 9;
    lfo.trigMode = -2;
    lfo.gridX = 5;
    lfo.rate = 3.5f;
    page.syncFromData();
    EXPECT_EQ (calls, 0);
    EXPECT_TRUE (page.waveButtons[5].getToggleState());
    EXPECT_TRUE (page.trigButtons[0].getToggleState());
    EXPECT_EQ (page.gridBox.getSelectedId(), 0);
    EXPECT_DOUBLE_EQ (page.rateKnob.getValue(), 3.5);
    EXPECT_EQ (page.preview.tool, 2);
    EXPECT_EQ (lfo.gridX.load(), 5);
}

TEST (LfoShape, DoubleClickOnSineGivesSeventeenPointsAndLimitsHold)
{
    PreviewRig r;
    r.doubleClick (r.at (0.5f, 0.5f));
    const auto s = r.shape();
    ASSERT_EQ (s.size(), 17u);
    // The sine becomes 16 points spaced 1/15 apart, and the click adds the seventeenth. The second
    // point is therefore sin (2 pi / 15) = sin 24 degrees = 0.4067.
    EXPECT_NEAR (s[1].second, 0.4067f, 1e-4f);
    EXPECT_FLOAT_EQ (s.front().first, 0.0f);
    EXPECT_FLOAT_EQ (s.back().first, 1.0f);
    EXPECT_NEAR (s.back().second, 0.0f, 1e-5f);
    // Counts matches instead of relying on an index. The click at 0.5 falls between 7/15 and 8/15,
    // so no sampled point can be mistaken for it.
    int clicked = 0;
    for (auto [t, v] : s)
        clicked += std::abs (t - 0.5f) < 1e-6f && std::abs (v - 0.5f) < 1e-5f;
    EXPECT_EQ (clicked, 1);
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_LE (s[i - 1].first, s[i].first);
    // The conversion to points and the added point are reported together, as one change.
    EXPECT_EQ (r.changes, 1);

    // 32 points: nothing added (still a call); a two-point shape keeps its two points.
    while (r.lfo.pointCount() < 32)
        r.preview.addPointAt (r.preview.plot(), r.at (0.77f, 0.1f), 46.0f);
    // The count of changes goes from 1 to 2 here, so the direct addPointAt calls that filled the
    // shape did not report themselves.
    r.doubleClick (r.at (0.23f, -0.9f));
    EXPECT_EQ (r.lfo.pointCount(), 32);
    EXPECT_EQ (r.changes, 2);
    r.points ({ { 0, 0 }, { 1, 0 } });
    // On a longer shape a double-click on a point removes it; with two points left the request is
    // refused.
    r.doubleClick (r.at (0, 0));
    EXPECT_EQ (r.lfo.pointCount(), 2);

    // Removing the first point makes its neighbour the start, at time 0.
    r.points ({ { 0, 0.2f }, { 0.3f, 0.5f }, { 1, 0 } });
    // The neighbour keeps its value of 0.5, and its time is pulled from 0.3 to 0.
    r.doubleClick (r.at (0, 0.2f));
    expectShape (r.shape(), { { 0, 0.5f }, { 1, 0 } });
}

TEST (LfoShape, DragsStopBeforeNeighboursAndEndsKeepTheirTimes)
{
    PreviewRig r;
    r.points ({ { 0, 0 }, { 0.3f, 0 }, { 0.5f, 0 }, { 1, 0 } });
    r.preview.press (r.at (0.3f, 0), {});
    ASSERT_EQ (r.preview.dragIndex, 1);
    // The pointer goes past the neighbour at 0.5, so the time stops 0.005 before it, at 0.495. The
    // value is free and follows the pointer.
    r.preview.glisser (r.at (0.9f, 0.5f), {});
    EXPECT_NEAR (r.lfo.points[1].t.load(), 0.495f, 1e-6f);
    EXPECT_NEAR (r.lfo.points[1].v.load(), 0.5f, 1e-5f);
    // A full second between presses keeps the next one from being taken as the second half of a
    // double-click.
    r.now += 1000;
    r.preview.press (r.at (1, 0), {});
    r.preview.glisser (r.at (0.2f, 0.25f), {});
    EXPECT_FLOAT_EQ (r.lfo.points[3].t.load(), 1.0f);
    EXPECT_NEAR (r.lfo.points[3].v.load(), 0.25f, 1e-5f);

    // Depth 0: drags and added points leave values at 0.
    r.lfo.depth = 0.0f;
    r.now += 1000;
    // With no depth the shape is drawn flat on the centre line, so the point is picked there. It
    // sits at 4 + 0.495 * 200 = 103, one pixel from the press.
    r.preview.press ({ 4.0f + 0.5f * 200.0f, 54.0f }, {});
    ASSERT_EQ (r.preview.dragIndex, 1);
    r.preview.glisser ({ 104.0f, 0.0f }, {});
    // At zero amplitude a height says nothing about a value, so the point keeps the 0.5 it got
    // from the first drag.
    EXPECT_NEAR (r.lfo.points[1].v.load(), 0.5f, 1e-5f);
    r.preview.addPointAt (r.preview.plot(), { 150.0f, 10.0f }, r.preview.amplitude());
    // The new point lands at time (150 - 4) / 200 = 0.73 and takes index 3, in front of the end
    // point. That one holds 0.25, so reading 0 shows that the insertion took place.
    EXPECT_FLOAT_EQ (r.lfo.points[3].v.load(), 0.0f);
}

TEST (LfoShape, StampsGiveTheirSegments)
{
    PreviewRig r;
    r.points ({ { 0, 0 }, { 1, 0 } });
    r.preview.tool = 1;
    // Cells count from 0 and are 1/8 wide here, so cell 2 covers 0.25 to 0.375. Stamping cell 3
    // next replaces the shared edge at 0.375 instead of doubling it, which is why five points
    // remain and not six.
    r.preview.stampCell (2, 0.5f);
    r.preview.stampCell (3, -0.5f);
    expectShape (r.shape(), { { 0, 0 }, { 0.25f, 0.5f }, { 0.375f, -0.5f }, { 0.5f, -0.5f }, { 1, 0 } });

    // For these two tools the height of the click sets the size alone: tool 2 rises from -0.6 to
    // 0.6 and tool 3 falls from 0.6 to -0.6, whichever side of the centre was clicked.
    for (auto [tool, v] : { std::pair { 2, 0.6f }, { 2, -0.6f }, { 3, 0.6f }, { 3, -0.6f } })
    {
        r.points ({ { 0, 0 }, { 1, 0 } });
        r.preview.tool = tool;
        // The left edge of cell 0 is the start of the shape, so the start point takes the new
        // value and the result has three points.
        r.preview.stampCell (0, v);
        const float s = tool == 2 ? -0.6f : 0.6f;
        expectShape (r.shape(), { { 0, s }, { 0.125f, -s }, { 1, 0 } });
    }

    // A built-in waveform starts from a flat line; one drag event from cell 1 to 5 stamps 1..5.
    r.lfo.setNumPoints (0);
    r.preview.tool = 1;
    // 0.19 * 8 = 1.52 is cell 1, and the drag to 0.69 * 8 = 5.52 is cell 5. The cells skipped
    // between the two events must be filled in from lastStampCell.
    r.preview.press (r.at (0.19f, 0.5f), {});
    EXPECT_EQ (r.preview.lastStampCell, 1);
    r.preview.glisser (r.at (0.69f, 0.5f), {});
    const auto s = r.shape();
    ASSERT_EQ (s.size(), 8u);   // 0, 1/8 .. 6/8, 1
    for (size_t i = 1; i <= 6; ++i)
    {
        EXPECT_NEAR (s[i].first, (float) i / 8.0f, 1e-6f);
        EXPECT_NEAR (s[i].second, 0.5f, 1e-5f);
    }
    // One change for the press and one for the drag, however many cells the drag covered.
    EXPECT_EQ (r.changes, 2);
}

TEST (LfoShape, KeysMenuAndTheDoubleClickClock)
{
    PreviewRig r;
    r.points ({ { 0, 0 }, { 0.25f, 0.5f }, { 0.5f, -0.5f }, { 1, 0 } });
    r.preview.selection.add (1);
    // With the command key held, Delete is not taken: the result is false and the selected point
    // stays.
    EXPECT_FALSE (r.preview.handleKey (juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (r.lfo.pointCount(), 4);
    // Removing the point also empties the selection; otherwise the next Delete would act on
    // whatever point now has that index.
    EXPECT_TRUE (r.preview.handleKey (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (r.lfo.pointCount(), 3);
    EXPECT_FALSE (r.preview.handleKey (juce::KeyPress (juce::KeyPress::deleteKey)));   // nothing selected

    // Catches the menu in place of showing it, so its items can be read without a click.
    widgettest::MenuCapture menus;
    r.preview.press (r.at (0, 0), juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (menus.shown, 1);
    const auto items = guitest::items (menus.menu);
    ASSERT_EQ (items.size(), 4u);   // with the separator
    EXPECT_EQ (items[1].text, "Supprimer ce point");
    // The menu refuses the first point even with three points left, whereas a double-click may
    // remove it and let its neighbour take over the start.
    EXPECT_FALSE (items[1].enabled);   // the first point

    // Three presses at one place within 449 ms: press, double-click, press.
    PreviewRig c;
    c.points ({ { 0, 0 }, { 1, 0 } });
    const auto p = c.at (0.5f, 0.3f);
    c.preview.press (p, {});
    c.now += 200;
    c.preview.press (p, {});
    EXPECT_EQ (c.lfo.pointCount(), 3);
    // The double-click sets the click time back to 0, so that a third quick press starts afresh
    // instead of pairing with the second.
    EXPECT_EQ (c.preview.lastClickTime, 0u);
    c.now += 100;
    c.preview.press (p, {});
    EXPECT_EQ (c.lfo.pointCount(), 3);
    // The third press grabs the point that the second one added. Taken as another double-click, it
    // would have removed that point and left two.
    EXPECT_EQ (c.preview.dragIndex, 1);
}
