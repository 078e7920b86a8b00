/*
 * Adds one ticked entry to the knob's menu; choosing it flips snapToGrid before onSnapChanged
 * runs, if set.
 */
#include "ui/modulation/PhaseSlider.h"

PhaseSlider::PhaseSlider()
{
    addExtraMenuItems = [this] (juce::PopupMenu& m) { m.addItem (snapItem, "Snap to Grid", true, snapToGrid); };
    onExtraMenuItem = [this] (int id)
    {
        if (id != snapItem)
            return;
        snapToGrid = ! snapToGrid;
        if (onSnapChanged)
            onSnapChanged();
    };
}
