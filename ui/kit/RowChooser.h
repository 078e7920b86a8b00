#pragma once
#include "core/params/ParamDesc.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** A chooser over a whole-number row: one item a value, lowest first, each showing the row's value
    text (rowValueText) under the id value - minimum + 1 (a chooser's ids start at 1). The items,
    their order and ids all come from the row. Thread: message. */
namespace RowChooser
{
/** Replaces the chooser's items with the row's values. */
void fill (juce::ComboBox& box, const ParamDesc& row);

/** Selects `value` held to the row's range; sends no change. */
void show (juce::ComboBox& box, const ParamDesc& row, int value);

/** The row value of the selection, held to the row's range (the lowest with nothing selected). */
int chosen (const juce::ComboBox& box, const ParamDesc& row);
} // namespace RowChooser
