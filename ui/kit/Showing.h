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

/** Tells every visible component inside `window` (not the window itself) that its showing may
    have changed, through its `visibilityChanged`, as the framework tells a component shown or
    hidden itself: what the components that stop polling while their window is minimised or
    hidden listen to in order to start again. */
void passOn (juce::Component& window);

/** Passes a window's change of state on to the components inside it. When a window is minimised
    or restored (or shown or hidden as a whole), the framework tells the window alone; this
    listener hears it and calls `passOn`. The owner keeps it no longer than the window. */
class WindowRelay : public juce::ComponentListener
{
public:
    explicit WindowRelay (juce::Component& window);
    ~WindowRelay() override;

    /** What the window's peer calls on a minimise or restore. */
    void componentVisibilityChanged (juce::Component&) override;

private:
    juce::Component::SafePointer<juce::Component> window;
};
} // namespace Showing
