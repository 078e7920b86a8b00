#pragma once
#include "ui/editor/FrameTooltips.h"
#include "ui/kit/Showing.h"
#include "ui/kit/TooltipsOnMove.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** A floating window beside the editor for a detached tab or the routing page: native title bar,
    always on top, resizable without the corner resizer, only a close button. It never owns the
    component it shows; its owner fills onClose and deletes the window. It shows the tooltips of
    the controls in it, with the frame's texts for those that have none. Thread: message. */
class DetachedTabWindow : public juce::DocumentWindow
{
public:
    explicit DetachedTabWindow (const juce::String& title);
    ~DetachedTabWindow() override;

    /** Posts onClose to the message loop (nothing when it is empty), so that the owner deletes
        the window on a later turn, never inside this handler. The window keeps onClose. */
    void closeButtonPressed() override;

    /** Escape closes the window as its close button does. */
    bool keyPressed (const juce::KeyPress&) override;

    /** Moves and, when it is larger, shrinks the window into the user area of the display it is
        most on, so that all of it shows. */
    void keepOnScreen();

    std::function<void()> onClose;

private:
    /** A restore reaches the polls of the tab shown here. */
    Showing::WindowRelay relay { *this };
    TooltipsOnMove tooltips { *this, TooltipsOnMove::standardDelayMs, FrameTooltips::textFor };
};
