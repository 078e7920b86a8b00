#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class OndavellEditor;

/** The batch run's actions on the editor (`--do NAME:ARG`, docs/BATCH.md): the frame's own, then
    those of the pages, each page answering the names its row of the page table lists (the page
    shown when it lists the name, else the first row that does). The frame's own, each run at
    once as its control would:
      copy-layer:N, paste-layer:N, reset-layer:N (N = 1..4, the layer shown as LN),
      export-layer:N:NAME:FOLDER, import-layer:FILE:N (the name prompt and the file dialogs are
      answered with these arguments; the confirmations by the batch's own answerer),
      pop-out (detaches the current tab and prints "window: <title> <w>x<h>" for every side
      window),
      import-pack:FILE (a pack, as the preset bar's import does),
      drop:FILE[:FILE...] (the files dropped on the editor's window, through its peer; a missing
      file fails before the drop; a drop the editor refuses prints "drop: refused" and fails; a
      load that ends in an error status fails with it),
      key:KEYS (a key press through the window's peer, e.g. key:ctrl+i, key:ctrl+shift+z,
      key:escape; "cmd" is a synonym of "ctrl"),
      the preset bar's (PresetBarActions), the compact bank panel's (BankActions) and the sound
      explorer's shown (ExplorerActions).
    Thread: message. */
namespace FrameActions
{
/** Every action name above, the pages' included. */
const juce::StringArray& names();

/** Runs one action; printed lines go to out. False with an error text for bad arguments; true
    with an error text when the action was tried and failed (the reason). */
bool run (OndavellEditor&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);

/** A layer button's name ("samplerLayerButton2", "synthLayerButton4") as bar (0 sampler, 1
    synth) and layer 0..3; false for any other name. */
bool layerButton (const juce::String& name, int& bar, int& layer);
} // namespace FrameActions
