#pragma once
#include <juce_core/juce_core.h>
#include <functional>

class OndavellProcessor;
class PhysiqueEngine;

/** The PHYSICAL tab's model table and its model presets: one file per sound of one physical
    model, in a folder per model (Documents/Tactivane/PhysicalPresets ... GuitarPresets), saved,
    loaded and reset for the shown model; and the change of the edited layer's model, which
    carries the on state over. Thread: message (the file functions read or write files). */
namespace PhysicalPresets
{
/** What the tab shows for one model: its caption ("OBJECTS" ... "GUITAR"), the preset bar's
    title and new-preset name, the save tooltip and the FX chain editor's macro prefix. */
struct ModelRow
{
    const char* caption;
    const char* barTitle;
    const char* newName;
    const char* saveTooltip;
    const char* fxPrefix;
};

/** The row of model m; any m outside 1..6 gives the objects row. */
const ModelRow& row (int m) noexcept;
/** The model index the tab uses for m: m when 1..6, else 0. */
int known (int m) noexcept;
/** The engine of the shown model (the objects engine for a shown model outside 1..6). */
PhysiqueEngine& shownEngine (OndavellProcessor&);

/** The number of "*.xml" files directly in model m's folder, "Packs.xml" not counted. */
int count (int m);

/** Makes the edited layer play model a: nothing when a is shown already; otherwise the layers
    are re-assigned (PhysicalStrip::setPhysicalLayerModel) and, unless a already sounds in a
    layer with its engine on, a's engine takes the on state of the model shown before. `change`,
    when set, re-assigns the layers in place of PhysicalStrip::setPhysicalLayerModel. */
void chooseModel (OndavellProcessor&, int a, const std::function<void (int)>& change = {});

/** Writes the shown engine's state as preset `name` (the root's `name` exactly as typed, the
    file named `createLegalFileName (name)` + ".xml" in the folder of the engine's own model,
    `beforeWrite` called with the root). The engine takes the name only once the file is in
    place; a failed write leaves the old file and the old name. `written` receives the file. */
juce::Result save (OndavellProcessor&, const juce::String& name,
                   const std::function<void (juce::XmlElement&)>& beforeWrite, juce::File* written = nullptr);

/** Loads a `PhysicalPreset` file (root compared without case): a preset of another model first
    makes the edited layer play that model (chooseModel), then it is read into that model's
    engine, `afterRead` called with its root; the engine is switched on and named after the file.
    A file that is not such a preset changes nothing and the result says why. */
juce::Result load (OndavellProcessor&, const juce::File& file,
                   const std::function<void (const juce::XmlElement&)>& afterRead);

/** The shown model's start sound: the engine reset (preset names emptied) and switched on. */
void reset (OndavellProcessor&);
} // namespace PhysicalPresets
