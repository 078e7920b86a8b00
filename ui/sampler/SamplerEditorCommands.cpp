// The SAMPLER page's zone commands: auditions, undo and redo, the zone clipboard, adding,
// removing and duplicating zones, renaming the layer and importing files.
#include "ui/sampler/SamplerEditor.h"
#include "engines/sampler/AudioFileMapping.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"

void SamplerEditor::previewNote()
{
    // Nothing sounds without a shown sample and a zone index that still lies within the list,
    // which may have shrunk.
    const auto& zones = layer().layerZones;
    if (loopSample < 0 || selectedZone < 0 || selectedZone >= (int) zones.size())
        return;
    auditions.preview (ZoneAudition::previewKey (zones[(size_t) selectedZone], sampleAt (loopSample)));
}

void SamplerEditor::auditionZone (int row)
{
    const auto& zones = layer().layerZones;
    if (row < 0 || row >= (int) zones.size())
        return;
    const auto& z = zones[(size_t) row];
    // The sample may be null when it is not loaded at its place, so the key is worked out from the
    // zone and whatever sampleAt returns.
    auditions.audition (ZoneAudition::auditionKey (z, sampleAt (z.sampleIndex)));
}

// Call this before changing zones: the history must receive the layer as it was. Steps are filed
// under the layer's index.
void SamplerEditor::pushUndo()
{
    zoneHistory.push (layer(), editLayerIndex());
}

void SamplerEditor::undo()
{
    // The page is read again if the history reports a step taken; with nothing to undo, the
    // selection stays as it is.
    if (zoneHistory.undo (layer(), editLayerIndex()))
        refreshFromEngine();
}

void SamplerEditor::redo()
{
    if (zoneHistory.redo (layer(), editLayerIndex()))
        refreshFromEngine();
}

void SamplerEditor::copyZones()
{
    // The map's selection goes first; with none, the shown zone is copied instead.
    std::vector<int> indices (regionMap.selectedZones.begin(), regionMap.selectedZones.end());
    if (indices.empty() && selectedZone >= 0)
        indices.push_back (selectedZone);
    clipboard().copy (layer(), indices);
}

void SamplerEditor::pasteZones()
{
    // Returning before pushUndo keeps an empty paste from leaving an undo step that changes
    // nothing.
    if (clipboard().isEmpty())
        return;
    pushUndo();
    clipboard().paste (layer());
    refreshFromEngine();
}

void SamplerEditor::bankReplaced (int layerIndex)
{
    // Earlier steps describe zones of the bank that was replaced, so they must not be restored
    // into the new one.
    zoneHistory.clear (layerIndex);
}

void SamplerEditor::addZone()
{
    auto& l = layer();
    pushUndo();
    // A shown zone serves as the pattern for the new one; without it the standard template is
    // used.
    const bool shown = selectedZone >= 0 && selectedZone < (int) l.layerZones.size();
    l.addZone (shown ? l.layerZones[(size_t) selectedZone] : SampleMapping::addedZoneTemplate());
    refreshFromEngine();
}

void SamplerEditor::removeZone()
{
    if (selectedZone < 0)
        return;
    pushUndo();
    layer().removeZone (selectedZone);
    // After the removal this index would name the following zone or lie past the end, so it is
    // reset before the refresh picks a zone.
    selectedZone = -1;
    refreshFromEngine();
}

void SamplerEditor::duplicateZone()
{
    auto& l = layer();
    if (selectedZone < 0 || selectedZone >= (int) l.layerZones.size())
        return;
    pushUndo();
    // Copied by value, since a reference into the list might not survive the insertion. A copy of
    // zone 2 lands at 3, right after it.
    const auto copy = l.layerZones[(size_t) selectedZone];
    l.insertZone (selectedZone + 1, copy);
    refreshFromEngine();
}

void SamplerEditor::rename()
{
    const int index = editLayerIndex();
    const auto current = processor.layerName[(size_t) index];
    Dialogs::get().namePromptAt (renameButton, "Rename layer", current.isNotEmpty() ? current : zoneCaption,
                                 [safe = juce::WeakReference<SamplerEditor> (this), index] (bool ok, juce::String name)
                                 {
                                     if (safe == nullptr || ! ok)
                                         return;
                                     safe->processor.layerName[(size_t) index] = name;
                                     safe->repaint();
                                 });
}

void SamplerEditor::importFiles (const juce::StringArray& paths)
{
    // One import runs at a time; starting another would replace importJob while its worker is
    // busy.
    if (isImporting())
    {
        setStatus ("An import is still running; drop the files again when it ends");
        return;
    }
    juce::StringArray audio;
    const auto instruments = AudioFileMapping::importInstruments (layer(), paths, audio);
    // Instrument files change the bank directly, so the undo steps for this layer are dropped,
    // even when some files failed.
    if (instruments.zonesAdded > 0 || ! instruments.failed.isEmpty())
        bankReplaced (editLayerIndex());
    // Used twice: at once for the instruments and again when the audio job ends. A result without
    // failures clears the message.
    auto report = [this] (const AudioFileMapping::Result& r)
    {
        setStatus (r.failed.isEmpty() ? juce::String() : "Could not import " + r.failed.joinIntoString ("; "));
        refreshFromEngine();
    };
    report (instruments);
    // Decoding and pitch finding run on a worker; the layer edit comes back here.
    if (! audio.isEmpty())
        importJob = std::make_unique<AudioImportJob> (layer(), audio, report);
    // Shows the progress text now instead of at the next poll.
    frameTick();
}

bool SamplerEditor::isImporting() const noexcept
{
    return importJob != nullptr && importJob->running();
}
