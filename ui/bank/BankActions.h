#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PresetBrowserPanel;

/** The batch run's actions on the compact bank panel (the edited sampler layer's SoundFont list),
    each run as its control would:
      bank-search:TEXT (typed into the search box), bank-select:N (a click on the row of preset
      index N), bank-stars:N (star N of the selected preset), bank-fav (its heart).
    Each prints "bank: ..." with the list's state afterwards. Thread: message. */
namespace BankActions
{
const juce::StringArray& names();

/** Runs one action; false with an error text for bad arguments, true with an error text when the
    action was tried and failed. */
bool run (PresetBrowserPanel&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace BankActions
