#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The layout of a one-row preset bar (previous, name, next, save) inside `bar`'s bounds: buttons
    of side 14 to 30 following the height, the save icon 6 smaller at the right, previous at the
    left, next before the save icon, gaps of 8, the name taking the rest. Thread: message. */
void layoutPresetBar (const juce::Component& bar, juce::Component& previous, juce::Component& name,
                      juce::Component& next, juce::Component& save);
