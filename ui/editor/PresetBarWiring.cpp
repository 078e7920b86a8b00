// The preset bar's callbacks: each one is an operation of the instrument service, and the
// service's load completions tell the bar which preset is now current.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "instrument/EcouteHote.h"
#include "core/settings/PluginSettings.h"

void OndavellEditor::brancherBarrePresets()
{
    juce::Component::SafePointer<OndavellEditor> self (this);
    presetBar.onLoadFile = [this] (const juce::File& file) { service.loadPresetFromList (file); };
    presetBar.getStateXml = [this] { return service.getStateXml(); };
    presetBar.getCompareSnapshot = [this] { return service.getCompareSnapshot(); };
    presetBar.getHistorySnapshot = [this] { return service.getHistorySnapshot(); };
    presetBar.getStateChangeCount = [this] { return (std::uint32_t) processor.stateChangeCounter.load(); };
    presetBar.applySnapshot = [this] (const juce::XmlElement& xml, std::function<void()> done)
    { service.applySnapshot (xml, std::move (done)); };
    presetBar.applyHistorySnapshot = [this] (const juce::XmlElement& xml, std::function<void()> done)
    { service.applyHistorySnapshot (xml, std::move (done)); };
    presetBar.onSave = [this] (const juce::String& name, bool fav, const juce::String& tags, const juce::String& comment,
                               const juce::String& designer)
    { service.savePreset (name, fav, tags, comment, designer); };
    presetBar.onExport = [this] (const juce::String& name, const juce::File& folder)
    { service.exportPresetWithSamples (name, folder); };
    presetBar.onImport = [this] (const juce::File& file) { service.loadPresetFromFile (file); };
    presetBar.onExportPack = [this] (const juce::String& name, const juce::File& out) { service.exportPresetPack (name, out); };
    presetBar.onImportPack = [this] (const juce::File& file) { service.loadOvakpackFile (file); };
    presetBar.saveMidiTake = [this] (const juce::File& file) { return service.saveMidiTake (file); };
    presetBar.onNewPreset = [this] { service.newPreset(); };
    presetBar.onPresetRenamed = [this] (const juce::File& oldFile, const juce::File& newFile)
    { service.onPresetRenamed (oldFile, newFile); };
    presetBar.getCurrentPresetFile = [this] { return service.currentPresetFile(); };
    presetBar.onLayerLibraryFolderChanged = [this] { layerLibraryFolderChanged(); };
    // A new synth presets folder: the synth preset bar lists it, keeping the edited layer's name
    // current when a preset of that name is there.
    presetBar.onSynthPresetsFolderChanged = [this]
    {
        synthPresetBar.setPresetDir (PluginSettings::getSynthPresetsFolder());
        synthPresetBar.setCurrentName (processor.engineName[(size_t) juce::jlimit (0, 3, processor.editSynthLayer.load())]);
    };
    presetBar.ecouteHote = &processor.auditionPlayer;
    // The macro face's preset step and browse button act on the same bar.
    macroPanel.onStepPreset = [this] (int n) { presetBar.navigateBy (n); };
    macroPanel.onBrowsePresets = [this] { presetBar.showPresetList(); };

    service.presetLoaded = [self] (const juce::File& file, const juce::String& name)
    {
        if (self == nullptr)
            return;
        auto& bar = self->presetBar;
        if (file != juce::File() && bar.currentFile() == file)
        {
            // The bar chose this file itself: it is current already.
            self->refreshPresetList();
            self->updateMacroBackgroundForPreset (file);
            self->presetsPanel.navigateur.followCurrent();
            self->soundBrowserHost.soundBrowser.followCurrent();
            return;
        }
        bar.refresh();
        bar.setCurrentName (name);
        self->presetsPanel.navigateur.followCurrent();
        self->soundBrowserHost.soundBrowser.followCurrent();
    };
    const auto saved = service.presetSaved;
    service.presetSaved = [self, saved] (const juce::File& file)
    {
        if (saved)
            saved (file);
        if (self == nullptr)
            return;
        self->presetBar.refresh();
        // A saved sound shows up at once in the side panel's explorer.
        auto& side = self->presetsPanel.navigateur;
        if (side.isShowing())
        {
            side.relire();
            side.filtrer();
        }
    };

    const juce::File current (processor.presetFacade);
    if (processor.presetFacade.isNotEmpty() && current.existsAsFile())
        presetBar.setCurrentName (current.getFileNameWithoutExtension());
}
