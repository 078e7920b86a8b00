#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class FmEditor;

/** The batch run's actions on the FM page, each run as its control would:
      fm-syx:FILE (what the SysEx chooser does with FILE; a refused file comes as the "FM" alert),
      fm-voice:N (a bank-list click on voice N, counted from 1),
      fm-algo:N (the algorithm chooser's choice),
      fm-save:NAME and fm-load:FILE (the preset bar's save and load).
    Each prints "fm: ..." with the page's state afterwards. Thread: message. */
namespace FmActions
{
const juce::StringArray& names();

/** Runs one action; false with an error text for bad arguments, true with an error text when the
    action was tried and failed. */
bool run (FmEditor&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace FmActions
