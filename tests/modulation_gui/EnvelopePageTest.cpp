// The envelope graph (geometry, hit order, drag limits, an empty plot), the envelope page (sync,
// trigger buttons, caption widths, a drag to 0 s) and the MOD page frame (tab layout, callbacks).
#include "WidgetTestSupport.h"
#include "support/EditorHarness.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "core/modulation/GlobalModulation.h"
#include "ui/modulation/EnvelopePanel.h"
#include "ui/modulation/ModulationEditor.h"
#include <algorithm>
#include <cmath>

namespace
{
/** A graph of 212 x 112 (plot 200 x 100 at (6, 6)) on its own record. */
struct GraphRig
{
    GraphRig()
    {
        graph.setSize (212, 112);
        graph.onChange = [this] { ++changes; };
    }
    // Puts the graph in the middle of a drag without mouse events, then sends one move. The points
    // are recomputed first because the record may have changed since the last layout. The start
    // position matters for the curve handles, which move relative to it; the point handles follow
    // the target position, so their tests pass an empty start.
    void drag (int handle, juce::Point<float> from, juce::Point<float> to)
    {
        graph.computePoints (graph.plotArea());
        graph.dragIndex = handle;
        graph.lastMouse = from;
        graph.dragTo (to);
    }
    // Declared before the graph, which keeps this record's address; the record is therefore built
    // first and destroyed last.
    ModEnvData env;
    EnvelopeGraph graph { &env };
    int changes = 0;
};

// Leaves the sustain and the curves alone, so they keep their defaults or whatever an earlier step
// set.
void setTimes (ModEnvData& e, float a, float h, float d, float r)
{
    e.attack = a; e.hold = h; e.decay = d; e.release = r;
}
} // namespace

TEST (EnvelopeGraph, PointsAndDiamondsFollowTheRecord)
{
    GraphRig g;
    setTimes (g.env, 1.0f, 0.5f, 1.0f, 2.0f);
    g.env.sustain = 0.5f;
    // The times add up to 4.5 s, and 5.33 s over 553 px makes 103.75 px per second, so P1 lies at
    // x 103.75.
    g.graph.computePoints ({ 0.0f, 0.0f, 553.0f, 100.0f });   // total 1.18 * 4.5 + 0.02 = 5.33 s
    const float total = 5.33f, w = 553.0f;
    const auto& p = g.graph.points;
    // Levels are drawn upwards while y grows downwards: level 0 is y 100, the peak is y 0 and a
    // sustain of 0.5 is y 50.
    EXPECT_EQ (p[0], juce::Point<float> (0.0f, 100.0f));
    EXPECT_NEAR (p[1].x, 1.0f / total * w, 1e-3f);
    EXPECT_FLOAT_EQ (p[1].y, 0.0f);
    EXPECT_NEAR (p[2].x, 1.5f / total * w, 1e-3f);
    EXPECT_NEAR (p[3].x, 2.5f / total * w, 1e-3f);
    EXPECT_FLOAT_EQ (p[3].y, 50.0f);
    EXPECT_NEAR (p[4].x, 4.5f / total * w, 1e-3f);
    // Curve 0: the diamond is the segment's midpoint; +1 bows towards the start's level.
    EXPECT_NEAR (g.graph.curveHandles[0].x, (p[0].x + p[1].x) / 2, 1e-3f);
    EXPECT_NEAR (g.graph.curveHandles[0].y, 50.0f, 1e-3f);
    g.env.atkCurve = 1.0f;
    // A changed curve shows only after the points are computed again. The diamond sits at the
    // middle of a quadratic curve: a quarter of each end's y plus half of the control's.
    g.graph.computePoints ({ 0.0f, 0.0f, 553.0f, 100.0f });
    EXPECT_NEAR (g.graph.curveHandles[0].y, 72.5f, 1e-3f);   // control at 95: 25 + 47.5
    EXPECT_GT (g.graph.curveHandles[0].y, 50.0f);
}

TEST (EnvelopeGraph, DiamondsWinTheHitTestWithinNineThenHandlesWithinEleven)
{
    GraphRig g;
    // Sets the positions directly, so the distances do not depend on the layout. P1 and the first
    // diamond are 8 px apart to make their zones overlap; the other two diamonds are far out of
    // reach.
    g.graph.points = { juce::Point<float> {}, { 50, 50 }, { 100, 50 }, { 150, 50 }, { 200, 50 } };
    g.graph.curveHandles = { juce::Point<float> { 58, 50 }, { 300, 300 }, { 400, 400 } };
    EXPECT_EQ (g.graph.hitTest ({ 54, 50 }), EnvelopeGraph::attackCurve);   // 4 from both: the diamond
    // Only 1.5 px from P1, yet the point wins just because the diamond is out of its own range of
    // nine.
    EXPECT_EQ (g.graph.hitTest ({ 48.5f, 50 }), 1);                          // 9.5 from the diamond
    EXPECT_EQ (g.graph.hitTest ({ 40, 50 }), 1);                             // 10 from P1, 18 from the diamond
    EXPECT_EQ (g.graph.hitTest ({ 39, 50 }), EnvelopeGraph::none);           // 11: not closer than 11
    EXPECT_EQ (g.graph.hitTest ({ 408, 400 }), EnvelopeGraph::releaseCurve);
    EXPECT_EQ (g.graph.hitTest ({ 150, 60.5f }), 3);
}

TEST (EnvelopeGraph, DragsStayWithinTheirLimits)
{
    GraphRig g;
    // All times 0: total 0.02 s; P1 dragged to the right edge gives 0.02 s, then grows per event.
    setTimes (g.env, 0, 0, 0, 0);
    // The plot starts at x 6 and is 200 px wide, so x 206 is its right edge and stands for the
    // whole 0.02 s.
    g.drag (1, { 6, 106 }, { 206, 6 });
    EXPECT_NEAR (g.env.attack.load(), 0.02f, 1e-6f);
    // x 300 is held to the right edge. Each event measures against the total that the previous one
    // left, so the attack grows by a factor of 1.18 plus 0.02 s: 0.02 becomes 0.0436.
    g.graph.dragTo ({ 300, 6 });
    EXPECT_NEAR (g.env.attack.load(), 1.18f * 0.02f + 0.02f, 1e-6f);
    // At that growth the 15 s limit is reached after about 30 events; the rest show that it holds.
    for (int i = 0; i < 200; ++i)
        g.graph.dragTo ({ 300, 6 });
    EXPECT_FLOAT_EQ (g.env.attack.load(), 15.0f);

    setTimes (g.env, 1, 1, 1, 1);
    g.drag (2, {}, { -50, 0 });                    // P2 left of P1: hold 0, never negative
    EXPECT_FLOAT_EQ (g.env.hold.load(), 0.0f);
    setTimes (g.env, 10, 4, 10, 10);
    // The right edge is about 40 s here, which less the attack of 10 s would leave some 30 s of
    // hold, so the upper limit of 5 s takes effect.
    for (int i = 0; i < 20; ++i)
        g.drag (2, {}, { 1000, 0 });
    EXPECT_FLOAT_EQ (g.env.hold.load(), 5.0f);
    // P3 carries two values: its x sets the decay and its y the sustain, so one drag drives both
    // to their limits.
    g.drag (3, {}, { 1000, -500 });               // above the plot: sustain 1
    EXPECT_FLOAT_EQ (g.env.sustain.load(), 1.0f);
    EXPECT_FLOAT_EQ (g.env.decay.load(), 15.0f);
    g.drag (3, {}, { 1000, 900 });                // below: 0
    EXPECT_FLOAT_EQ (g.env.sustain.load(), 0.0f);
    // Release is measured from P3. With 10 + 5 + 15 s before it and an edge near 47.2 s, about 17
    // s would remain, and 15 is the limit.
    g.drag (4, {}, { 5000, 0 });
    EXPECT_FLOAT_EQ (g.env.release.load(), 15.0f);
    g.drag (4, {}, { -5, 0 });
    EXPECT_FLOAT_EQ (g.env.release.load(), 0.0f);

    // Curves: +2.2 per plot height upwards, limited to -1..1.
    g.env.decCurve = 0.0f;
    // 25 px up on a plot 100 px high is 0.25 * 2.2 = 0.55.
    g.drag (EnvelopeGraph::decayCurve, { 0, 100 }, { 0, 75 });   // a quarter of the height up
    EXPECT_NEAR (g.env.decCurve.load(), 0.55f, 1e-5f);
    g.graph.dragTo ({ 0, -900 });
    EXPECT_FLOAT_EQ (g.env.decCurve.load(), 1.0f);
    g.graph.dragTo ({ 0, 2000 });
    EXPECT_FLOAT_EQ (g.env.decCurve.load(), -1.0f);
    EXPECT_GT (g.changes, 0);
}

TEST (EnvelopeGraph, APlotWithoutAreaIgnoresDragsAndAGraphWithoutRecordDrawsOnlyTheGrid)
{
    // The plot loses 6 px on each side, so a side of 12 leaves nothing and a side of 5 less than
    // nothing. Either dimension alone must be enough to stop a drag, since positions are scaled by
    // both.
    for (auto size : { juce::Point<int> { 12, 80 }, { 80, 12 }, { 5, 5 } })
    {
        GraphRig g;
        g.graph.setSize (size.x, size.y);
        setTimes (g.env, 1, 1, 1, 1);
        for (int handle : { 1, 2, 3, 4, 10, 11, 12 })
            g.drag (handle, {}, { 40, 40 });
        EXPECT_FLOAT_EQ (g.env.attack.load(), 1.0f);
        // 0.8 is the record's default sustain, which setTimes does not touch.
        EXPECT_FLOAT_EQ (g.env.sustain.load(), 0.8f);
        EXPECT_FLOAT_EQ (g.env.atkCurve.load(), 0.0f);
        // An ignored drag must not report a change either.
        EXPECT_EQ (g.changes, 0);
        guitest::paint (g.graph);   // paints without a fault
    }
    EnvelopeGraph empty;
    empty.setSize (200, 100);
    empty.dragIndex = 1;
    // There is no record to write to, so the move has to end before it touches one.
    empty.dragTo ({ 100, 50 });
    const auto image = guitest::paint (empty);
    EXPECT_TRUE (guitest::near (image.getPixelAt (90, 35), juce::Colour (0xff0a0806)));
}

TEST (EnvelopePage, SyncShowsTheRecordWithoutCallingAndTrigTwoShowsRetrig)
{
    ModEnvData env;
    // The index counts from 0 while the parameter ids count from 1, so index 1 gives "env2_".
    EnvelopePanel page (env, 1);
    int calls = 0;
    page.onChange = [&] { ++calls; };
    EXPECT_EQ (page.attackKnob.paramId, "env2_attack");
    EXPECT_EQ (page.releaseKnob.paramId, "env2_release");
    EXPECT_TRUE (page.retrigButton.getToggleState());   // default trig 1

    env.attack = 2.5f;
    env.sustain = 0.25f;
    env.trig = 2;
    // Writing to the record does not move the knobs by itself; this call copies the values over.
    page.syncFromData();
    // If the sync notified, merely showing a record would be reported as a user's edit.
    EXPECT_EQ (calls, 0);
    EXPECT_DOUBLE_EQ (page.attackKnob.getValue(), 2.5);
    EXPECT_DOUBLE_EQ (page.sustainKnob.getValue(), 0.25);
    // The times with three decimals and " s", the sustain with two and no unit.
    EXPECT_EQ (page.sustainKnob.getTextFromValue (0.25), "0.25");
    EXPECT_EQ (page.attackKnob.getTextFromValue (2.5), "2.500 s");
    EXPECT_EQ (page.holdKnob.getTextFromValue (0.0), "0.000 s");
    EXPECT_NEAR (page.sustainKnob.getValueFromText ("0.4"), 0.4, 1e-9);
    // Mode 2 has no button of its own on the page and lights the retrigger button, as mode 1 does.
    EXPECT_TRUE (page.retrigButton.getToggleState());
    env.trig = 0;
    page.syncFromData();
    EXPECT_TRUE (page.freeButton.getToggleState());
    EXPECT_FALSE (page.retrigButton.getToggleState());
    EXPECT_EQ (calls, 0);

    // Trigger buttons store their mode and call, also when already on.
    page.retrigButton.triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the stored mode can
    // be checked.
    guitest::runFor (20);
    EXPECT_EQ (env.trig.load(), 1);
    page.retrigButton.triggerClick();
    guitest::runFor (20);
    EXPECT_EQ (env.trig.load(), 1);
    // A second click on the lit button must not switch it off, or no mode would be shown.
    EXPECT_TRUE (page.retrigButton.getToggleState());
    EXPECT_EQ (calls, 2);

    // A knob edit stores its field and calls once.
    page.decayKnob.setValue (3.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (env.decay.load(), 3.0f);
    EXPECT_EQ (calls, 3);
    // A depth edit through a target calls too.
    page.holdKnob.target->onChanged();
    EXPECT_EQ (calls, 4);
}

TEST (EnvelopePage, CaptionsCoverTheRowAndAGraphDragToZeroKeepsZero)
{
    ModEnvData env;
    EnvelopePanel page (env, 0);
    // Widths that do not divide by five: the last caption takes the remainder. At 604 the row is
    // 592 wide, four captions get 118 and the last gets 120. At 17 only 5 px remain, one for each.
    for (int W : { 600, 601, 603, 604, 17 })
    {
        page.setSize (W, 420);
        const int w = W - 12;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ (page.stageLabels[(size_t) c].getWidth(), w / 5) << W;
        EXPECT_EQ (page.stageLabels[4].getWidth(), w - 4 * (w / 5)) << W;
        EXPECT_EQ (page.stageLabels[4].getRight(), 6 + w) << W;
    }
    page.setSize (600, 420);
    // The rows are stacked from the bottom of a 412 px area: knobs 78, captions 14, buttons 20.
    // That puts the buttons at y 304, and the graph takes what is left above them, less a gap of
    // 4.
    EXPECT_EQ (page.freeButton.getBounds(), juce::Rectangle<int> (7, 4 + 412 - 78 - 14 - 20, 60, 20));
    EXPECT_EQ (page.retrigButton.getX(), 69);
    EXPECT_EQ (page.graph.getBounds(), juce::Rectangle<int> (6, 4, 588, 412 - 78 - 14 - 20 - 4));
    EXPECT_EQ (page.attackKnob.getBounds(), juce::Rectangle<int> (10, 4 + 412 - 78, 117 - 8, 78));

    int calls = 0;
    page.onChange = [&] { ++calls; };
    page.graph.computePoints (page.graph.plotArea());
    page.graph.dragIndex = 1;
    // The target is left of the plot, which means an attack of 0 s.
    page.graph.dragTo ({ -20.0f, 10.0f });
    EXPECT_FLOAT_EQ (env.attack.load(), 0.0f);
    // The knob cannot show 0. Its raised value must not travel back, or the drag would end with
    // 0.001 in the record.
    EXPECT_DOUBLE_EQ (page.attackKnob.getValue(), 0.001);   // the knob shows its minimum
    EXPECT_FLOAT_EQ (env.attack.load(), 0.0f);            // the record keeps 0
    EXPECT_EQ (calls, 1);
}

TEST (ModFrame, TabsLayoutAndOnePageShown)
{
    // Both arrays come before the editor so that they outlive it.
    std::array<ModEnvData, 4> envs;
    std::array<ModLfoData, 4> lfos;
    ModulationEditor mod (envs, lfos);
    mod.setSize (900, 500);
    // Tabs are 64 px wide and start 68 px apart. Between the fourth and the fifth the step is 84,
    // which leaves room for the separator at x 276 to 292.
    const int xs[8] = { 6, 74, 142, 210, 294, 362, 430, 498 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (mod.tabs[(size_t) i].getBounds(), juce::Rectangle<int> (xs[i], 6, 64, 28)) << i;
    EXPECT_EQ (mod.separator.getBounds(), juce::Rectangle<int> (276, 4, 16, 32));
    // Page 2 is hidden at this point, so the check also shows that pages get their bounds before
    // they are shown.
    EXPECT_EQ (mod.envPanels[2]->getBounds(), juce::Rectangle<int> (4, 40, 892, 456));
    EXPECT_TRUE (mod.envPanels[0]->isVisible());
    EXPECT_TRUE (mod.tabs[0].getToggleState());

    // The second round clicks the tab that is already selected; it must stay lit and its page must
    // stay visible.
    for (int twice = 0; twice < 2; ++twice)
    {
        mod.tabs[6].triggerClick();
        guitest::runFor (20);
        EXPECT_EQ (mod.currentTab, 6);
        EXPECT_TRUE (mod.tabs[6].getToggleState());
        for (int n = 0; n < 4; ++n)
        {
            EXPECT_FALSE (mod.envPanels[n]->isVisible());
            // Tabs 0 to 3 are envelopes and 4 to 7 are LFOs, so tab 6 shows LFO page 2.
            EXPECT_EQ (mod.lfoPanels[n]->isVisible(), n == 2);
        }
    }
    EXPECT_FALSE (mod.tabs[0].getToggleState());

    // A small page: slices shrink to nothing, pages get no height.
    mod.setSize (300, 30);
    EXPECT_EQ (mod.tabs[7].getWidth(), 0);
    EXPECT_EQ (mod.envPanels[0]->getHeight(), 0);
}

TEST (ModFrame, AnEditWritesItsRecordAndARefreshReadsItBack)
{
    std::array<ModEnvData, 4> envs;
    std::array<ModLfoData, 4> lfos;
    ModulationEditor mod (envs, lfos);
    mod.setSize (900, 500);
    mod.envPanels[1]->sustainKnob.setValue (0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (mod.envs[1].sustain.load(), 0.3f);

    mod.envs[3].release = 4.0f;
    // The knob follows a record written from outside only after this call.
    mod.syncAllFromData();
    EXPECT_DOUBLE_EQ (mod.envPanels[3]->releaseKnob.getValue(), 4.0);
}

TEST (ModFrame, AnLfoEditOnThePageChangesTheRenderedLfoOutput)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("mod/lfo1"));
    auto* page = dynamic_cast<LfoPanel*> (h.find ("lfoPanel1"));
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->isShowing());

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    auto& globalMod = PerformanceSide (h.processor).globalMod;
    // Returns the largest output magnitude seen at the ends of eight blocks. A single reading
    // could fall near a zero crossing of the LFO and look like silence.
    auto peak = [&]
    {
        float most = 0.0f;
        for (int b = 0; b < 8; ++b)
        {
            buffer.clear();
            audioProcessor (h.processor).processBlock (buffer, midi);
            most = std::max (most, std::abs (globalMod.lfoEngine.outputs()[0]));
        }
        return most;
    };
    // Shows that the LFO is running before the edit; otherwise the near-zero peak at the end would
    // prove nothing.
    EXPECT_GT (peak(), 0.1f);
    page->depthKnob.setValue (0.0, juce::sendNotificationSync);   // the user's edit, handed to the processor's LFO 1
    // Reads the processor's own record, to separate an edit that never arrived from an engine that
    // ignores it.
    EXPECT_FLOAT_EQ (ModulationRecords (h.processor).modLfos[0].depth.load(), 0.0f);
    EXPECT_LT (peak(), 1e-6f);
}
