/*
 * Sorts a zone by its sample: a bad index, an absent file or a replaced sample gives edits,
 * anything else imported.
 */
#include "engines/sampler/LayerZoneHome.h"
#include "engines/sampler/SampleFinder.h"
#include "engines/sampler/SamplerEngine.h"

namespace LayerZoneHome
{
bool fileBacked (const LoadedSample& s) { return SamplerLayerXml::SampleFinder::isRegularFile (s.file); }

bool validSample (const SamplerEngine& engine, const SF2Zone& z)
{
    // The entry must also carry its own position as index; a default one holds -1 and does not
    // count.
    return z.sampleIndex >= 0 && (size_t) z.sampleIndex < engine.layerSamples.size()
        && engine.layerSamples[(size_t) z.sampleIndex].index == z.sampleIndex;
}

const SF2Sample* bankHeader (const SamplerEngine& engine, int sampleIndex)
{
    return sampleIndex >= 0 && (size_t) sampleIndex < engine.parser.samples.size()
               ? &engine.parser.samples[(size_t) sampleIndex] : nullptr;
}

Home of (const SamplerEngine& engine, const SF2Zone& z)
{
    // Must come first, since the index is used unchecked below.
    if (! validSample (engine, z))
        return Home::edits;
    const auto& s = engine.layerSamples[(size_t) z.sampleIndex];
    return ! fileBacked (s) || s.replaced ? Home::edits : Home::imported;
}
} // namespace LayerZoneHome
