// The editor's side of the whole-instrument service: the service's hooks into the pages, the
// preset lists and the macro face kept in step with the current preset (the bank panels' lists,
// the artwork, caption, first tag and heart), the take previews played through the side bank
// panel, and the SAMPLER page's bank notifications and the full-screen browser.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "library/PluginPresetMeta.h"
#include "ui/library/Illustration.h"

namespace
{
const char* const resetTooltip =
    "Erase everything: L1-L4 SF2s + synth params, FX, ADSR, LFO/env, mod routings, arpeggiator and routing matrix "
    "back to defaults. All samplers and synths end up disabled except Synth L1.";
} // namespace

void OndavellEditor::construirePresets()
{
    resetAllButton.setTooltip (resetTooltip);
    resetAllButton.setEnabled (true);
    resetAllButton.onClick = [this] { service.confirmResetAll(); };

    service.setAsks (&dialogAsks);
    service.onStatus = [this] (const juce::String& text) { statusLabel.setText (text, juce::dontSendNotification); };
    // The MOD page edits working copies: the processor takes them before the state is read.
    service.switchEditLayer = [this] (bool synth, int layer)
    {
        if (synth)
            switchEditSynthLayer (layer);
        else
            switchEditLayer (layer);
    };
    service.stateReloaded = [this] (bool updateSynthPresetName) { refreshAllFromState (updateSynthPresetName); };
    service.instrumentReset = [this] (bool newPreset)
    {
        refreshAllFromState (true);
        refreshPresetList();
        if (newPreset)
        {
            macroFace.artwork = {};
            macroPanel.repaint();
        }
    };
    service.presetSaved = [this] (const juce::File&)
    {
        for (auto* panel : { bankPanelView, overlayView })
            if (panel != nullptr)
                panel->refreshMyPresets();
    };
    service.presetMetaChanged = [this] (const juce::File& file) { updateMacroBackgroundForPreset (file); };
    service.renderPreview = [this] (const juce::File& preset, int slot)
    {
        if (bankPanelView != nullptr)
            bankPanelView->renderSlotPreviewAsync (preset, slot, true);
    };
    service.installArtwork = [] (const juce::File& presets, const juce::String& name, const juce::File& picture)
    {
        return Illustration::poser (presets, name, picture);
    };
}

void OndavellEditor::selectionnerPresetCourant (BankPanelView& panel)
{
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
            panel->setEngine (&layer);
            panel->refresh();
        }
    if (bankPanelView != nullptr)
        selectionnerPresetCourant (*bankPanelView);
}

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
    macroFace.firstTag = juce::StringArray::fromTokens (meta.tags, ",", {})[0].trim();
    macroFace.favourite = meta.fav;
    macroPanel.repaint();
}

void OndavellEditor::togglePreview (const juce::File& wav)
{
    if (wav == juce::File() || ! wav.existsAsFile() || bankPanelView == nullptr)
        return;
    bankPanelView->togglePreviewPlay (wav);
}

bool OndavellEditor::isPreviewPlaying (const juce::File& wav) const
{
    if (bankPanelView == nullptr)
        return false;
    const auto* source = bankPanelView->previewSource();
    const auto& player = processor.auditionPlayer;
    if (source == nullptr || player.getOwner() != source || ! player.isPlaying())
        return false;
    return bankPanelView->previewFile().getFullPathName().equalsIgnoreCase (wav.getFullPathName());
}

void OndavellEditor::onPresetAdded (int presetIndex)
{
    refreshPresetList();
    if (bankPanelView != nullptr)
        bankPanelView->selectSf2Preset (presetIndex);
}

void OndavellEditor::onBankReplaced()
{
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
            panel->clearFilters();
    refreshPresetList();
}

void OndavellEditor::openFullScreenBrowser()
{
    browserOverlayShown = true;
    if (overlayView != nullptr)
    {
        // Asked for its SoundFont list, the full-window panel shows it.
        overlayView->showMyPresets (false);
        overlayView->refresh();
        selectionnerPresetCourant (*overlayView);
    }
    resized();
}
