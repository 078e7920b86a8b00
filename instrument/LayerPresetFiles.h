#pragma once
#include <juce_core/juce_core.h>

class InstrumentService;

/** The edited layers' own preset files: the synth presets of the edited synth layer, the layer
    library's bundles of the edited layer pair, and the global modulation block that physical
    presets carry. Owned by the service, whose asks, status line, edit-layer hook and stateReloaded
    hook it uses. Thread: message. */
class LayerPresetFiles
{
public:
    explicit LayerPresetFiles (InstrumentService& owner) noexcept : service (owner) {}

    /** Saves the edited synth layer, its chain and the global modulation as the synth preset
        `name` (file: the legal form of the name + ".xml" in the synth presets folder, through a
        temporary file). `engineName` of the layer takes the name only once the file is written;
        a failure is told through the asks and changes no name. Returns the file written (empty
        File on failure). */
    juce::File saveSynthPreset (const juce::String& name);
    /** Loads a synth preset file into the edited synth layer: its voices stop at the top of the
        layer's next block (an audio-thread request), then parameters, chain and, when the file
        has them, the modulation records are read; `engineName` takes the file's name and the
        pages are re-read. Returns what the reader said. */
    juce::Result loadSynthPreset (const juce::File& file);
    /** The synth preset file was renamed (or, with an empty name, deleted): the edited synth
        layer's `engineName` follows. */
    void synthPresetRenamed (const juce::String& name);
    /** Saves the edited layer pair as a bundle `name` in the layer library folder `folder`; the
        status line reads "Layer saved: NAME" or "Layer save failed: NAME". */
    bool saveLibraryLayer (const juce::File& folder, const juce::String& name);
    /** Imports a bundle into the edited layer pair; "Layer loaded: NAME" or "Layer load failed: NAME". */
    bool loadLibraryLayer (const juce::File& bundle);
    /** Adds the global modulation block (after the pages' edits are handed over) to a physical
        preset being written. */
    void addPhysicalPresetExtra (juce::XmlElement& root);
    /** Reads the global modulation block of a loaded physical preset and re-reads the pages. */
    void readPhysicalPresetExtra (const juce::XmlElement& root);

private:
    void pagesReread (bool updateSynthPresetName);

    InstrumentService& service;

    JUCE_DECLARE_NON_COPYABLE (LayerPresetFiles)
};
