#pragma once
// Shared by the modulation widget tests: a knob bound to its own record, placed in a real window,
// with mouse gestures sent through the window's peer.
#include "support/GuiTestSupport.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/MenuSeam.h"
#include "ui/modulation/ModulatableSlider.h"
#include <gtest/gtest.h>

namespace widgettest
{
/** A rotary knob (a 140 x 100 body over a 20 px text box) bound to a record of its own. */
struct BoundKnob
{
    explicit BoundKnob (const char* unit = "", juce::Slider::SliderStyle style = juce::Slider::RotaryHorizontalVerticalDrag)
    {
        target = { "Cutoff", unit, -1.0f, 1.0f, &amounts, [this] { ++changes; } };
        knob.setName ("knob");
        knob.target = &target;
        knob.setSliderStyle (style);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.5, juce::dontSendNotification);
        knob.setSize (140, 120);
    }

    /** Paints the knob (rebuilding its ring list) and returns the picture. */
    juce::Image peindre() { return guitest::paint (knob); }

    ModAmounts amounts;
    ModulationTarget target;
    ModulatableSlider knob;
    int changes = 0;
};

/** Mouse gestures through the peer of the component's window, in the component's coordinates. */
inline void souris (juce::Component& c, juce::Point<float> local, juce::ModifierKeys mods)
{
    auto* peer = c.getPeer();
    ASSERT_NE (peer, nullptr);
    ComponentTree::sendMouse (*peer, c.getTopLevelComponent()->getLocalPoint (&c, local), mods);
}

inline void glisser (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys extra = {})
{
    // Keyboard modifiers reach mouse events through the global state, as from a real keyboard.
    juce::ModifierKeys::currentModifiers = extra.withoutMouseButtons();
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra.getRawFlags());
    souris (c, from, extra);
    souris (c, from, left);
    souris (c, to, left);
}

inline void relacher (juce::Component& c, juce::Point<float> at)
{
    souris (c, at, {});
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}

/** Captures the menus the widgets show through MenuSeam while alive. */
struct MenuCapture
{
    MenuCapture()
    {
        MenuSeam::intercepter ([this] (const juce::PopupMenu& m, std::function<void (int)> d)
        {
            menu = m;
            done = std::move (d);
            ++shown;
        });
    }
    ~MenuCapture() { MenuSeam::intercepter ({}); }
    juce::PopupMenu menu;
    std::function<void (int)> done;
    int shown = 0;
};

/** The call-out boxes on the desktop. */
inline std::vector<juce::CallOutBox*> bulles()
{
    std::vector<juce::CallOutBox*> out;
    auto& d = juce::Desktop::getInstance();
    for (int i = 0; i < d.getNumComponents(); ++i)
        if (auto* b = dynamic_cast<juce::CallOutBox*> (d.getComponent (i)))
            out.push_back (b);
    return out;
}

/** Dismisses every open call-out box and lets them go. */
inline void fermerBulles()
{
    for (auto* b : bulles())
        b->dismiss();
    guitest::runUntil ([] { return bulles().empty(); }, 2000);
}

template <typename T>
T* contenuDe (juce::CallOutBox* box)
{
    for (auto* c : box->getChildren())
        if (auto* t = dynamic_cast<T*> (c))
            return t;
    return nullptr;
}
} // namespace widgettest
