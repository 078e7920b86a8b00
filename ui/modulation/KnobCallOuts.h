#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

/** The call-out boxes a knob opened (its depth and range boxes, its modulator menus): where one
    opens, pointing at the knob beside an enclosing pop-up or inside the knob's window, and how
    many are still open. Thread: message. */
class KnobCallOuts
{
public:
    /** Launches `content` in a call-out box pointing at `knob`; nothing when it is null. */
    void lancerBulle (juce::Component& knob, std::unique_ptr<juce::Component> content);
    /** Dismisses every box still open and forgets them all. */
    void closeAll();

private:
    void dropClosed();

    std::vector<juce::Component::SafePointer<juce::CallOutBox>> callOuts;
};
