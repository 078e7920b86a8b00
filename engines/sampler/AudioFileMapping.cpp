/*
 * Lays audio files out on a sampler layer in two stages joined by a list of decoded records. The
 * first reads each file and looks for its root without changing the layer; the second appends the
 * samples under the layer's lock, then adds zones that refer to them by index. That index also
 * goes out with each two-note question, so the answer can find its zones later. SFZ files take a
 * separate path through the layer's own importer.
 */
#include "engines/sampler/AudioFileMapping.h"
#include "engines/sampler/RecordedNotes.h"
#include "engines/sampler/SampleImport.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"

namespace AudioFileMapping
{
Decoded decode (juce::AudioFormatManager& formats, const juce::File& file)
{
    Decoded d;
    d.file = file;
    d.ok = d.audio.read (formats, file, true);
    // The failed record is still returned: its audio.error is the reason addDecoded reports.
    if (! d.ok)
        return d;
    // A note in the name wins and spares both searches of the audio below.
    d.root = SampleMapping::noteNumberFromFilename (file.getFileNameWithoutExtension());
    if (d.root >= 0)
        return d;
    if (auto notes = RecordedNotes::find (d.audio.audio, d.audio.sampleRate); notes.size() >= 2)
    {
        // The root must be read before the vector is moved away.
        d.root = notes[0];
        d.notes = std::move (notes);
        return d;
    }
    d.root = SampleMapping::detectRootNoteFromAudio (d.audio.audio, d.audio.sampleRate);
    return d;
}

Result addDecoded (SamplerEngine& layer, std::vector<Decoded>& files)
{
    Result result;
    std::vector<SampleMapping::MapItem> items;
    {
        // The lock covers only the appending to the pool and is released before the zones are
        // worked out.
        const juce::ScopedLock sl (layer.sampleLock);
        for (auto& d : files)
        {
            juce::String error = d.audio.error;
            const int index = d.ok ? SampleImport::appendDecoded (layer.parser, layer.layerSamples, d.audio, d.file, &error) : -1;
            if (index < 0)
                result.failed.add (d.file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("could not be read")));
            else
            {
                items.push_back ({ index, d.root });
                if (d.notes.size() >= 2)
                    result.twoNotes.push_back ({ RecordedNotes::question (d.file.getFileName(), d.notes), index, d.notes });
            }
        }
    }
    if (items.empty())
        return result;

    std::vector<SF2Zone> zones;
    // What counts is the samples that were added, not the files given: three files of which two
    // fail still give one full-range zone.
    if (items.size() == 1)
    {
        auto z = SampleMapping::addedZoneTemplate();
        z.sampleIndex = items[0].sampleIndex;
        z.rootKey = items[0].root >= 0 ? items[0].root : 60;
        zones.push_back (z);
    }
    else
    {
        zones = SampleMapping::autoMapZones (items);
    }
    SamplerEngine::PublishBatch batch (layer);
    for (const auto& z : zones)
        layer.addZone (z);
    result.zonesAdded = (int) zones.size();
    return result;
}

void setRoot (SamplerEngine& layer, int sampleIndex, int note)
{
    SamplerEngine::PublishBatch batch (layer);
    // Each zone is copied, changed and handed back through updateZone rather than edited in place.
    for (int i = 0; i < (int) layer.layerZones.size(); ++i)
        if (auto z = layer.layerZones[(size_t) i]; z.sampleIndex == sampleIndex && z.rootKey != note)
        {
            z.rootKey = juce::jlimit (0, 127, note);
            layer.updateZone (i, z);
        }
}

Result importAudioFiles (SamplerEngine& layer, const juce::StringArray& paths)
{
    std::vector<Decoded> files;
    for (const auto& path : paths)
        files.push_back (decode (layer.formats, juce::File (path)));
    return addDecoded (layer, files);
}

Result importInstruments (SamplerEngine& layer, const juce::StringArray& paths, juce::StringArray& audio)
{
    Result result;
    for (const auto& p : paths)
    {
        const juce::File file (p);
        if (! file.hasFileExtension ("sfz"))
        {
            audio.add (p);
            continue;
        }
        const int before = (int) layer.layerZones.size();
        juce::String error;
        // The count is the growth in zones, held at 0 or more: 10 before and 4 after add 0, not
        // -6.
        if (layer.importSFZ (file, &error))
            result.zonesAdded += juce::jmax (0, (int) layer.layerZones.size() - before);
        else
            result.failed.add (file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("could not be read")));
    }
    return result;
}
} // namespace AudioFileMapping
