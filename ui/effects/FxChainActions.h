#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class FxSlotChainEditor;

/** The batch run's actions on the effect chain of the page shown (FX, SAMPLER FX or SYNTH FX):
      fx-type:ROW:TYPE   chooses effect type TYPE (0..43, or its name as the type menu shows it,
                         case ignored) in row ROW (1..8) through its combo;
      fx-move:FROM:TO    drags row FROM (1..8) by its grip and drops it on row TO;
      fxchain-save:NAME  saves the chain as the preset NAME (the name prompt's answer; an
                         existing preset asks the batch's answerer before it is replaced);
      fxchain-load:NAME  loads the preset NAME as the load menu does.
    Thread: message. */
namespace FxChainActions
{
/** The action names above. */
const juce::StringArray& names();

/** Runs one action on the chain the page shows (null: the page shows none); printed lines go to
    out. False with an error text for bad arguments or a page without a chain. */
bool run (FxSlotChainEditor* shown, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);

/** Drags row `from` of the chain editor by its grip to row `to` (0..7) through its window's peer,
    as a user's mouse would. False when the rows are not on screen. */
bool dragRow (FxSlotChainEditor&, int from, int to);
} // namespace FxChainActions
