#pragma once
#include "ui/kit/FrameComponents.h"
#include <functional>
#include <memory>
#include <vector>

/** The frame's row of tabs: a button per row of the page table, in the table's order, laid out
    in the rows' own order with each part's solo and mute pair after its tab. A click only asks
    for the tab (onTabClicked); the frame lights the tab it shows. The buttons are children of the
    component they are added to. Thread: message. */
class TabStrip
{
public:
    TabStrip();

    /** Adds the buttons to `parent`, visible, in the table's order. */
    void addTo (juce::Component& parent);
    /** Lights tab n (the radio group puts the others out). */
    void light (int n);
    /** A detached tab's button says that a click brings its window forward. */
    void setDetached (int n, bool detached);
    /** Lays the tabs out from the left of `row`; after a tab a part's pair follows, `placePart`
        gets that part and the next 38 units, and 8 more are left. Returns the right of the last
        tab. */
    int layout (juce::Rectangle<int>& row, const std::function<void (int part, juce::Rectangle<int> block)>& placePart);

    /** A tab's button was clicked. */
    std::function<void (int)> onTabClicked;

private:
    std::vector<std::unique_ptr<IconTabButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE (TabStrip)
};
