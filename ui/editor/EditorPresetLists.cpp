// The preset lists and the macro face kept in step with the current preset: the bank panels'
// lists, the artwork, caption, first tag and heart.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "library/PluginPresetMeta.h"
#include "ui/library/Illustration.h"

// The path is tested first because juce::File expects an absolute one. After newPreset or a pack
// load presetFacade is empty, so the result is an empty File. Whether the file still exists is
// left to the caller, as toggleFavourite does.
juce::File OndavellEditor::currentPresetFile() const
{
    const auto& path = processor.presetFacade;
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void OndavellEditor::selectionnerPresetCourant (BankPanelView& panel)
{
    // The clamp keeps the index within the four layers whatever editLayer holds: 5 would give 3,
    // -1 would give 0.
    const auto& layer = processor.samplerLayers[(size_t) juce::jlimit (0, 3, processor.editLayer.load())];
    if (! layer.parser.presets.empty())
        panel.selectSf2Preset (layer.preset);
}

void OndavellEditor::refreshPresetList()
{
    auto& layer = processor.samplerLayers[(size_t) juce::jlimit (0, 3, processor.editLayer.load())];
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
        {
            // The panel receives the address of the processor's own layer, not a copy, and
            // receives it before refresh() so that the list is rebuilt with the edited layer
            // already set.
            panel->setEngine (&layer);
            panel->refresh();
        }
    if (bankPanelView != nullptr)
        selectionnerPresetCourant (*bankPanelView);
}

// An empty File is accepted: the name stays empty, the artwork and sidecar reads are skipped, and
// the face shows its "No preset loaded" caption.
void OndavellEditor::updateMacroBackgroundForPreset (const juce::File& presetFile)
{
    const auto name = presetFile == juce::File() ? juce::String() : presetFile.getFileNameWithoutExtension();
    juce::Image artwork;
    if (name.isNotEmpty())
        if (const auto picture = Illustration::trouver (presetFile.getParentDirectory(), name); picture.existsAsFile())
            artwork = juce::ImageFileFormat::loadFrom (picture);

    // Favourite and tags live in the sidecar, as everywhere else in the program.
    PluginPresetMeta meta;
    if (name.isNotEmpty())
        meta.load (presetFile);

    macroFace.artwork = artwork;
    macroFace.caption = name.isNotEmpty() ? name : juce::String ("No preset loaded");
    // Tags are one comma-separated string: "bass , pad" gives "bass". With no tags, index 0 is out
    // of range and StringArray returns an empty string, so no test is needed.
    macroFace.firstTag = juce::StringArray::fromTokens (meta.tags, ",", {})[0].trim();
    macroFace.favourite = meta.fav;
    macroPanel.repaint();
}

void OndavellEditor::toggleFavourite()
{
    // The sidecar is read again before the flip so that its other fields are written back with it.
    // The face changes only after a successful save, so the heart does not show a state the disk
    // lacks.
    const auto file = currentPresetFile();
    if (! file.existsAsFile())
        return;
    PluginPresetMeta meta;
    meta.load (file);
    meta.fav = ! meta.fav;
    if (! meta.save (file))
        return;
    updateMacroBackgroundForPreset (file);
}

void OndavellEditor::onPresetRenamed (const juce::File& oldFile, const juce::File& newFile)
{
    // Only a rename of the current preset matters here. Without this update currentPresetFile()
    // would go on pointing at the old path.
    if (processor.presetFacade.equalsIgnoreCase (oldFile.getFullPathName()))
        processor.presetFacade = newFile.getFullPathName();
}
