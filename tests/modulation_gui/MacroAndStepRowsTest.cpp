// The macro knobs of the front panel, the macro panel, the bank's hero card, the arpeggiator's
// steps box and the zone card's view of the loop's crossfade, each against its row: range, step,
// double-click value, tooltip, value text, and the value its owner receives from a move and a
// double-click sent through a real window's peer.
#include "WidgetTestSupport.h"
#include "core/modulation/MacroManager.h"
#include "core/modulation/MacroRows.h"
#include "engines/sampler/ZoneFieldRows.h"
#include "sequencing/ArpData.h"
#include "ui/arp/ArpeggiatorEditor.h"
#include "ui/bank/HeroMacros.h"
#include "ui/front/FrontMacroKnobs.h"
#include "ui/kit/MacroKnobBinding.h"
#include "ui/routing/MacroKnob.h"
#include <cmath>

namespace
{
using namespace widgettest;

constexpr double none = std::numeric_limits<double>::quiet_NaN();

struct Case
{
    const char* where;
    juce::Slider* slider;
    double lo, hi, step;
    double reset;                    ///< the double-click value; NaN: none
    const char* tooltip;
    double shown;
    const char* text;                ///< the value text at `shown`
    double moveTo;
    std::function<double()> owner;   ///< what the owner of the value holds
};

TEST (RowBindings, MacroKnobsStepsBoxAndCrossfadeView)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    auto& macros = MacroManager::get();
    for (int i = 0; i < MacroManager::numMacros; ++i)
        macros.setValue (i, 0.5);

    FrontMacroKnobs front;
    MacroKnob routing (2, "MACRO 3");
    juce::Component bankPanel;
    HeroMacros hero (bankPanel, [] { return true; });
    hero.build();
    ArpData arp;
    ArpeggiatorEditor arpPage (arp);
    juce::Slider xfade (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    float crossfade = 4000.0f;   // past the card's view
    bindSlider (xfade, ParamRef { ZoneFieldRows::loopCrossfadeCardView, [&crossfade] { return crossfade; },
                                  [&crossfade] (float v) { crossfade = v; }, nullptr });

    const auto macro = [&macros] (int i) { return [&macros, i] { return macros.getValue (i); }; };
    const Case cases[] = {
        // A double-click on a front panel knob renames its macro: no value.
        { "front macro 1", &front.getKnob (0), 0, 1, 0, none, "Macro 1: moves every control assigned to it", 0.25, "25%", 0.75, macro (0) },
        { "macro panel macro 3", &routing.slider, 0, 1, 0, 0.5, "Macro 3: moves every control assigned to it", 0.5, "50%", 0.2, macro (2) },
        { "hero macro 4", &hero.macroKnobs[3], 0, 1, 0, 0.5, "Macro 4: moves every control assigned to it", 1, "100%", 0.9, macro (3) },
        // The framework's inc/dec box has no double-click value.
        { "arp steps", &arpPage.stepsBox, 1, 32, 1, none, "How many steps the sequence has", 12, "12", 7,
          [&arp] { return (double) arp.modSeqSteps.get(); } },
        { "zone card crossfade", &xfade, 0, 2000, 1, 64, "The crossfade at the loop point, in samples", 200, "200 smp", 300,
          [&crossfade] { return (double) crossfade; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        auto& s = *c.slider;
        EXPECT_DOUBLE_EQ (s.getMinimum(), c.lo);
        EXPECT_DOUBLE_EQ (s.getMaximum(), c.hi);
        EXPECT_DOUBLE_EQ (s.getInterval(), c.step);
        EXPECT_EQ (s.isDoubleClickReturnEnabled(), ! std::isnan (c.reset));
        if (! std::isnan (c.reset))
            EXPECT_DOUBLE_EQ (s.getDoubleClickReturnValue(), c.reset);
        EXPECT_EQ (s.getTooltip(), c.tooltip);
        EXPECT_EQ (s.getTextFromValue (c.shown), c.text);
        ASSERT_NE (boundRow (s), nullptr);

        // A move reaches the owner; a double-click through the peer brings the row's default
        // back, or leaves the value where it is.
        s.setValue (c.moveTo, juce::sendNotificationSync);
        EXPECT_NEAR (c.owner(), c.moveTo, 1e-12);
        if (s.getSliderStyle() == juce::Slider::IncDecButtons)
            continue;
        s.setSize (120, 120);
        guitest::TestWindow w (s, 120, 120);
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        for (int click = 0; click < 2; ++click)
        {
            souris (s, { 60.0f, 60.0f }, left);
            souris (s, { 60.0f, 60.0f }, {});
        }
        EXPECT_NEAR (c.owner(), std::isnan (c.reset) ? c.moveTo : c.reset, 1e-12);
    }
    // The audio road reads what the knobs gave the manager.
    for (int i : { 0, 2, 3 })
        EXPECT_FLOAT_EQ (macros.audioValue (i), (float) macros.getValue (i)) << i;

    // The card's view shows a stored crossfade past its end at the end without writing it; the
    // view is the loop finder's row (one stored name, one default, one text).
    crossfade = 4000.0f;
    xfade.setValue (crossfade, juce::dontSendNotification);
    EXPECT_DOUBLE_EQ (xfade.getValue(), 2000.0);
    EXPECT_FLOAT_EQ (crossfade, 4000.0f);
    const auto& row = ZoneFieldRows::loopCrossfade;
    const auto& view = ZoneFieldRows::loopCrossfadeCardView;
    EXPECT_STREQ (view.id, row.id);
    EXPECT_DOUBLE_EQ (view.defaultValue, row.defaultValue);
    EXPECT_EQ (rowValueText (view, 1500, view.step), rowValueText (row, 1500, row.step));
    EXPECT_DOUBLE_EQ (row.maximum, 8192.0);

    // The macros' rows are what the manager stores and starts from.
    juce::XmlElement saved ("T");
    macros.setValue (1, 0.3);
    macros.saveToXml (saved);
    EXPECT_DOUBLE_EQ (saved.getChildByName ("Macros")->getChildElement (1)->getDoubleAttribute (MacroRows::desc (1).id), 0.3);
    macros.loadFromXml (juce::XmlElement ("T"));
    for (int i = 0; i < MacroManager::numMacros; ++i)
        EXPECT_DOUBLE_EQ (macros.getValue (i), MacroRows::desc (i).defaultValue);
}
} // namespace
