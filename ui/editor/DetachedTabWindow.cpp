#include "ui/editor/DetachedTabWindow.h"

DetachedTabWindow::DetachedTabWindow (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xff0a0e18), juce::DocumentWindow::closeButton)
{
    setName (title);
    setUsingNativeTitleBar (true);
    setAlwaysOnTop (true);
    setResizable (true, false);
}

DetachedTabWindow::~DetachedTabWindow() = default;

void DetachedTabWindow::closeButtonPressed()
{
    if (onClose)
        juce::MessageManager::callAsync (onClose);
}
