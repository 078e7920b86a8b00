#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class OndavellEditor;

/** The batch run's actions on synth presets and the layer library, each run at once on the
    editor as the preset bars would call it:
      save-synth-preset:NAME (the edited synth layer into the synth presets folder; prints
      "synth preset: FILE" once written, a failure also comes as the editor's alert),
      load-synth-preset:FILE (into the edited synth layer; prints "synth preset: NAME" for the
      layer's new name; a file that could not be read fails with the reader's reason and
      prints no name),
      save-library-layer:NAME and load-library-layer:FILE (the edited layer pair, through the
      SAMPLER tab's layer library bar as its save and list would; a file outside the bar's folder
      is loaded all the same; the result is the status line).
    Thread: message. */
namespace SynthPresetActions
{
/** The action names above. */
const juce::StringArray& names();

/** Runs one action; printed lines go to out. False with an error text for bad arguments; true
    with an error text when the action was tried and failed (the reason). */
bool run (OndavellEditor&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace SynthPresetActions
