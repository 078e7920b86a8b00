/*
 * Binds the editing references to the processor's members of the same names and forwards the
 * preset switch to it, so every page that builds its own view still edits one shared state.
 */
#include "instrument/EditingSide.h"
#include "instrument/PluginProcessor.h"

EditingSide::EditingSide (OndavellProcessor& p) noexcept
    : editLayer (p.editLayer),
      editSynthLayer (p.editSynthLayer),
      physEditLayer (p.physEditLayer),
      layerName (p.layerName),
      moogName (p.moogName),
      engineName (p.engineName),
      stateChangeCounter (p.stateChangeCounter),
      macros808 (p.macros808),
      presetFxSnapshots (p.presetFxSnapshots),
      layerClipboard (p.layerClipboard),
      processor (p)
{
}

juce::String EditingSide::switchSamplerPreset (int layer, int index) const
{
    return processor.switchSamplerPreset (layer, index);
}
