#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class ModulatableSlider;

/** Registers every ModulatableSlider under root with the macro manager, depth-first, parents
    before children: under its paramId, or, without one, under the nearest `macroPrefixe` (or
    "slider_") and a running number of that scope; every MacroButton likewise, under the scope's
    prefix, "button_" and the scope's own running number. Thread: message. */
void registerAllMacroTargets (juce::Component& root);

/** The knob's name in the macro and modulation lists: its binding's name when set, else the text
    of the nearest label; empty when neither. Thread: message. */
juce::String resolveDisplayName (ModulatableSlider&);
