#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class DNAPanel;

/** The batch run's actions on the DNA tab:
      dna-zone:N               clicks the cell of zone N (counted from 0, as ondavell-dna --zone);
      dna-knob:SETTING:VALUE   moves the model knob of SETTING (fineCents ...) to VALUE as a drag
                               would, then runs the write of the pending settings;
      dna-scope:one|global|follow   the scope buttons;
      dna-reset                the Reset button (Reset all asks the batch's answerer).
    Thread: message. */
namespace DnaActions
{
const juce::StringArray& names();

/** Runs one action on the DNA tab; false with an error text for a bad argument. */
bool run (DNAPanel&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace DnaActions
