// Synth presets of the edited synth layer, the layer library of the edited layer pair, the global
// modulation block that travels with synth and physical presets, and the MOD page's working
// copies kept in step with the processor.
#include "ui/editor/PluginEditor.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PluginProcessor.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/common/ChainModulationXml.h"
#include "ui/kit/Dialogs.h"
#include "ui/editor/LegalFileName.h"

namespace
{
size_t layerIndex (const std::atomic<int>& edited) { return (size_t) juce::jlimit (0, 3, edited.load()); }
} // namespace

void OndavellEditor::pushModulationToProcessor()
{
    for (size_t n = 0; n < 4; ++n)
    {
        processor.modEnvs[n] = modulationPage.envs[n];
        processor.modLfos[n] = modulationPage.lfos[n];
    }
}

void OndavellEditor::reloadLfoCopies()
{
    for (size_t n = 0; n < 4; ++n)
    {
        modulationPage.lfos[n] = processor.modLfos[n];
        // The page shows the copy it edits; without this it would keep showing the old values
        // and push them back with its next edit.
        if (modulationPage.lfoPanels[n] != nullptr)
            modulationPage.lfoPanels[n]->syncFromData();
    }
}

juce::File OndavellEditor::saveSynthPreset (const juce::String& name)
{
    pushModulationToProcessor();
    const auto s = layerIndex (processor.editSynthLayer);
    const auto folder = PluginSettings::getSynthPresetsFolder();
    const auto fileName = legalFileName (name);

    const auto file = folder.getChildFile (fileName + ".xml");
    auto result = juce::Result::ok();
    if (fileName.isEmpty())
        result = juce::Result::fail ("\"" + name + "\" is not a usable file name");
    if (result.wasOk())
        result = folder.createDirectory();
    if (result.wasOk())
        result = MoogPresetIO::saveEnginePreset (file, name, processor.synthLayers[s],
                                                 processor.modEnvs.data(), processor.modLfos.data());
    if (result.failed())
    {
        Dialogs::get().message ("Synth preset", "The synth preset \"" + name + "\" could not be saved.\n\n"
                                                    + result.getErrorMessage());
        return {};
    }
    processor.engineName[s] = name;
    return file;
}

juce::Result OndavellEditor::loadSynthPreset (const juce::File& file)
{
    const auto s = layerIndex (processor.editSynthLayer);
    auto& layer = processor.synthLayers[s];
    // The audio thread empties the held notes and stops every voice at the top of the layer's
    // next block, so no voice plays across the change; stopping them here would take the lock
    // that the synthesiser holds while it renders.
    layer.demanderSilence();
    const double rate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 44100.0;
    const auto result = MoogPresetIO::loadEnginePreset (file, layer, processor.modEnvs.data(), processor.modLfos.data(),
                                                        rate, processor.getBlockSize());
    processor.engineName[s] = file.getFileNameWithoutExtension();
    refreshAllFromState (false);
    return result;
}

void OndavellEditor::synthPresetRenamed (const juce::String& name)
{
    processor.engineName[layerIndex (processor.editSynthLayer)] = name;
}

void OndavellEditor::brancherBibliotheques()
{
    layerPresetBar.onSave = [this] (const juce::String& name) { saveLibraryLayer (name); };
    layerPresetBar.onLoad = [this] (const juce::File& bundle) { loadLibraryLayer (bundle); };
    layerBars.samplerBar.presetSelector = &layerPresetBar.nameButton;
}

bool OndavellEditor::saveLibraryLayer (const juce::String& name)
{
    const auto folder = layerPresetBar.folder;
    const auto fileName = legalFileName (name);
    const bool ok = fileName.isNotEmpty() && folder.createDirectory().wasOk()
                    && processor.exportLayerBundle (folder, fileName, (int) layerIndex (processor.editLayer));
    statusLabel.setText ((ok ? "Layer saved: " : "Layer save failed: ") + name, juce::dontSendNotification);
    return ok;
}

bool OndavellEditor::loadLibraryLayer (const juce::File& bundle)
{
    const int n = (int) layerIndex (processor.editLayer);
    const auto shownName = bundle.getFileNameWithoutExtension();
    if (! processor.importLayerBundle (bundle, n))
    {
        statusLabel.setText ("Layer load failed: " + shownName, juce::dontSendNotification);
        return false;
    }
    ++processor.stateChangeCounter;
    if (processor.editLayer.load() == n)
        switchEditLayer (n);
    refreshAllFromState (true);
    statusLabel.setText ("Layer loaded: " + shownName, juce::dontSendNotification);
    return true;
}

void OndavellEditor::layerLibraryFolderChanged()
{
    layerPresetBar.setLibraryFolder (PluginSettings::getLayerLibraryFolder());
}

void OndavellEditor::addPhysicalPresetExtra (juce::XmlElement& root)
{
    pushModulationToProcessor();
    ChainModulationXml::writeModulation (&root, processor.modEnvs.data(), processor.modLfos.data());
}

void OndavellEditor::readPhysicalPresetExtra (const juce::XmlElement& root)
{
    ChainModulationXml::readModulation (root, processor.modEnvs.data(), processor.modLfos.data());
    refreshAllFromState (false);
}
