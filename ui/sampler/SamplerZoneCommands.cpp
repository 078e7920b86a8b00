/*
 * Carries out zone edits on the layer that `host` returns at the time of each call. An edit checks
 * that it has something to do, records an undo step, changes the layer and then asks the host to
 * refresh. Imports differ: instruments load at once, while audio files go to a background job that
 * reports later.
 */
#include "ui/sampler/SamplerZoneCommands.h"
#include "engines/sampler/AudioFileMapping.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/SamplerZoneForm.h"

SamplerZoneCommands::SamplerZoneCommands (juce::MidiKeyboardState& keyboard, SamplerZoneForm& f, const RegionMap& m, Host h)
    : auditions (keyboard), form (f), map (m), host (std::move (h))
{
}

SamplerZoneCommands::~SamplerZoneCommands() = default;

ZoneClipboard& SamplerZoneCommands::clipboard()
{
    // A static shared by every instance, so zones copied through one can be pasted through
    // another.
    static ZoneClipboard shared;
    return shared;
}

void SamplerZoneCommands::previewNote()
{
    const auto& zones = host.layer().layerZones;
    if (form.loopSample < 0 || ! form.zoneShown())
        return;
    auditions.preview (ZoneAudition::previewKey (zones[(size_t) form.selectedZone], host.sampleAt (form.loopSample)));
}

void SamplerZoneCommands::auditionZone (int row)
{
    const auto& zones = host.layer().layerZones;
    if (row < 0 || row >= (int) zones.size())
        return;
    const auto& z = zones[(size_t) row];
    auditions.audition (ZoneAudition::auditionKey (z, host.sampleAt (z.sampleIndex)));
}

void SamplerZoneCommands::pushUndo()
{
    // Must run before the layer is changed, and after the early returns, so that a command that
    // does nothing leaves no undo step.
    zoneHistory.push (host.layer(), host.layerIndex());
}

void SamplerZoneCommands::undo()
{
    if (zoneHistory.undo (host.layer(), host.layerIndex()))
        host.refresh();
}

void SamplerZoneCommands::redo()
{
    if (zoneHistory.redo (host.layer(), host.layerIndex()))
        host.refresh();
}

void SamplerZoneCommands::copyZones()
{
    // The map's selection comes first; the form's zone is copied only when the map has none.
    std::vector<int> indices (map.selectedZones.begin(), map.selectedZones.end());
    if (indices.empty() && form.selectedZone >= 0)
        indices.push_back (form.selectedZone);
    clipboard().copy (host.layer(), indices);
}

void SamplerZoneCommands::pasteZones()
{
    if (clipboard().isEmpty())
        return;
    pushUndo();
    clipboard().paste (host.layer());
    host.refresh();
}

void SamplerZoneCommands::bankReplaced (int layerIndex)
{
    zoneHistory.clear (layerIndex);
}

void SamplerZoneCommands::addZone()
{
    auto& l = host.layer();
    pushUndo();
    // The new zone starts from the shown one, or from the template when none is shown.
    l.addZone (form.zoneShown() ? l.layerZones[(size_t) form.selectedZone] : SampleMapping::addedZoneTemplate());
    host.refresh();
}

void SamplerZoneCommands::removeZone()
{
    if (form.selectedZone < 0)
        return;
    pushUndo();
    host.layer().removeZone (form.selectedZone);
    // Cleared before the refresh, since the old index would now name the next zone or lie past the
    // end.
    form.selectedZone = -1;
    host.refresh();
}

void SamplerZoneCommands::duplicateZone()
{
    auto& l = host.layer();
    if (! form.zoneShown())
        return;
    pushUndo();
    // Copied by value, because inserting can move the vector's elements and leave a reference
    // dangling.
    const auto copy = l.layerZones[(size_t) form.selectedZone];
    l.insertZone (form.selectedZone + 1, copy);
    host.refresh();
}

void SamplerZoneCommands::importFiles (const juce::StringArray& paths)
{
    if (isImporting())
    {
        host.status ("An import is still running; drop the files again when it ends");
        return;
    }
    juce::StringArray audio;
    const auto instruments = AudioFileMapping::importInstruments (host.layer(), paths, audio);
    // The old undo steps are dropped even when an instrument only failed to load.
    if (instruments.zonesAdded > 0 || ! instruments.failed.isEmpty())
        bankReplaced (host.layerIndex());
    // Captures only `this`, since the job calls it after importFiles has returned.
    auto report = [this] (const AudioFileMapping::Result& r)
    {
        host.status (r.failed.isEmpty() ? juce::String() : "Could not import " + r.failed.joinIntoString ("; "));
        host.refresh();
    };
    report (instruments);
    // Decoding and pitch finding run on a worker; the layer edit comes back here.
    if (! audio.isEmpty())
        importJob = std::make_unique<AudioImportJob> (host.layer(), audio, report);
    host.importStarted();
}

bool SamplerZoneCommands::isImporting() const noexcept
{
    return importJob != nullptr && importJob->running();
}

juce::String SamplerZoneCommands::importProgress() const
{
    return importJob != nullptr ? importJob->progressText() : juce::String();
}
