#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class OndavellEditor;

/** The batch run's actions on layers and side windows, each run at once on the editor:
      copy-layer:N, paste-layer:N, reset-layer:N (N = 1..4, the layer shown as LN),
      export-layer:N:NAME:FOLDER, import-layer:FILE:N (the name prompt and the file dialogs are
      answered with these arguments; the confirmations by the batch's own answerer),
      pop-out (detaches the current tab and prints "window: <title> <w>x<h>" for every side
      window).
    Thread: message. */
namespace LayerActions
{
/** The action names above. */
const juce::StringArray& names();

/** Runs one action; printed lines go to out. False with an error text for bad arguments. */
bool run (OndavellEditor&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);

/** A layer button's name ("samplerLayerButton2", "synthLayerButton4") as bar (0 sampler, 1
    synth) and layer 0..3; false for any other name. */
bool layerButton (const juce::String& name, int& bar, int& layer);
} // namespace LayerActions
