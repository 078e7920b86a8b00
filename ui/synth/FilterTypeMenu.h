#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The filter-type menu of the SYNTH page: "FILTER TYPES", then one submenu per category
    ("Classic", "Analog", "LoFi") with its types, the type `current` (a `filterType` value)
    ticked and its submenu marked; item id = type id + 1. Thread: message. */
juce::PopupMenu filterTypeMenu (int current);

/** The filter-type button's text for a `filterType` value: the type's name and a down arrow. */
juce::String filterTypeButtonText (int filterType);
