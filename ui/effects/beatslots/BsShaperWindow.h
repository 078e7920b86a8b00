#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/TooltipsOnMove.h"
#include <functional>
#include <memory>

struct FxSlotParams;

/** The window of the Shaper editor: a native title bar with a close button only, always on top,
    not resizable, owning its content. Closing it deletes it (and the editor with it).
    Thread: message. */
class BsShaperWindow : public juce::DocumentWindow
{
public:
    /** "BS Shaper - FX <slotNumber>" around `content`, sized to it and centred. */
    BsShaperWindow (std::unique_ptr<juce::Component> content, int slotNumber);

    void closeButtonPressed() override;

    /** What a slot row's EDIT button does for a Shaper slot: nothing when the slot's live effect
        is missing or no Shaper; otherwise the window held in `held` for this slot (if it still
        exists) is deleted and a new one is opened, shown, brought to the front and held. The
        editor's validity test holds while the slot still plays the Shaper it was opened on.
        The slot must outlive the window (the row deletes its window when it goes).
        Returns the new window or null. */
    static BsShaperWindow* openFor (FxSlotParams& slot, int slotIndex, juce::Component::SafePointer<BsShaperWindow>& held);

    /** The validity test of an editor opened on the slot's live Shaper now: true while the slot
        still plays that Shaper (by its shared record, which the editor keeps alive, so a new
        effect built at the old one's address cannot pass for it). Empty when the slot holds no
        Shaper. The slot must outlive the test. */
    static std::function<bool()> aliveTest (FxSlotParams& slot);

private:
    TooltipsOnMove tooltips { *this, TooltipsOnMove::standardDelayMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BsShaperWindow)
};
