#pragma once
#include "state/history/HistoriqueEdition.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdint>

/** What tells the edit history that the user is at work: every mouse release and wheel move in
    the window it listens to ends a gesture, and the change count moves while the user works
    anywhere in the program.
    Thread: message. */
class HistoryGestures : private juce::MouseListener
{
public:
    explicit HistoryGestures (HistoriqueEdition& h) : historique (h) {}
    ~HistoryGestures() override;

    /** Hears the gestures in `top` (the bar's top-level component) from now on. A listener of the
        whole desktop would do too, but the framework then polls the mouse ten times a second for
        as long as it listens. */
    void listenIn (juce::Component& top);
    /** The edit counter, bumped first while the user is at work anywhere in the program (a click
        since the last look, a button held, a menu or dialog open, a text field with the keyboard). */
    std::uint32_t editCount();

private:
    void mouseUp (const juce::MouseEvent&) override { endGesture(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { endGesture(); }
    void endGesture();

    HistoriqueEdition& historique;
    juce::Time lastClick;
    /** The window the gestures are heard in. */
    juce::Component::SafePointer<juce::Component> listenedWindow;

    JUCE_DECLARE_NON_COPYABLE (HistoryGestures)
};
