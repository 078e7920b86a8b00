#pragma once
#include <juce_core/juce_core.h>
#include "instrument/InstrumentAsks.h"
#include "instrument/LayerPresetFiles.h"
#include "instrument/PresetTakes.h"
#include <functional>
#include <memory>

class OndavellProcessor;

/** The operations on the whole instrument that the editor, the batch run and the tools share:
    preset save, load, export and pack export and import, new preset and reset, compare and
    history snapshots; the current preset's demo takes and the edited layers' own preset files
    (synth presets, the layer library, physical presets' modulation block) through the parts it
    owns. It builds no page: what it has to say goes to the status text and to the
    asks; what the pages must do around an operation goes through the owner's hooks below, each
    of which may be left empty. Completions that arrive after the service is gone do nothing.
    Thread: message. */
class InstrumentService
{
public:
    explicit InstrumentService (OndavellProcessor&);
    ~InstrumentService();

    OndavellProcessor& getProcessor() noexcept { return processor; }

    // ---- Outputs ----
    /** Where questions and messages go; null (the start) answers every confirmation with Cancel
        and shows nothing. The caller keeps it alive while it is set. */
    void setAsks (InstrumentAsks* asks) noexcept { answerer = asks; }
    /** The last status line. */
    const juce::String& getStatusText() const noexcept { return statusText; }
    /** Called with every new status line. */
    std::function<void (const juce::String&)> onStatus;

    // ---- The owner's hooks ----
    /** Makes `layer` the edited synth layer (synth) or sampler layer, the pages re-pointed;
        empty: the processor's edited layer is set. */
    std::function<void (bool synth, int layer)> switchEditLayer;
    /** After the whole state changed: every page re-reads the processor. */
    std::function<void (bool updateSynthPresetName)> stateReloaded;
    /** After an edit-history snapshot wrote DNA settings into the instrument (the DNA tab drops
        its pending hand settings and selects its zone again). */
    std::function<void()> dnaSettingsApplied;
    /** After the whole instrument was reset (by RESET, or as a new preset when `newPreset`). */
    std::function<void (bool newPreset)> instrumentReset;
    /** After a preset file and its sidecar were written. */
    std::function<void (const juce::File&)> presetSaved;
    /** After a load completed: the file loaded (an empty File for a pack) and the preset's name. */
    std::function<void (const juce::File&, const juce::String& name)> presetLoaded;
    /** After the sidecar of a preset file changed (the favourite). */
    std::function<void (const juce::File&)> presetMetaChanged;
    /** Renders the preview of take `slot` of a preset again and plays it when done. */
    std::function<void (const juce::File& preset, int slot)> renderPreview;
    /** Installs a picture as a preset's artwork in a presets folder (see Illustration). */
    std::function<bool (const juce::File& presetsFolder, const juce::String& name, const juce::File& picture)> installArtwork;
    /** The smooth switch the loaders use (the processor's applyStateXmlSmooth when empty). */
    std::function<void (const juce::XmlElement&, std::function<void()>)> smoothApplier;

    // ---- Presets: save, export, new preset and reset ----
    /** The whole-instrument presets folder the saves write to. */
    static juce::File presetsFolder();
    /** The file a preset typed as `name` is saved to in `folder`: the name made a legal file
        name, then the library's naming rule; an empty File when nothing legal remains. */
    static juce::File presetFileFor (const juce::File& folder, const juce::String& name);
    /** Saves the instrument with its macros as NAME.xml in the presets folder (keeping the demo
        takes of the file it replaces) and its sidecar (fav, tags, comment and designer from the
        arguments, the rest kept). A failed write shows "Save failed: NAME", writes no sidecar
        and keeps the current preset. Returns whether the preset was written. */
    bool savePreset (const juce::String& name, bool fav, const juce::String& tags, const juce::String& comment,
                     const juce::String& designer);
    /** savePreset with the sidecar fields of the preset of that name when one exists (what the
        save dialog would show for it), else empty ones. */
    bool savePresetNamed (const juce::String& name);
    /** Writes NAME_Samples (every sampler layer's samples as WAV), NAME.xml pointing at them (no
        SoundFont, no macros) and a default sidecar into `folder`; the running instrument keeps
        its own sample files. An empty name does nothing. Returns whether NAME.xml was written. */
    bool exportPresetWithSamples (const juce::String& name, const juce::File& folder);
    /** Writes the live instrument with its macros as a pack to outFile, then tells the user. An
        empty name does nothing. */
    bool exportPresetPack (const juce::String& name, const juce::File& outFile);
    /** No current preset, the whole instrument reset at once, no artwork on the macro face. */
    void newPreset();
    /** The RESET button: asks first, then resets the whole instrument (resetInstrument). */
    void confirmResetAll();
    /** The whole instrument back to the init patch at once (the current preset and the artwork
        stay); status "Everything reset - only Synth L1 active". */
    void resetInstrument();

    // ---- Loading ----
    /** Loads a preset file (a drop, an import, --load): a missing path or a folder does nothing; a
        file that does not read shows "Invalid preset file" and changes nothing; otherwise the file
        becomes the current preset and the instrument switches to it behind a fade, then the
        status shows "Imported: NAME". */
    void loadPresetFromFile (const juce::File&);
    /** The preset lists' load: as loadPresetFromFile, the status showing "Preset: NAME". */
    void loadPresetFromList (const juce::File&);
    /** Imports a pack and switches to its preset; an unreadable pack alerts "Import failed". The
        pack's artwork goes to the presets folder unless that preset name has one already. */
    void loadOvakpackFile (const juce::File&);

    // ---- Compare and history snapshots ----
    /** The state as preset XML: createStateXml named "Preset". */
    std::unique_ptr<juce::XmlElement> getStateXml() const;
    /** The state after the pages' edits are handed over, with the "Macros" block last. */
    std::unique_ptr<juce::XmlElement> getCompareSnapshot();
    /** The compare snapshot, with the "DNAModele" block while the DNA engine holds an instrument. */
    std::unique_ptr<juce::XmlElement> getHistorySnapshot();
    /** Switches to a compare snapshot (edit layers back to the first); done, when given, runs once
        the switch is complete (never once the service is gone). */
    void applySnapshot (const juce::XmlElement&, std::function<void()> done = {});
    /** Undo and redo: puts the DNA settings back, then switches to the snapshot unless it equals
        the current state (done at once); the edited layers come back after the switch, then done
        runs. done is not called once the service is gone. */
    void applyHistorySnapshot (const juce::XmlElement&, std::function<void()> done);

    // ---- The current preset ----
    /** The preset the lists, the heart and the takes work on (the processor's current preset). */
    juce::File currentPresetFile() const;
    /** The heart: toggles the current preset's favourite in its sidecar; nothing without one. */
    void toggleFavourite();
    /** A preset file was renamed: the current preset follows when it was that file. */
    void onPresetRenamed (const juce::File& oldFile, const juce::File& newFile);

    // ---- The current preset's demo takes; the edited layers' own preset files ----
    /** The takes' MIDI files and previews (instrument/PresetTakes.h). */
    PresetTakes& takes() noexcept { return presetTakes; }
    /** Synth presets, the layer library and physical presets' modulation block
        (instrument/LayerPresetFiles.h). */
    LayerPresetFiles& layerPresets() noexcept { return layerPresetFiles; }

    /** Sets the status line and tells onStatus. */
    void setStatus (const juce::String& text);
    /** Where questions and messages go (see setAsks); null when none is set. */
    InstrumentAsks* getAsks() const noexcept { return answerer; }
    /** Makes a layer the edited one through switchEditLayer (or on the processor without it). */
    void editLayer (bool synth, int layer);

private:
    /** Every switch: edit layers back to the first, macros, then the smooth apply. */
    void switchTo (const juce::XmlElement& tree, std::function<void()> completion);
    /** The completion shared by the loaders: pages, macro mappings, status. */
    void afterLoad (const juce::String& status);
    void loadPreset (const juce::File&, const juce::String& statusPrefix);
    /** The whole instrument back to the init patch, then the pages and the status. */
    void resetAll (bool asNewPreset, const juce::String& status);

    OndavellProcessor& processor;
    InstrumentAsks* answerer = nullptr;
    juce::String statusText;
    PresetTakes presetTakes { *this };
    LayerPresetFiles layerPresetFiles { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (InstrumentService)
    JUCE_DECLARE_NON_COPYABLE (InstrumentService)
};
