// The modulatable knob: ring geometry and hit test, the octave mapping, linear bars, ring drags
// with their release rule, the hover caption, the display smoothing, the macro dot and the ticker.
#include "WidgetTestSupport.h"
#include "core/realtime/LiveSources.h"
#include "core/modulation/MacroManager.h"
#include "ui/modulation/KnobTicker.h"
#include <cmath>

using namespace widgettest;

namespace
{
float r0Of (ModulatableSlider& k) { return k.depthRings.bodyRadius(); }

/** Draws no knob body, so that probes see only the rings. */
struct SansCorps : juce::LookAndFeel_V4
{
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override {}
};

struct LiveReset
{
    ~LiveReset()
    {
        for (auto* a : { &MpeLiveSource::cc74, &MpeLiveSource::pressure, &MpeLiveSource::pitchbend, &MpeLiveSource::velocity,
                         &MpeLiveSource::modWheel, &MpeLiveSource::keyTrack })
            a->store (0.0f);
        for (auto& v : LfoLiveSource::value) v.store (0.0f);
    }
};
} // namespace

TEST (Knob, RingsStepOutwardFromTheBodyAndStopAtTheEdge)
{
    BoundKnob b;
    b.amounts.cc74.store (0.3f);
    b.amounts.pressure.store (0.2f);
    b.amounts.lfo[1].store (-0.4f);
    b.peindre();
    // The knob's centre is 50 below the top edge (140 x 100 above its text box): the outermost
    // ring keeps its 3.6-pixel stroke and handle inside, and the stack moves in to fit.
    const float r0 = r0Of (b.knob), rMax = 50.0f - 3.6f;
    ASSERT_EQ (b.knob.depthRings.rings.size(), 3u);
    EXPECT_NEAR (b.knob.depthRings.rings[0].radius, rMax - 7.0f, 1e-4);
    EXPECT_NEAR (b.knob.depthRings.rings[1].radius, rMax - 3.5f, 1e-4);
    EXPECT_NEAR (b.knob.depthRings.rings[2].radius, rMax, 1e-4);
    EXPECT_STREQ (b.knob.depthRings.rings[2].label, "LFO 2");
    EXPECT_EQ (b.knob.depthRings.rings[1].amount, &b.amounts.pressure);

    // The injection ring takes the first slot and pushes the sources out by 3.5.
    std::atomic<float> live { 0.3f };
    b.knob.liveValue = &live;
    b.peindre();
    ASSERT_EQ (b.knob.depthRings.rings.size(), 3u);
    EXPECT_NEAR (b.knob.depthRings.rings[0].radius, r0 + 5.5f - 0.3f * r0, 1e-4) << "the stack moved in as far as it may";
    EXPECT_NEAR (b.knob.depthRings.rings[2].radius, rMax, 1e-4);

    // Every source: the stack moves in by at most 0.3 of the body's radius, and the outer rings
    // stop at the room left inside the edges.
    b.knob.liveValue = nullptr;
    for (auto* a : { &b.amounts.cc74, &b.amounts.pressure, &b.amounts.pitchbend, &b.amounts.velocity, &b.amounts.modWheel,
                     &b.amounts.keyTrack, &b.amounts.keyFollow })
        a->store (0.5f);
    for (size_t i = 0; i < 4; ++i) { b.amounts.lfo[i].store (0.5f); b.amounts.env[i].store (0.5f); }
    b.peindre();
    ASSERT_EQ (b.knob.depthRings.rings.size(), 15u);
    EXPECT_NEAR (b.knob.depthRings.rings.front().radius, r0 + 2.0f - 0.3f * r0, 1e-4);
    EXPECT_FLOAT_EQ (b.knob.depthRings.rings.back().radius, rMax);
    EXPECT_FLOAT_EQ (b.knob.depthRings.rings[10].radius, rMax);
}

TEST (Knob, NoDepthDrawsNothingAndIsNotTicked)
{
    BoundKnob b;
    b.amounts.velocity.store (0.0009f);   // below presence
    const auto img = b.peindre();
    EXPECT_TRUE (b.knob.depthRings.rings.empty());
    EXPECT_FALSE (ModulatableSlider::hasAnyAmount (b.amounts));
    EXPECT_FALSE (b.knob.hasSomethingToShow());
    // No depth dot in the top-right corner.
    EXPECT_FALSE (guitest::near (img.getPixelAt (140 - 8, 6), juce::Colour (0xffe8a840), 40));
    b.amounts.velocity.store (0.01f);
    const auto img2 = b.peindre();
    EXPECT_TRUE (guitest::near (img2.getPixelAt (140 - 8, 6), juce::Colour (0xffe8a840), 40)) << guitest::hex (img2.getPixelAt (132, 6));
}

TEST (Knob, RingHitTestTolerances)
{
    BoundKnob b;
    b.amounts.pressure.store (0.25f);
    b.peindre();
    ASSERT_EQ (b.knob.depthRings.rings.size(), 1u);
    const auto c = b.knob.depthRings.ringsCentre();
    const float r = b.knob.depthRings.rings[0].radius, r0 = r0Of (b.knob);
    auto at = [&] (float d) { return b.knob.depthRings.ringAt ({ c.x + d, c.y }); };
    // One ring: 9 px either side.
    EXPECT_EQ (at (r + 8.5f), 0);
    EXPECT_EQ (at (r + 9.5f), -1);
    // The body (under 0.86 R0) is never a ring.
    EXPECT_EQ (at (0.85f * r0), -1);

    b.amounts.cc74.store (0.25f);
    b.peindre();
    ASSERT_EQ (b.knob.depthRings.rings.size(), 2u);
    // Two rings: 4 px, the nearer wins.
    EXPECT_EQ (at (b.knob.depthRings.rings[0].radius + 3.5f), 1);   // 3.5 from ring 0, 0 from ring 1
    EXPECT_EQ (at (b.knob.depthRings.rings[1].radius + 3.9f), 1);
    EXPECT_EQ (at (b.knob.depthRings.rings[1].radius + 4.5f), -1);
    EXPECT_EQ (at (b.knob.depthRings.rings[0].radius - 1.0f), 0);
}

TEST (Knob, OctaveDepthsMultiplyTheValue)
{
    BoundKnob b ("oct");
    SansCorps blank;
    b.knob.setLookAndFeel (&blank);
    b.knob.setRange (20.0, 20000.0);
    b.knob.setSkewFactorFromMidPoint (1000.0);
    b.knob.setValue (1000.0, juce::dontSendNotification);
    b.target.modMin = -10.0f;
    b.target.modMax = 10.0f;
    b.amounts.lfo[0].store (1.0f);
    const auto img = b.peindre();
    ASSERT_EQ (b.knob.depthRings.rings.size(), 1u);
    const auto c = b.knob.depthRings.ringsCentre();
    const float r = b.knob.depthRings.rings[0].radius;
    const auto p = b.knob.getRotaryParameters();
    auto angleOf = [&] (double v) { return p.startAngleRadians + (p.endAngleRadians - p.startAngleRadians) * (float) b.knob.valueToProportionOfLength (v); };
    auto pixelAt = [&] (float a, float rr) { return img.getPixelAt (juce::roundToInt (c.x + rr * std::sin (a)), juce::roundToInt (c.y - rr * std::cos (a))); };
    // The handle (an outlined circle of radius 2.2) sits at the angle of 2000 Hz.
    const float aHandle = angleOf (2000.0);
    EXPECT_GT (pixelAt (aHandle, r + 2.2f).getAlpha(), 0) << "no handle at 2000 Hz";
    // The two-sided arc begins at 500 Hz: drawn just after it, not just before it.
    const float a500 = angleOf (500.0), step = 0.08f;
    EXPECT_GT (pixelAt (a500 + step, r).getAlpha(), 0);
    // At 16 kHz a depth of 1 octave is clamped to the top of the range.
    b.knob.setValue (16000.0, juce::dontSendNotification);
    b.peindre();
    EXPECT_EQ (b.knob.depthRings.rings.size(), 1u);
    b.knob.setLookAndFeel (nullptr);
}

TEST (Knob, LinearFaderBarsKeepNoHitRecordAndPressesMoveTheFader)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b ("", juce::Slider::LinearHorizontal);
    b.knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    b.knob.setSize (200, 30);
    b.amounts.pressure.store (0.3f);
    MpeLiveSource::pressure.store (1.0f);
    LiveReset reset;
    b.knob.tickStep();
    const auto img = b.peindre();
    EXPECT_TRUE (b.knob.depthRings.rings.empty());
    // The depth bar lies under the track at y = H/2 + 5.
    const float p0 = b.knob.getPositionOfValue (0.5), p1 = b.knob.getPositionOfValue (0.8);
    EXPECT_GT (img.getPixelAt (juce::roundToInt ((p0 + p1) / 2.0f), 20).getAlpha(), 0);
    guitest::TestWindow w (b.knob, 200, 30);
    guitest::runFor (100);
    glisser (b.knob, { p1, 20.0f }, { p1, 20.0f });
    relacher (b.knob, { p1, 20.0f });
    EXPECT_NEAR (b.knob.getValue(), 0.8, 0.02);
    EXPECT_FLOAT_EQ (b.amounts.pressure.load(), 0.3f);
}

TEST (Knob, RingDragsCoverTheRangeIn220PixelsAndReleaseClearsResidue)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    b.amounts.pressure.store (0.2f);
    guitest::TestWindow w (b.knob, 140, 120);
    guitest::runFor (100);
    b.peindre();
    ASSERT_EQ (b.knob.depthRings.rings.size(), 1u);
    const auto c = b.knob.depthRings.ringsCentre();
    const juce::Point<float> on (c.x + b.knob.depthRings.rings[0].radius, c.y);

    struct Case { float dy; juce::ModifierKeys mods; float expected; };
    const Case cases[] = {
        { -110.0f, {}, 0.2f + 1.0f },                                     // half the travel, half of 2: clamped to 1
        { -22.0f, {}, 0.2f + 0.2f },                                      // a tenth of the travel
        { -22.0f, juce::ModifierKeys::shiftModifier, 0.2f + 0.02f },      // shift: a tenth of that
        { 22.0f, {}, 0.0005f },                                           // through zero: held at +0.0005
    };
    for (const auto& k : cases)
    {
        b.amounts.pressure.store (0.2f);
        b.peindre();
        const int before = b.changes;
        glisser (b.knob, on, on.translated (0.0f, k.dy), k.mods);
        EXPECT_NEAR (b.amounts.pressure.load(), juce::jmin (1.0f, k.expected), 1e-4) << k.dy;
        EXPECT_GT (b.changes, before);
        EXPECT_DOUBLE_EQ (b.knob.getValue(), 0.5) << "a ring drag leaves the value alone";
        relacher (b.knob, on.translated (0.0f, k.dy));
    }
    // The release stores the invisible residue of the last case as 0.
    EXPECT_EQ (b.amounts.pressure.load(), 0.0f);
    EXPECT_EQ (b.knob.depthRings.draggedRing.amount, nullptr);
    b.peindre();
    EXPECT_TRUE (b.knob.depthRings.rings.empty());
}

TEST (Knob, HoverShowsTheCaptionOverTheValueBoxOrABottomStrip)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    b.amounts.pressure.store (0.25f);
    guitest::TestWindow w (b.knob, 140, 120);
    guitest::runFor (100);
    b.peindre();
    const auto c = b.knob.depthRings.ringsCentre();
    souris (b.knob, { c.x + b.knob.depthRings.rings[0].radius, c.y }, {});
    EXPECT_FLOAT_EQ (b.knob.depthRings.hoveredRadius, b.knob.depthRings.rings[0].radius);
    EXPECT_EQ (DepthRings::ringText (b.knob.depthRings.rings[0]), "PRESSURE +0.25");
    EXPECT_EQ (b.knob.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    auto img = b.peindre();
    const auto box = b.knob.depthRings.labelArea();
    EXPECT_EQ (box, b.knob.getLookAndFeel().getSliderLayout (b.knob).textBoxBounds);
    EXPECT_TRUE (guitest::near (img.getPixelAt (box.getX() + 1, box.getY() + 1), juce::Colour (0xff131322)));

    b.amounts.lfo[1].store (-0.5f);
    EXPECT_EQ (DepthRings::ringText ({ 1.0f, &b.amounts.lfo[1], "LFO 2", {} }), "LFO 2 -0.50");

    // Without a text box the caption takes a 15 px strip at the bottom.
    b.knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    EXPECT_EQ (b.knob.depthRings.labelArea(), juce::Rectangle<int> (0, 105, 140, 15));
    souris (b.knob, { 2.0f, 2.0f }, {});
    EXPECT_FLOAT_EQ (b.knob.depthRings.hoveredRadius, -1.0f);
}

TEST (Knob, DisplaySmoothingFollowsTheRecordsSlews)
{
    LiveReset reset;
    BoundKnob b;
    b.amounts.pressure.store (0.5f);
    b.amounts.slewRise.store (100.0f);
    b.amounts.slewFall.store (0.0f);
    MpeLiveSource::pressure.store (1.0f);
    MpeLiveSource::cc74.store (0.6f);
    b.knob.tickStep();
    EXPECT_NEAR (b.knob.smoothedSources[1], 1.0f - std::exp (-0.333333f), 1e-4);
    EXPECT_NEAR (b.knob.smoothedSources[0], 0.6f * (1.0f - std::exp (-0.333333f)), 1e-4);
    // Falling with no fall slew: at once.
    MpeLiveSource::pressure.store (0.0f);
    b.knob.tickStep();
    EXPECT_FLOAT_EQ (b.knob.smoothedSources[1], 0.0f);
}

TEST (Knob, MacroDotShowsWhileTheKnobIsMapped)
{
    BoundKnob b;
    auto& mm = MacroManager::get();
    EXPECT_FALSE (guitest::near (b.peindre().getPixelAt (6, 6), juce::Colour (0xff00cfff), 60));
    mm.addSliderMapping (2, b.knob.macroHandle(), 0.0, 1.0);
    EXPECT_TRUE (guitest::near (b.peindre().getPixelAt (6, 6), juce::Colour (0xff00cfff), 60)) << guitest::hex (b.peindre().getPixelAt (6, 6));
    mm.removeSliderFromAll (b.knob.macroHandle());
    EXPECT_FALSE (guitest::near (b.peindre().getPixelAt (6, 6), juce::Colour (0xff00cfff), 60));
}

// Knobs under the window itself, under a shown panel and under a hidden one, made in turns so
// that neighbours in the ticker's list have different parents.
TEST (Knob, TheSharedTickerStepsOnlyShowingKnobsWithSomethingToShow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    juce::Component holder, shownPanel, hiddenPanel;
    holder.addAndMakeVisible (shownPanel);
    holder.addChildComponent (hiddenPanel);
    std::atomic<float> live { 0.0f };
    enum Has { nothing, depth, liveValue };
    struct Case { juce::Component* parent; bool visible; Has has; bool stepped; };
    const Case cases[] = {
        { &holder, true, depth, true },         { &holder, false, depth, false },   // hidden itself
        { &holder, true, liveValue, true },     { &holder, true, nothing, false },
        { &hiddenPanel, true, depth, false },   { &shownPanel, true, depth, true },
        { &hiddenPanel, true, liveValue, false }, { &shownPanel, true, nothing, false },
        { &holder, true, depth, true },         { &hiddenPanel, true, depth, false },
        { &shownPanel, false, depth, false },   { &shownPanel, true, liveValue, true },
    };
    std::vector<std::unique_ptr<BoundKnob>> knobs;
    int expected = 0;
    for (const auto& c : cases)
    {
        knobs.push_back (std::make_unique<BoundKnob>());
        auto& k = *knobs.back();
        c.parent->addAndMakeVisible (k.knob);
        k.knob.setVisible (c.visible);
        if (c.has == depth)
            k.amounts.lfo[0].store (0.5f);
        if (c.has == liveValue)
            k.knob.liveValue = &live;
        expected += c.stepped ? 1 : 0;
    }
    guitest::TestWindow w (holder, 400, 200);
    guitest::runFor (50);
    auto* t = KnobTicker::instance();
    ASSERT_NE (t, nullptr);
    EXPECT_EQ (t->tick(), expected);
    // The panels swap: the ticker follows at its next tick.
    shownPanel.setVisible (false);
    hiddenPanel.setVisible (true);
    EXPECT_EQ (t->tick(), 3 + 3);   // the window's own three, and the three of the panel now shown
    for (auto& k : knobs)
        k->knob.liveValue = nullptr;
    knobs.clear();
    EXPECT_EQ (KnobTicker::instance(), nullptr) << "the ticker goes with the last knob";
}

// The rings' pixels are copied back while nothing they are drawn from changed: after a change of
// any input, the next paint is what a knob without a kept copy draws, and it shows the change.
TEST (Knob, KeptRingsFollowEveryInput)
{
    LiveReset reset;
    std::atomic<float> live { 0.0f };
    const struct
    {
        const char* what;
        std::function<void (BoundKnob&)> change;
    } cases[] = {
        { "the value", [] (BoundKnob& b) { b.knob.setValue (0.8, juce::dontSendNotification); } },
        { "the range", [] (BoundKnob& b) { b.knob.setRange (0.0, 2.0); } },
        { "a depth", [] (BoundKnob& b) { b.amounts.pressure.store (-0.4f); } },
        { "a new source", [] (BoundKnob& b) { b.amounts.env[2].store (0.3f); } },
        { "the depth scale", [] (BoundKnob& b) { b.knob.depthScale = 0.5f; } },
        { "an LFO's value", [] (BoundKnob&) { LfoLiveSource::value[1].store (0.6f); } },
        { "a smoothed source", [] (BoundKnob& b) { b.knob.smoothedSources[1] = 0.7f; } },
        { "the live value", [&live] (BoundKnob& b) { b.knob.liveValue = &live; live.store (0.4f); } },
        { "the hover", [] (BoundKnob& b) { b.knob.depthRings.hoveredRadius = b.knob.depthRings.rings[1].radius; } },
        { "the size", [] (BoundKnob& b) { b.knob.setSize (120, 120); } },
        { "the macro", [] (BoundKnob& b) { MacroManager::get().addSliderMapping (3, b.knob.macroHandle(), 0.0, 1.0); } },
    };
    for (float scale : { 0.8f, 1.6f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at " + juce::String (scale));
            LfoLiveSource::value[1].store (0.0f);
            live.store (0.0f);
            BoundKnob kept, plain;
            for (auto* b : { &kept, &plain })
            {
                b->amounts.cc74.store (0.3f);
                b->amounts.pressure.store (0.2f);
                b->amounts.lfo[1].store (-0.4f);
                guitest::paint (b->knob, scale);
            }
            const auto before = guitest::paint (kept.knob, scale);
            EXPECT_TRUE (kept.knob.depthRings.keptRings.wasCopied());
            for (auto* b : { &kept, &plain })
                c.change (*b);
            plain.knob.depthRings.keptRings.forget();
            const auto after = guitest::paint (kept.knob, scale);
            EXPECT_FALSE (kept.knob.depthRings.keptRings.wasCopied());
            EXPECT_EQ (guitest::differingPixels (after, guitest::paint (plain.knob, scale)), 0);
            if (after.getBounds() == before.getBounds())
                EXPECT_GT (guitest::differingPixels (after, before), 0) << "the change shows";
            for (auto* b : { &kept, &plain })
            {
                MacroManager::get().removeSliderFromAll (b->knob.macroHandle());
                b->knob.liveValue = nullptr;
            }
        }
}
