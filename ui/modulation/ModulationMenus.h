#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class ModulatableSlider;

/** The two right-click menus of a modulatable knob, built and applied by plain functions so that
    they can be read and chosen from without showing them. Thread: message. */
namespace ModulationMenus
{
enum Ids
{
    playControls = 1, pinMpeBox = 2,
    lfoDepth = 100, envDepth = 200, removeLfo = 300, removeEnv = 400,
    macroItem = 500, removeFromMacro = 601, addModulator = 700,
    removeTimbre = 800, removeKeyFollow = 806, removeAll = 810,
    extraFirst = 900,
};

/** The modulation menu of a knob bound to a record (empty without one). */
juce::PopupMenu modulation (ModulatableSlider&);
/** Carries out a choice of the modulation menu (0 does nothing). */
void applyModulation (ModulatableSlider&, int id);

/** The macro menu (empty with hideMacroItems). */
juce::PopupMenu macro (ModulatableSlider&);
void applyMacro (ModulatableSlider&, int id);

/** The slot pickers of the catalogue: "LFO 1".."LFO 4" (100-103) or "ENV 1".."ENV 4" (200-203). */
juce::PopupMenu slots (bool enveloppes);
} // namespace ModulationMenus
