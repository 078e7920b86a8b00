#include "engines/sampler/AudioFileMapping.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"

namespace AudioFileMapping
{
Result importAudioFiles (SamplerEngine& layer, const juce::StringArray& paths)
{
    Result result;
    std::vector<SampleMapping::MapItem> items;
    for (const auto& path : paths)
    {
        const juce::File file (path);
        juce::String error;
        const int index = layer.importSampleFile (file, &error);
        if (index < 0)
        {
            result.failed.add (file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("could not be read")));
            continue;
        }
        int root = SampleMapping::noteNumberFromFilename (file.getFileNameWithoutExtension());
        if (root < 0)
        {
            const auto& s = layer.layerSamples[(size_t) index];
            root = SampleMapping::detectRootNoteFromAudio (s.audio, s.sampleRate);
        }
        items.push_back ({ index, root });
    }
    if (items.empty())
        return result;

    std::vector<SF2Zone> zones;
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

Result importDroppedFiles (SamplerEngine& layer, const juce::StringArray& paths)
{
    juce::StringArray audio;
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
        if (layer.importSFZ (file, &error))
            result.zonesAdded += juce::jmax (0, (int) layer.layerZones.size() - before);
        else
            result.failed.add (file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("could not be read")));
    }
    if (! audio.isEmpty())
    {
        auto more = importAudioFiles (layer, audio);
        result.zonesAdded += more.zonesAdded;
        result.failed.addArray (more.failed);
    }
    return result;
}
} // namespace AudioFileMapping
