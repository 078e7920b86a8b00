#include "core/modulation/MacroManager.h"
#include <gtest/gtest.h>

namespace
{
/** A knob stand-in that records every value it is given. */
struct Knob
{
    std::vector<double> received;
    // The manager refers to knobs weakly, so this pointer is what keeps the target alive;
    // resetting it stands for a knob that was destroyed.
    MacroKnobHandle handle = std::make_shared<MacroKnobTarget>();
    // The callback captures this, so a Knob must stay where it was built: a copy would share the
    // handle and still record into the first object.
    Knob() { handle->setValue = [this] (double v) { received.push_back (v); }; }
    double value() const { return received.empty() ? -1.0 : received.back(); }
};

/** A toggle button stand-in. */
struct Toggle
{
    bool state = false;
    bool toggles = true;
    int clicks = 0;
    MacroButtonHandle handle = std::make_shared<MacroButtonTarget>();
    Toggle()
    {
        handle->getToggleState = [this] { return state; };
        handle->clickTogglesState = [this] { return toggles; };
        handle->triggerClick = [this] { ++clicks; if (toggles) state = ! state; };
    }
};
} // namespace

// Each tick covers 30 % of the distance left, which gives 0.3, 0.51, 0.657 and so on. After 22
// ticks 0.7^22, about 0.0004, is still missing. The 23rd lands on exactly 1.0 instead of creeping
// closer, and that is what lets the timer stop.
TEST (MacroManager, GlideReachesTheTargetInTwentyThreeTicks)
{
    MacroManager mm;
    // A macro starts at 0.5, so it is set to 0 first to make the glide cover the full range.
    mm.setValue (0, 0.0);
    Knob k;
    mm.addSliderMapping (0, k.handle, 0.0, 1.0);
    ASSERT_EQ (k.received.size(), 1u);   // applied at once, directly
    EXPECT_EQ (k.value(), 0.0);

    mm.setValue (0, 1.0);
    EXPECT_TRUE (mm.isTimerRunning());
    // The audio side gets the new value at once; only the knob glides.
    EXPECT_EQ (mm.audioValue (0), 1.0f);
    const double expected[] = { 0.3, 0.51, 0.657 };
    for (int tick = 1; tick <= 22; ++tick)
    {
        mm.timerCallback();
        if (tick <= 3) EXPECT_NEAR (k.value(), expected[tick - 1], 1e-12);
        EXPECT_LT (k.value(), 1.0);
        EXPECT_TRUE (mm.isTimerRunning()) << tick;
    }
    mm.timerCallback();
    EXPECT_EQ (k.value(), 1.0);
    EXPECT_FALSE (mm.isTimerRunning());
    const auto sent = k.received.size();
    mm.timerCallback();   // at its target: nothing more is sent
    EXPECT_EQ (k.received.size(), sent);
}

TEST (MacroManager, InvertedRangesAndReapply)
{
    MacroManager mm;
    Knob k;
    // The range runs backwards: 10 + 0.5 * (2 - 10) gives 6 at the starting value.
    mm.addSliderMapping (1, k.handle, 10.0, 2.0);
    EXPECT_EQ (k.value(), 6.0);
    mm.setValue (1, 1.0);
    // No tick has run since setValue, so this call alone takes the knob to 2, without a glide.
    mm.reapplyAllMappings();
    EXPECT_EQ (k.value(), 2.0);
    EXPECT_EQ (mm.sliderMappings (1)[0].lastValue, 2.0);
}

TEST (MacroManager, ButtonsFollowTheHalfwayPoint)
{
    MacroManager mm;
    Toggle plain, inverted, momentary;
    momentary.toggles = false;
    // Mapping a button brings it into line at once. At 0.5 plain needs a click to turn on, while
    // inverted should be off and already is. A button that does not toggle is never clicked.
    mm.addButtonMapping (0, plain.handle, false);
    mm.addButtonMapping (0, inverted.handle, true);
    mm.addButtonMapping (0, momentary.handle, false);
    EXPECT_TRUE (plain.state);      // 0.5 counts as on
    EXPECT_FALSE (inverted.state);
    EXPECT_EQ (momentary.clicks, 0);
    mm.setValue (0, 0.2);
    EXPECT_FALSE (plain.state);
    EXPECT_TRUE (inverted.state);
    EXPECT_EQ (plain.clicks, 2);
    mm.addButtonMapping (0, nullptr, false);
    mm.addButtonMapping (7, plain.handle, false);
    EXPECT_EQ (mm.buttonMappings (0).size(), 3u);
}

TEST (MacroManager, MappingsPerMacroAndRemoval)
{
    MacroManager mm;
    Knob a, b;
    mm.addSliderMapping (2, a.handle, 0.0, 1.0);
    mm.addSliderMapping (2, a.handle, 0.2, 0.4);   // replaces the range
    mm.addSliderMapping (1, a.handle, 0.0, 1.0);
    mm.addSliderMapping (2, b.handle, 0.0, 1.0);
    mm.addSliderMapping (4, b.handle, 0.0, 1.0);   // ignored
    ASSERT_EQ (mm.sliderMappings (2).size(), 2u);
    EXPECT_EQ (mm.sliderMappings (2)[0].knob.lock(), a.handle);
    EXPECT_EQ (mm.sliderMappings (2)[0].min, 0.2);
    EXPECT_EQ (mm.sliderMappings (2)[1].knob.lock(), b.handle);
    // The knob is on macros 2 and 1; the lower index is reported, although macro 2 was mapped
    // first.
    EXPECT_EQ (mm.getMacroForSlider (a.handle), 1);
    EXPECT_EQ (mm.getMacroForSlider (std::make_shared<MacroKnobTarget>()), -1);

    // A knob that is gone stays listed, is skipped, and goes only with a null removal.
    b.handle.reset();
    mm.setValue (2, 1.0);
    for (int i = 0; i < 30; ++i) mm.timerCallback();
    EXPECT_FALSE (mm.isTimerRunning());
    EXPECT_EQ (mm.sliderMappings (2).size(), 2u);
    mm.removeSlider (2, a.handle);
    EXPECT_EQ (mm.sliderMappings (2).size(), 1u);
    mm.removeSlider (2, nullptr);
    EXPECT_TRUE (mm.sliderMappings (2).empty());
    mm.removeSliderFromAll (a.handle);
    EXPECT_EQ (mm.getMacroForSlider (a.handle), -1);
}

TEST (MacroManager, XmlRoundTripByTargetIds)
{
    MacroManager mm;
    Knob cutoff, mix, orphan;
    Toggle chorus;
    mm.registerSliderTarget ("synth1_cutoff", cutoff.handle, "Cutoff");
    mm.registerSliderTarget ("phys_fx_0", mix.handle, "REVERB #2 - Mix");
    mm.registerButtonTarget ("button_0", chorus.handle, "");
    mm.setName (0, "Brightness");
    // One third has no finite binary or decimal form, so the exact comparison after loading shows
    // that the text keeps the full double.
    mm.setValue (0, 1.0 / 3.0);
    mm.addSliderMapping (0, cutoff.handle, 200.0, 8000.0);
    mm.addSliderMapping (0, orphan.handle, 0.0, 1.0);   // not registered: not saved
    mm.addButtonMapping (0, chorus.handle, true);
    mm.addSliderMapping (3, mix.handle, 1.0, 0.0);

    const auto rows = mm.getAllConnections();
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_EQ (rows[0].target, "Cutoff");
    EXPECT_EQ (rows[1].target, "");
    EXPECT_EQ (rows[2].kind, 1);
    EXPECT_EQ (rows[2].target, "button_0");
    EXPECT_TRUE (rows[2].inverted);
    EXPECT_EQ (rows[3].macro, 3);

    juce::XmlElement state ("State");
    mm.saveToXml (state);
    auto* block = state.getChildByName ("Macros");
    ASSERT_NE (block, nullptr);
    ASSERT_EQ (block->getNumChildElements(), 4);
    auto* first = block->getChildElement (0);
    EXPECT_EQ (first->getAttributeName (0), "i");
    EXPECT_EQ (first->getAttributeName (1), "name");
    EXPECT_EQ (first->getAttributeName (2), "value");
    EXPECT_EQ (first->getNumChildElements(), 2);

    // Through text and back into a manager with the same targets registered.
    const auto text = state.toString();
    MacroManager other;
    Knob cutoff2, mix2;
    Toggle chorus2;
    other.registerSliderTarget ("synth1_cutoff", cutoff2.handle, {});
    other.registerSliderTarget ("phys_fx_0", mix2.handle, {});
    other.registerButtonTarget ("button_0", chorus2.handle, {});
    other.loadFromXml (*juce::parseXML (text));
    EXPECT_EQ (other.getName (0), "Brightness");
    EXPECT_EQ (other.getValue (0), 1.0 / 3.0);
    EXPECT_EQ (other.getName (1), "MACRO 2");
    ASSERT_EQ (other.sliderMappings (0).size(), 1u);
    EXPECT_EQ (other.sliderMappings (0)[0].max, 8000.0);
    EXPECT_NEAR (cutoff2.value(), 200.0 + 7800.0 / 3.0, 1e-9);   // moved directly on load
    EXPECT_TRUE (chorus2.state);   // inverted, value below 0.5
    EXPECT_EQ (other.getMacroForSlider (mix2.handle), 3);
    EXPECT_EQ (mix2.value(), 0.5);

    // A destroyed knob is left out of the next save.
    cutoff2.handle.reset();
    juce::XmlElement again ("State");
    other.saveToXml (again);
    EXPECT_EQ (again.getChildByName ("Macros")->getChildElement (0)->getNumChildElements(), 1);
}

TEST (MacroManager, LoadingResetsAndSkipsBadEntries)
{
    MacroManager mm;
    Knob k;
    mm.registerSliderTarget ("k", k.handle, {});
    mm.addSliderMapping (1, k.handle, 0.0, 1.0);
    mm.setValue (1, 0.9);
    mm.setName (1, "Old");

    // The block's tag is matched without regard to case, and a macro entry may carry another tag
    // than Macro. Entries with no index or with index 4 are dropped, as is a slider whose id is
    // unknown; a missing max becomes 1, and nan reads as 0.5.
    const auto xml = juce::parseXML (R"(<State><MACROS>
        <Macro i="4" value="0.1"/><Macro value="0.2"/>
        <Anything i="2"><slider id="k" min="0.5"/><Slider id="missing"/><Other/></Anything>
        <Macro i="3" value="nan"/>
      </MACROS></State>)");
    mm.loadFromXml (*xml);
    EXPECT_EQ (mm.getName (1), "MACRO 2");
    EXPECT_EQ (mm.getValue (1), 0.5);
    EXPECT_TRUE (mm.sliderMappings (1).empty());
    EXPECT_EQ (mm.getValue (2), 0.5);   // no value attribute
    ASSERT_EQ (mm.sliderMappings (2).size(), 1u);
    EXPECT_EQ (mm.sliderMappings (2)[0].min, 0.5);
    EXPECT_EQ (mm.sliderMappings (2)[0].max, 1.0);
    EXPECT_EQ (mm.getValue (3), 0.5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ (mm.audioValue (i), 0.5f);

    // The values an offline render plays read as loading reads them.
    EXPECT_EQ (MacroManager::valuesIn (*xml), (std::array<float, 4> { 0.5f, 0.5f, 0.5f, 0.5f }));
    const auto given = juce::parseXML (R"(<State><Macros><Macro i="0" value="0"/><Macro i="2" value="1"/></Macros></State>)");
    EXPECT_EQ (MacroManager::valuesIn (*given), (std::array<float, 4> { 0.0f, 0.5f, 1.0f, 0.5f }));

    mm.loadFromXml (juce::XmlElement ("State"));   // no block: four unmapped macros
    EXPECT_TRUE (mm.sliderMappings (2).empty());
}

TEST (MacroManager, TargetNaming)
{
    MacroTargetNaming root, fx ("phys_fx_");
    // Only generated ids use up a number, and knobs and buttons are counted apart. The numbers
    // follow the order of the calls, so saved generated ids find their controls again only if
    // those are named in the same order.
    EXPECT_EQ (fx.nextKnobId (""), "phys_fx_0");
    EXPECT_EQ (fx.nextKnobId ("gain"), "gain");
    EXPECT_EQ (fx.nextKnobId (""), "phys_fx_1");
    EXPECT_EQ (fx.nextButtonId(), "phys_fx_button_0");
    EXPECT_EQ (root.nextKnobId (""), "slider_0");
    EXPECT_EQ (root.nextKnobId (""), "slider_1");
    EXPECT_EQ (root.nextButtonId(), "button_0");
}
