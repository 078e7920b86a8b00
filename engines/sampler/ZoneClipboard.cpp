/*
 * Carries zones between sampler layers together with copies of the samples they play. Copying keys
 * each sample by its source index; pasting adds those the target does not hold, notes old and new
 * index in `moved`, and re-points the zones through it. Samples are all in place before the first
 * zone is added. The source layer is remembered only as an address to compare with and is not read
 * after the copy.
 */
#include "engines/sampler/ZoneClipboard.h"
#include "engines/sampler/LoopBaker.h"
#include "engines/sampler/SamplerEngine.h"

void ZoneClipboard::copy (const SamplerEngine& source, const std::vector<int>& indices)
{
    zones.clear();
    samples.clear();
    sampleTypes.clear();
    sourceLayer = &source;
    for (int i : indices)
    {
        if (i < 0 || (size_t) i >= source.layerZones.size())
            continue;
        const auto& z = source.layerZones[(size_t) i];
        zones.push_back (z);
        const int s = z.sampleIndex;
        // A slot whose own index differs from its position does not count as loaded, so the zone
        // is copied without a sample. Zones sharing a sample store it once, since emplace ignores
        // a repeated key.
        if (s >= 0 && (size_t) s < source.layerSamples.size() && source.layerSamples[(size_t) s].index == s)
        {
            samples.emplace (s, source.layerSamples[(size_t) s]);
            if ((size_t) s < source.parser.samples.size())
                sampleTypes[s] = source.parser.samples[(size_t) s].sampleType;
        }
    }
}

bool ZoneClipboard::holdsSample (const SamplerEngine& target, int index) const
{
    if (&target != sourceLayer || index < 0 || (size_t) index >= target.layerSamples.size())
        return false;
    const auto it = samples.find (index);
    if (it == samples.end())
        return false;
    // The same buffer, or (after a loop edit rebaked it) the same recording under the same name.
    const auto& now = target.layerSamples[(size_t) index];
    return now.playback == it->second.playback
           || (now.name == it->second.name && now.audio.getNumSamples() == it->second.audio.getNumSamples()
               && now.audio.getNumChannels() == it->second.audio.getNumChannels());
}

int ZoneClipboard::paste (SamplerEngine& target) const
{
    if (zones.empty())
        return 0;
    std::map<int, int> moved;
    {
        const juce::ScopedLock sl (target.sampleLock);
        for (const auto& [from, sample] : samples)
        {
            if (holdsSample (target, from))
                continue;
            const int to = target.parser.addSampleToPool (sample.name, (unsigned) sample.sampleRate, sample.audio,
                                                          sample.rootKey, sample.hasLoop, (unsigned) sample.loopStart,
                                                          (unsigned) sample.loopEnd);
            if (to < 0)
                continue;
            if (const auto type = sampleTypes.find (from); type != sampleTypes.end() && (type->second == 2 || type->second == 4))
                target.parser.samples[(size_t) to].sampleType = type->second;
            if ((size_t) to >= target.layerSamples.size())
                target.layerSamples.resize ((size_t) to + 1);
            auto& e = target.layerSamples[(size_t) to];
            // The assignment also brings the source's index and playback buffer, so both are
            // replaced afterwards; baking comes last because it works from the filled entry.
            e = sample;
            e.index = to;
            e.playback = LoopBaker::bake (e);
            moved[from] = to;
        }
    }
    SamplerEngine::PublishBatch batch (target);
    // Each zone is taken by value, so re-pointing leaves the clipboard unchanged for another
    // paste. A sample the source layer still holds is not in `moved`, and its zone keeps its
    // index.
    for (auto z : zones)
    {
        if (const auto it = moved.find (z.sampleIndex); it != moved.end())
            z.sampleIndex = it->second;
        else if (&target != sourceLayer)
            z.sampleIndex = -1;   // its sample was not loaded where it was copied from
        target.addZone (z);
    }
    return (int) zones.size();
}
