#pragma once
// A mouse event made by hand for a component of this area's tests, sent straight to its handler.
#include <juce_gui_basics/juce_gui_basics.h>

namespace souris
{
/** An event at p on c; `depart` is where the press began (p when absent). */
inline juce::MouseEvent evenement (juce::Component& c, juce::Point<float> p, juce::Point<float> depart, int clics = 1)
{
    const auto t = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier,
                             0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, t, depart, t, clics, p != depart);
}

inline juce::MouseEvent evenement (juce::Component& c, juce::Point<float> p) { return evenement (c, p, p); }
} // namespace souris
