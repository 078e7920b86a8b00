// The preset bar's callbacks: each one is an operation of the instrument service, and the
// service's load completions tell the bar which preset is now current.
#include "ui/editor/PresetBarLinks.h"
#include "ui/editor/BankPanels.h"
#include "ui/editor/ExplorerLinks.h"
#include "ui/editor/MacroFace.h"
#include "core/settings/PluginSettings.h"
#include "instrument/EcouteHote.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/InstrumentService.h"
#include "ui/generators/PlimTrapFenetre.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/routing/MacroPanel.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"
#include "instrument/PlayingSound.h"
#include "ui/editor/StatusLine.h"
#include "ui/sampler/SamplerFileMenu.h"

PresetBarLinks::PresetBarLinks (Parts p) : parts (p) {}

void PresetBarLinks::connect (juce::Component& frame, SamplerPage& sampler, SynthPage& synth)
{
    samplerPage = &sampler;
    auto& service = parts.service;
    auto& presetBar = parts.bar;
    auto& processor = parts.processor;
    presetBar.onLoadFile = [&service] (const juce::File& file) { service.loadPresetFromList (file); };
    presetBar.getStateXml = [&service] { return service.getStateXml(); };
    presetBar.getCompareSnapshot = [&service] { return service.getCompareSnapshot(); };
    presetBar.getHistorySnapshot = [&service] { return service.getHistorySnapshot(); };
    presetBar.getStateChangeCount = [&processor] { return (std::uint32_t) EditingSide (processor).stateChangeCounter.load(); };
    presetBar.applySnapshot = [&service] (const juce::XmlElement& xml, std::function<void()> done)
    { service.applySnapshot (xml, std::move (done)); };
    presetBar.applyHistorySnapshot = [&service] (const juce::XmlElement& xml, std::function<void()> done)
    { service.applyHistorySnapshot (xml, std::move (done)); };
    presetBar.onSave = [&service] (const juce::String& name, bool fav, const juce::String& tags, const juce::String& comment,
                                   const juce::String& designer)
    { service.savePreset (name, fav, tags, comment, designer); };
    presetBar.onExport = [&service] (const juce::String& name, const juce::File& folder)
    { service.exportPresetWithSamples (name, folder); };
    presetBar.onImport = [&service] (const juce::File& file) { service.loadPresetFromFile (file); };
    presetBar.onExportPack = [&service] (const juce::String& name, const juce::File& out) { service.exportPresetPack (name, out); };
    presetBar.onImportPack = [&service] (const juce::File& file) { service.loadOvakpackFile (file); };
    presetBar.saveMidiTake = [&service] (const juce::File& file) { return service.takes().saveMidiTake (file); };
    presetBar.onNewPreset = [&service] { service.newPreset(); };
    presetBar.onPresetRenamed = [&service] (const juce::File& oldFile, const juce::File& newFile)
    { service.onPresetRenamed (oldFile, newFile); };
    presetBar.getCurrentPresetFile = [&service] { return service.currentPresetFile(); };
    presetBar.makeGeneratorWindow = [] (const juce::File& folder, const juce::File& reference,
                                        std::function<void (const juce::File&)> listen,
                                        std::function<void (const juce::File&)> afterKeep) -> juce::Component*
    {
        return new PlimTrap::FenetreDoc (std::make_unique<PlimTrap::Fenetre> (folder, reference, std::move (listen), std::move (afterKeep)));
    };
    presetBar.onLayerLibraryFolderChanged = [this] { layerLibraryFolderChanged(); };
    // A new synth presets folder: the synth preset bar lists it, keeping the edited layer's name
    // current when a preset of that name is there.
    presetBar.onSynthPresetsFolderChanged = [&synth]
    {
        synth.synthPresetBar.setPresetDir (PluginSettings::getSynthPresetsFolder());
        synth.showEditedPresetName();
    };
    presetBar.ecouteHote = &FrontPanelSide (processor).auditionPlayer;
    // The macro face's preset step and browse button act on the same bar.
    // The presets folder is read again first: sounds installed since (the delivered sounds of a
    // first start) are in the list and the steps.
    auto reread = [&presetBar]
    {
        presetBar.refresh();
        presetBar.selectByName (presetBar.getCurrentName());
    };
    parts.macroPanel.onStepPreset = [&presetBar, reread] (int n) { reread(); presetBar.navigateBy (n); };
    parts.macroPanel.onBrowsePresets = [&presetBar, reread] { reread(); presetBar.getMenus().showPresetList(); };

    juce::Component::SafePointer<juce::Component> alive (&frame);
    service.presetLoaded = [this, alive] (const juce::File& file, const juce::String& name)
    {
        if (alive == nullptr)
            return;
        auto& bar = parts.bar;
        // A pack has no file: its name stays on the bar over a SoundFont it brings.
        packShown = file == juce::File() ? name : juce::String();
        // The whole instrument was replaced: the layer bar names what the edited layer now holds,
        // the full-window panel shows the preset.
        showEditedLayer (true);
        parts.bankPanels.selectLoadedPreset();
        if (file != juce::File() && bar.currentFile() == file)
        {
            // The bar chose this file itself: it is current already.
            parts.bankPanels.refreshPresetList();
            updateMacroBackgroundForPreset (file);
            parts.explorerLinks.followCurrent();
            return;
        }
        bar.refresh();
        bar.setCurrentName (name);
        updateMacroBackgroundForPreset (file);
        parts.explorerLinks.followCurrent();
    };
    const auto saved = service.presetSaved;
    service.presetSaved = [this, alive, saved] (const juce::File& file)
    {
        if (saved)
            saved (file);
        if (alive == nullptr)
            return;
        parts.bar.refresh();
        // A saved sound shows up at once in the side panel's explorer.
        parts.explorerLinks.rereadSide();
    };

    const auto& presetFacade = FrontPanelSide (processor).presetFacade;
    const juce::File current (presetFacade);
    if (presetFacade.isNotEmpty() && current.existsAsFile())
        presetBar.setCurrentName (current.getFileNameWithoutExtension());
}

void PresetBarLinks::updateMacroBackgroundForPreset (const juce::File& presetFile)
{
    parts.macroFace.readFrom (presetFile);
    parts.macroFace.showIn (parts.macroPanel);
}

void PresetBarLinks::showPlaying (bool soundChosen)
{
    const auto playing = PlayingSound::of (parts.processor);
    parts.macroFace.readFrom (playing);
    parts.macroFace.showIn (parts.macroPanel);
    auto& bar = parts.bar;
    if (soundChosen)
        packShown.clear();
    // A recorded preset is named; a SoundFont too, unless the bar names the pack that brought it.
    const bool named = playing.from == PlayingSound::From::preset
                    || (playing.from == PlayingSound::From::soundFont
                        && (packShown.isEmpty() || ! bar.getCurrentName().equalsIgnoreCase (packShown)));
    if (named && ! bar.getCurrentName().equalsIgnoreCase (playing.name))
    {
        if (playing.from == PlayingSound::From::preset)
            bar.refresh();
        bar.setCurrentName (playing.name);
    }
    showEditedLayer (soundChosen);
    if (playing.from != PlayingSound::From::nothing && parts.status.getText() == SamplerFileMenu::firstStartHint)
        parts.status.show (playing.fromText() + ": " + playing.name);
}

void PresetBarLinks::showEditedLayer (bool replace)
{
    if (samplerPage == nullptr)
        return;
    auto& layerBar = samplerPage->layerPresetBar;
    // A bundle the player chose from the library keeps its name until the layer's sound is replaced.
    if (! replace && juce::isPositiveAndBelow (layerBar.currentIndex, layerBar.files.size()))
        return;
    const auto edited = PlayingSound::inEditedLayer (parts.processor);
    if (layerBar.currentName != edited.name)
        layerBar.setCurrentName (edited.name);
}

void PresetBarLinks::layerLibraryFolderChanged()
{
    if (samplerPage != nullptr)
        samplerPage->layerPresetBar.setLibraryFolder (PluginSettings::getLayerLibraryFolder());
}
