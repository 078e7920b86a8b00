// Demo takes of the current preset: where the MIDI page writes them, their reference in the
// preset, their previews rendered again and played through the side bank panel; and the SAMPLER
// page's bank notifications and the full-screen browser.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "library/DemoTakes.h"
#include "ui/kit/Dialogs.h"

namespace
{
bool isSlot (int slot) { return juce::isPositiveAndBelow (slot, 5); }
} // namespace

bool OndavellEditor::saveMidiTake (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    const bool ok = file != juce::File() && processor.song.writeMidi (file, false);
    if (ok)
        Dialogs::get().information ("Demo MIDI saved", "Saved to:\n" + file.getFullPathName());
    else
        Dialogs::get().message ("Error", "Could not save the MIDI file.");
    return ok;
}

juce::File OndavellEditor::takeFileFor (int slot)
{
    const auto preset = currentPresetFile();
    if (preset == juce::File() || ! isSlot (slot))
        return {};
    // The preset's own take in the takes folder, else a new file there: a take that belongs to
    // another preset or came with a download is never written over.
    return PresetPreviewRenderer::cibleEnregistrementPrise (preset, slot);
}

void OndavellEditor::onTakeWritten (int slot, const juce::File& midi)
{
    const auto preset = currentPresetFile();
    if (preset != juce::File() && isSlot (slot))
    {
        PresetPreviewRenderer::setDemoMidiPathInPreset (preset, slot, midi);
        rerenderPreview (preset, slot);
    }
    statusLabel.setText ("Take " + juce::String (slot + 1) + " : " + midi.getFileName(), juce::dontSendNotification);
}

void OndavellEditor::onMidiFileSaved (const juce::File& midi)
{
    const auto preset = currentPresetFile();
    if (midi == juce::File() || ! preset.existsAsFile())
        return;
    const auto takes = PresetPreviewRenderer::lireEtatPrises (preset);
    for (int s = 0; s < 5; ++s)
    {
        const auto& used = takes.prises[(size_t) s].midi;
        if (used != juce::File() && used.getFullPathName().equalsIgnoreCase (midi.getFullPathName()))
            rerenderPreview (preset, s);
    }
}

void OndavellEditor::rerenderPreview (const juce::File& preset, int slot)
{
    if (preset == juce::File() || ! isSlot (slot))
        return;
    PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
    if (bankPanelView != nullptr)
        bankPanelView->renderSlotPreviewAsync (preset, slot, true);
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
