#pragma once
#include <juce_core/juce_core.h>

class InstrumentService;

/** The batch run's actions on whole-instrument presets, each run at once through the
    whole-instrument service (no page is needed):
      save:NAME (into the presets folder; the sidecar's favourite, tags, comment and designer are
      kept), export:NAME:FOLDER (the preset with its samples), export-pack:NAME:OUT (a pack of the
      live instrument), new-preset, reset-all (the RESET button; its question is answered by the
      batch's own answerer).
    Thread: message. */
namespace PresetActions
{
/** The action names above. */
const juce::StringArray& names();

/** Runs one action. False with an error text for bad arguments or a failed write. */
bool run (InstrumentService&, const juce::String& name, const juce::String& arg, juce::String& erreur);
} // namespace PresetActions
