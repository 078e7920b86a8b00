#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Whether a component shows, as `juce::Component::isShowing` answers, for the polls that ask
    it many times a second. On Linux the framework's answer asks the X server whether the window
    is minimised on every call, a round trip that wakes the program each time; here that answer
    is kept per window for `windowStateMs`, so a window that was just minimised or restored is
    seen as such within that time. Thread: message. */
namespace Showing
{
constexpr juce::uint32 windowStateMs = 250;

bool now (const juce::Component&);
/** True when the component and all its parents are visible and the top one is in a window,
    minimised or not: what a restore of a minimised window does not tell the components inside. */
bool inWindow (const juce::Component&);
} // namespace Showing
