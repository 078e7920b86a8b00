// "Add to Macro" on a knob of the full editor: the new mapping spans the knob's whole range, so
// the knob goes where the macro's value puts it, and the range pop-up stays inside the window, at
// the design size and at a small window, with room on the screen to the window's left.
#include "support/EditorHarness.h"
#include "core/modulation/MacroManager.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/modulation/DepthPopups.h"
#include "ui/modulation/ModulatableSlider.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
std::vector<juce::CallOutBox*> callOuts()
{
    std::vector<juce::CallOutBox*> out;
    auto& d = juce::Desktop::getInstance();
    for (int i = 0; i < d.getNumComponents(); ++i)
        if (auto* b = dynamic_cast<juce::CallOutBox*> (d.getComponent (i)); b != nullptr && b->isVisible())
            out.push_back (b);
    return out;
}

void closeCallOuts()
{
    for (auto* b : callOuts())
        b->dismiss();
    guitest::runUntil ([] { return callOuts().empty(); }, 2000);
}
} // namespace

TEST (MacroAssign, TheSynthCutoffTakesItsWholeRangeAndThePopupStaysInTheWindow)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    struct Case { const char* what; int width, height; };
    const Case cases[] = { { "design size", 0, 0 }, { "1000 x 700", 1000, 700 } };
    for (const auto& c : cases)
    {
        for (int i = 0; i < MacroManager::numMacros; ++i)
            MacroManager::get().removeSlider (i, nullptr);
        guitest::EditorHarness h;
        if (c.width > 0)
            h.facade().setSize (c.width, c.height);
        // Room on the screen left of the window: only the window may hold the pop-up back.
        h.window().setTopLeftPosition (300, 40);
        guitest::runFor (50);
        ASSERT_TRUE (guitest::click (*h.find ("synthTab"))) << c.what;
        ASSERT_TRUE (guitest::runUntil ([&] { return h.find ("knob_filterCutoff") != nullptr; })) << c.what << ": the cutoff knob";
        auto* knob = dynamic_cast<ModulatableSlider*> (h.find ("knob_filterCutoff"));
        ASSERT_NE (knob, nullptr) << c.what;
        ASSERT_NEAR (knob->getValue(), 0.65, 1e-6) << c.what << ": the cutoff's start value";

        juce::String error;
        ComponentTree::menu (*knob, 500, error);
        ASSERT_TRUE (error.isEmpty()) << c.what << ": " << error;
        ASSERT_TRUE (guitest::runUntil ([] { return callOuts().size() == 1; })) << c.what << ": the range pop-up";
        auto* box = callOuts()[0];
        auto* range = dynamic_cast<ModulatableSlider::MacroRangeBox*> (box->getChildComponent (0));
        ASSERT_NE (range, nullptr) << c.what;

        // A new mapping spans the knob's whole range, not inverted, so the knob glides to where
        // macro 1's value puts it in that range (the sound at start sets the value).
        auto& macros = MacroManager::get();
        ASSERT_EQ (macros.getMacroForSlider (knob->macroHandle()), 0) << c.what;
        EXPECT_EQ (macros.sliderMappings (0)[0].min, knob->getMinimum()) << c.what;
        EXPECT_EQ (macros.sliderMappings (0)[0].max, knob->getMaximum()) << c.what;
        EXPECT_EQ (range->rangeSlider.getMinValue(), knob->getMinimum()) << c.what;
        EXPECT_EQ (range->rangeSlider.getMaxValue(), knob->getMaximum()) << c.what;
        EXPECT_FALSE (range->invertButton.getToggleState()) << c.what;
        const double wanted = knob->getMinimum() + macros.getValue (0) * (knob->getMaximum() - knob->getMinimum());
        EXPECT_TRUE (guitest::runUntil ([&] { return std::abs (knob->getValue() - wanted) < 1e-6; }, 3000))
            << c.what << ": the knob goes where the macro puts it (" << wanted << "), at " << knob->getValue();

        const auto window = h.window().getScreenBounds();
        EXPECT_TRUE (window.contains (box->getScreenBounds()))
            << c.what << ": pop-up " << box->getScreenBounds().toString() << " outside window " << window.toString();
        EXPECT_TRUE (box->getScreenBounds().intersects (knob->getScreenBounds().expanded (30)))
            << c.what << ": the pop-up points at its knob";
        closeCallOuts();
        macros.removeSliderFromAll (knob->macroHandle());
    }
}
