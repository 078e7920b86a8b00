/*
 * Sets up a floating window whose close button and Escape share one deferred path to onClose, and
 * which can be fitted into its display.
 */
#include "ui/editor/DetachedTabWindow.h"

DetachedTabWindow::DetachedTabWindow (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xff0a0e18), juce::DocumentWindow::closeButton)
{
    setName (title);
    setUsingNativeTitleBar (true);
    setAlwaysOnTop (true);
    setResizable (true, false);
    setWantsKeyboardFocus (true);
}

DetachedTabWindow::~DetachedTabWindow() = default;

void DetachedTabWindow::closeButtonPressed()
{
    // The message holds a copy of onClose, so the call stays valid even if the window is gone by
    // then.
    if (onClose)
        juce::MessageManager::callAsync (onClose);
}

bool DetachedTabWindow::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    return juce::DocumentWindow::keyPressed (key);
}

void DetachedTabWindow::keepOnScreen()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return;
    const auto area = display->userArea;
    auto r = getBounds();
    // On a 1920-wide area a 2000-wide window becomes 1920 wide, then moves inside; one already
    // inside keeps its bounds.
    r.setSize (juce::jmin (r.getWidth(), area.getWidth()), juce::jmin (r.getHeight(), area.getHeight()));
    setBounds (r.constrainedWithin (area));
}
