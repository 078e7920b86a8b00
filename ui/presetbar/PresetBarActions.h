#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PresetBar;

/** The batch run's actions on the preset bar, run at once on the bar:
      bar-step:N (the chevrons: N presets within the current pack, N may be negative),
      bar-compare (the COMPARE button),
      bar-snapshot (one tick of the edit history now).
    Each prints "bar: CURRENT index I of N, history P/S[, comparing]".
    Thread: message. */
namespace PresetBarActions
{
const juce::StringArray& names();
/** Runs one action; printed lines go to out. False with an error text for a bad argument. */
bool run (PresetBar&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace PresetBarActions
