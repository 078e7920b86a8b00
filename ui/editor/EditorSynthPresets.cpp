// The SAMPLER tab's layer library bar wired to the whole-instrument service.
#include "ui/editor/PluginEditor.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PluginProcessor.h"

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
