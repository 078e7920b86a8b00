// The tone strip's widgets on a real slot: the cut slider's handle choice, its limits and the
// press outside the track, the double-click reset, the mode buttons' toggle and icon, and the
// Guitar Amp strip's value texts.
#include "support/GuiTestSupport.h"
#include "effects/FxSlotParams.h"
#include "ui/effects/FxKnobText.h"
#include "ui/effects/RcStripControls.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, p, now, clicks, false);
}

/** The cut slider at the size the row gives it at W = 1000 (170 x 52). */
struct CutFixture
{
    FxSlotParams p;
    RcCutSlider s { p };
    CutFixture (float low, float high)
    {
        s.setSize (170, 52);
        p.rcLowHz = low;
        p.rcHighHz = high;
    }
    float x (float hz) const { return s.xOf (hz); }
    float dessousDuMilieu() const { return s.trackTop() + 8.0f; }
    float dessusDuMilieu() const { return s.trackTop() + 1.0f; }
    void presser (float px, float py) { s.mouseDown (eventAt (s, { px, py })); }
    void tirer (float px, float py) { s.mouseDrag (eventAt (s, { px, py })); }
};
} // namespace

TEST (StripTest, CutSliderGeometry)
{
    CutFixture f (20.0f, 20000.0f);
    EXPECT_FLOAT_EQ (f.s.margin(), 6.0f);
    EXPECT_FLOAT_EQ (f.s.portee(), 158.0f);
    EXPECT_FLOAT_EQ (f.x (20.0f), 6.0f);
    EXPECT_NEAR (f.x (20000.0f), 164.0f, 1e-3);
    EXPECT_NEAR (f.x (632.456f), 85.0f, 1e-3);   // the geometric middle
    EXPECT_FLOAT_EQ (f.s.trackTop(), 16.0f);      // (52 - 11 - 9) / 2

    // A track narrower than its margins centres itself and never divides by zero.
    f.s.setSize (4, 6);
    EXPECT_FLOAT_EQ (f.s.margin(), 10.0f);
    f.s.setSize (12, 6);
    f.presser (3.0f, 1.0f);
    f.tirer (30.0f, 1.0f);
    EXPECT_TRUE (std::isfinite (f.p.rcLowHz.load()) && std::isfinite (f.p.rcHighHz.load()));
}

TEST (StripTest, PressPicksTheNearerHandleOrTheHalfOfTheTrackWhenTheyMeet)
{
    struct Cas { const char* quoi; float low, high, pressHz; bool dessous; bool attenduBas; };
    const Cas cas[] = {
        { "nearer the low cut", 100, 5000, 150, false, true },
        { "nearer the high cut", 100, 5000, 3000, true, false },
        { "handles together, below the middle", 1000, 1000, 1000, true, true },
        { "handles together, above the middle", 1000, 1000, 1000, false, false },
        { "handles 2 px apart count as together", 1000, 1100, 1100, true, true },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.quoi);
        CutFixture f (c.low, c.high);
        f.presser (f.x (c.pressHz), c.dessous ? f.dessousDuMilieu() : f.dessusDuMilieu());
        EXPECT_EQ (f.s.lowActive(), c.attenduBas);
    }

    // The chosen handle jumps to the mouse at once.
    CutFixture f (100, 5000);
    f.presser (f.x (160.0f), f.dessusDuMilieu());
    EXPECT_NEAR (f.p.rcLowHz.load(), 160.0f, 0.5f);
    EXPECT_FLOAT_EQ (f.p.rcHighHz.load(), 5000.0f);
}

TEST (StripTest, DraggedHandlesStopAtTheirLimits)
{
    struct Cas { const char* quoi; float low, high, pressHz; float versX; float bas, haut; };
    // versX: where the drag ends, as a fraction of the track (-1 left of it, 2 right of it).
    const Cas cas[] = {
        { "low cut towards the high cut stops at 0.8 x", 100, 1000, 100, 0.9f, 800, 1000 },
        { "low cut never above 2000 Hz", 20, 20000, 20, 0.95f, 2000, 20000 },
        { "high cut down stops at 1.25 x the low cut", 1000, 10000, 10000, 0.1f, 1000, 1250 },
        { "high cut never below 500 Hz", 100, 10000, 10000, 0.1f, 100, 500 },
        { "low cut pressed left of the track", 300, 10000, 300, -1.0f, 20, 10000 },
        { "high cut pressed left of the track", 300, 10000, 10000, -1.0f, 300, 500 },
        { "low cut pressed right of the track", 300, 10000, 300, 2.0f, 2000, 10000 },
        { "high cut pressed right of the track", 300, 10000, 10000, 2.0f, 300, 20000 },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.quoi);
        CutFixture f (c.low, c.high);
        f.presser (f.x (c.pressHz), f.dessousDuMilieu());
        const float x = c.versX < 0 ? -20.0f : c.versX > 1 ? 400.0f : f.s.margin() + f.s.portee() * c.versX;
        f.tirer (x, f.dessousDuMilieu());
        EXPECT_NEAR (f.p.rcLowHz.load(), c.bas, c.bas * 1e-4f);
        EXPECT_NEAR (f.p.rcHighHz.load(), c.haut, c.haut * 1e-4f);
    }

    // A press left of the track with its own limit: the low cut goes to 20 Hz.
    CutFixture f (300, 10000);
    f.presser (-5.0f, f.dessousDuMilieu());
    EXPECT_FLOAT_EQ (f.p.rcLowHz.load(), 20.0f);
}

TEST (StripTest, DoubleClickRestoresTheFullBand)
{
    CutFixture f (400, 3000);
    f.s.mouseDoubleClick (eventAt (f.s, { 50.0f, 20.0f }, {}, 2));
    EXPECT_FLOAT_EQ (f.p.rcLowHz.load(), 20.0f);
    EXPECT_FLOAT_EQ (f.p.rcHighHz.load(), 20000.0f);
}

TEST (StripTest, CutSliderPaintsTheBandBetweenItsHandles)
{
    CutFixture f (200, 2000);
    const auto img = guitest::paint (f.s);
    const int y = juce::roundToInt (f.s.trackTop() + 4.5f);
    auto clair = [&] (float hz) { return img.getPixelAt (juce::roundToInt (f.x (hz)), y).getBrightness(); };
    EXPECT_GT (clair (630.0f), clair (50.0f) + 0.2f) << "passed band lighter than the cut part";
    EXPECT_GT (clair (630.0f), clair (10000.0f) + 0.2f);
}

TEST (StripTest, ModeButtonTogglesOnEveryPressWithAnyButtonAndItsIconFollows)
{
    for (int kind : { 0, 1, 2 })
    {
        SCOPED_TRACE (kind);
        std::atomic<int> mode { 0 };
        RcModeButton b (mode, kind);
        b.setSize (16, 20);
        const auto avant = guitest::paint (b);
        const juce::ModifierKeys boutons[] = { juce::ModifierKeys::leftButtonModifier,
                                               juce::ModifierKeys::rightButtonModifier,
                                               juce::ModifierKeys::middleButtonModifier };
        int attendu = 0;
        for (auto m : boutons)
        {
            b.mouseDown (eventAt (b, { 8.0f, 10.0f }, m));
            attendu = 1 - attendu;
            EXPECT_EQ (mode.load(), attendu);
        }
        // Now at 1: the picture differs from the one at 0.
        const auto apres = guitest::paint (b);
        int differents = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x)
                differents += avant.getPixelAt (x, y) != apres.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (differents, 3);
        EXPECT_NE (b.icon (0).toString(), b.icon (1).toString());
    }

    // A mode stored as something other than 0 or 1 goes back to 0.
    std::atomic<int> mode { 3 };
    RcModeButton b (mode, 2);
    b.mouseDown (eventAt (b, { 1.0f, 1.0f }));
    EXPECT_EQ (mode.load(), 0);
}

TEST (StripTest, ModeIconsFollowTheirKind)
{
    std::atomic<int> m { 0 };
    RcModeButton bas (m, 0), haut (m, 1), ton (m, 2);
    for (auto* b : { &bas, &haut, &ton })
        b->setSize (16, 20);
    // dx = 8, dy = 9, baseline 14.5: the low cut rises from the left, the high cut falls to the right.
    auto bornes = [] (const juce::Path& p) { return p.getBounds(); };
    EXPECT_FLOAT_EQ (bornes (bas.icon (0)).getX(), 4.0f);
    EXPECT_FLOAT_EQ (bornes (bas.icon (0)).getRight(), 12.0f);
    EXPECT_FLOAT_EQ (bornes (bas.icon (0)).getY(), 5.5f);
    EXPECT_FLOAT_EQ (bornes (bas.icon (0)).getBottom(), 14.5f);
    EXPECT_EQ (bornes (haut.icon (1)), bornes (bas.icon (1)));   // mirror images
    // The steep knee sits left of the middle for the low cut, right of it for the high cut.
    auto genou = [] (const juce::Path& p)
    {
        // x where the icon first reaches the top line.
        for (juce::PathFlatteningIterator it (p); it.next();)
            if (it.y2 < 5.6f)
                return it.x2;
        return -1.0f;
    };
    EXPECT_LT (genou (bas.icon (1)), 8.0f);
    EXPECT_GT (genou (haut.icon (1)), 8.0f);
    // The tone icon: a straight ramp from the baseline up to the top at 0, back to the baseline at 1.
    EXPECT_EQ (bornes (ton.icon (0)), juce::Rectangle<float> (4.0f, 5.5f, 8.0f, 9.0f));
    EXPECT_FLOAT_EQ (ton.icon (1).getCurrentPosition().y, 14.5f);
}

TEST (StripTest, AmpStripTexts)
{
    struct Cas { double v; const char* voix; const char* baffle; const char* ressort; };
    const Cas cas[] = {
        { 0.0, "Normal", "Off", "0 %" },
        { 0.35, "Normal", "Off", "35 %" },
        { 0.6, "Bright", "Open", "60 %" },
        { 1.0, "Bright", "Open", "100 %" },
        { 1.49, "Bright", "Open", "149 %" },
        { 2.0, "Hot", "Closed", "200 %" },
        { 7.0, "Hot", "Closed", "700 %" },
        { -3.0, "Normal", "Off", "-300 %" },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.v);
        EXPECT_EQ (FxKnobText::valueText (FxKnobRows::Text::ampVoices, c.v), c.voix);
        EXPECT_EQ (FxKnobText::valueText (FxKnobRows::Text::ampCabs, c.v), c.baffle);
        EXPECT_EQ (FxKnobText::valueText (FxKnobRows::Text::percent, c.v), c.ressort);
    }
    EXPECT_DOUBLE_EQ (FxKnobText::valueFromText (FxKnobRows::Text::percent, "35"), 0.35);
    EXPECT_DOUBLE_EQ (FxKnobText::valueFromText (FxKnobRows::Text::percent, " 35 %"), 0.35);
    EXPECT_DOUBLE_EQ (FxKnobText::valueFromText (FxKnobRows::Text::percent, "12.5"), 0.125);
}
