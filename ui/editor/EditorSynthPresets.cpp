// The MOD page's working copies kept in step with the processor, and the SAMPLER tab's layer
// library bar wired to the whole-instrument service.
#include "ui/editor/PluginEditor.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PluginProcessor.h"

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

void OndavellEditor::brancherBibliotheques()
{
    layerPresetBar.onSave = [this] (const juce::String& name) { service.saveLibraryLayer (layerPresetBar.folder, name); };
    layerPresetBar.onLoad = [this] (const juce::File& bundle) { service.loadLibraryLayer (bundle); };
    layerBars.samplerBar.presetSelector = &layerPresetBar.nameButton;
}

void OndavellEditor::layerLibraryFolderChanged()
{
    layerPresetBar.setLibraryFolder (PluginSettings::getLayerLibraryFolder());
}
