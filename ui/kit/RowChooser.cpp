/*
 * Maps a row's whole values to item ids and back; filling and selecting share idOf, and reading
 * undoes it.
 */
#include "ui/kit/RowChooser.h"
#include "ui/kit/SliderBinding.h"

namespace
{
int idOf (const ParamDesc& row, int value) { return value - (int) row.minimum + 1; }
} // namespace

void RowChooser::fill (juce::ComboBox& box, const ParamDesc& row)
{
    box.clear (juce::dontSendNotification);
    for (int v = (int) row.minimum; v <= (int) row.maximum; ++v)
        box.addItem (rowValueText (row, (double) v, 1.0), idOf (row, v));
}

void RowChooser::show (juce::ComboBox& box, const ParamDesc& row, int value)
{
    box.setSelectedId (idOf (row, row.heldWhole (value)), juce::dontSendNotification);
}

int RowChooser::chosen (const juce::ComboBox& box, const ParamDesc& row)
{
    // With nothing selected the id is 0, which gives minimum - 1, and heldWhole brings that up to
    // the minimum.
    return row.heldWhole (box.getSelectedId() - 1 + (int) row.minimum);
}
