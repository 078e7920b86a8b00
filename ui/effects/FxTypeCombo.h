#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/style/SynthLAF.h"

/** The effect-type combo of a slot row: its popup lists the 44 effect types in eight named
    sections over five columns, each type with an optional grey subtitle on the right. An item's
    id is the type plus one (ids 1..44). The list is built once and never changes; only the copy
    made at each opening carries the tick of the current type. The popup goes through MenuSeam,
    so a batch run or a test can read and answer it. Thread: message. */
class FxTypeCombo : public juce::ComboBox
{
public:
    /** The popup's look: SynthLAF's items with the subtitle (the item's shortcut text) drawn
        right-aligned in a small plain font, accent-coloured when highlighted. */
    class PlancheLAF : public SynthLAF
    {
    public:
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
    };

    FxTypeCombo();
    ~FxTypeCombo() override;

    /** Opens the menu (a copy of the item list with the current type ticked) unless the combo or
        a parent is disabled; a chosen item is selected with an asynchronous change
        notification, a dismissed menu changes nothing. */
    void showPopup() override;

    /** The look of the popup only (the combo itself keeps its parent's look). */
    PlancheLAF planche;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxTypeCombo)
};
