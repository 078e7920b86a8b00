/*
 * Ties the current preset's five demo takes to MIDI files on disk and to their rendered previews.
 * A take's file is written by saveMidiTake and recorded in the preset by onTakeWritten; that
 * method and onMidiFileSaved both end in rerenderPreview, which removes the old WAV before asking
 * the service's hook for a new one. The current preset is asked of the service at each call, so
 * none is remembered here between calls.
 */
#include "instrument/PresetTakes.h"
#include "instrument/InstrumentService.h"
#include "instrument/SongParts.h"
#include "library/DemoTakes.h"
#include "sequencing/SeqSong.h"

namespace
{
// Slots 0 to 4 pass; -1 and 5 do not.
bool isSlot (int slot) { return juce::isPositiveAndBelow (slot, 5); }
} // namespace

bool PresetTakes::saveMidiTake (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // An empty File stops the && before the song is reached and is reported like a failed write.
    const bool ok = file != juce::File() && SongParts (service.getProcessor()).song.writeMidi (file, false);
    if (auto* asks = service.getAsks())
    {
        if (ok)
            asks->information ("Demo MIDI saved", "Saved to:\n" + file.getFullPathName());
        else
            asks->message ("Error", "Could not save the MIDI file.");
    }
    return ok;
}

juce::File PresetTakes::takeFileFor (int slot)
{
    const auto preset = service.currentPresetFile();
    if (preset == juce::File() || ! isSlot (slot))
        return {};
    // The preset's own take in the takes folder, else a new file there: a take that belongs to
    // another preset or came with a download is never written over.
    return PresetPreviewRenderer::cibleEnregistrementPrise (preset, slot);
}

void PresetTakes::onTakeWritten (int slot, const juce::File& midi)
{
    const auto preset = service.currentPresetFile();
    if (preset != juce::File() && isSlot (slot))
    {
        // The preset names the new MIDI file before the render is asked for, so a renderer that
        // reads the preset finds this take.
        PresetPreviewRenderer::setDemoMidiPathInPreset (preset, slot, midi);
        rerenderPreview (preset, slot);
    }
    // Set even when there is no preset or the slot is out of range; slot 0 reads as "Take 1".
    service.setStatus ("Take " + juce::String (slot + 1) + " : " + midi.getFileName());
}

void PresetTakes::onMidiFileSaved (const juce::File& midi)
{
    const auto preset = service.currentPresetFile();
    if (midi == juce::File() || ! preset.existsAsFile())
        return;
    const auto takes = PresetPreviewRenderer::lireEtatPrises (preset);
    // No stop at the first match: two slots may use the same file, and both previews are then out
    // of date.
    for (int s = 0; s < 5; ++s)
    {
        // Paths are compared without regard to case, and a slot with no MIDI file is skipped.
        const auto& used = takes.prises[(size_t) s].midi;
        if (used != juce::File() && used.getFullPathName().equalsIgnoreCase (midi.getFullPathName()))
            rerenderPreview (preset, s);
    }
}

void PresetTakes::rerenderPreview (const juce::File& preset, int slot)
{
    if (preset == juce::File() || ! isSlot (slot))
        return;
    // Deleted even when no render hook is set, so an outdated preview does not stay behind.
    PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
    if (service.renderPreview)
        service.renderPreview (preset, slot);
}
