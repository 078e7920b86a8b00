// Any bytes as a sampler layer: text -> guarded parse -> read into a fresh layer -> written again.
// The reader ends, keeps no more unloaded zones than the element has children, and stores only
// finite envelope and matrix values. Each zone element's shape reads inside its ranges, whether
// or not its sample is found; a zone that loads (its file named by an absolute path) plays a
// tuning inside the zone's ranges.
#include "fuzz/FuzzXml.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/LayerZoneHome.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/sampler/ZoneShapeXml.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto doc = fuzzXml (data, size);
    if (doc == nullptr)
        return 0;
    SamplerEngine layer;
    layer.fxChain.setEffectBuilder ([] (int, const FxSlotParams&, double, int) { return std::unique_ptr<FxEffect>(); });
    juce::String missingBank;
    int missing = 0;
    juce::StringArray problems;
    SamplerLayerXml::SampleFinder finder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-samples"));
    SamplerLayerXml::readLayerXml (doc.get(), layer, &missingBank, &missing, 48000.0, 512, &problems, &finder);
    const auto* zones = XmlLecture::firstChild (*doc, "ImportedZones");
    if (layer.unloadedImportedZones.size() > (zones != nullptr ? zones->getNumChildElements() : 0))
        std::abort();
    for (float v : { layer.env.attack.load(), layer.env.hold.load(), layer.env.decay.load(), layer.env.sustain.load(),
                     layer.env.release.load(), layer.modMatrix.max[1][2], layer.modMatrix.slewRise[3] })
        if (! std::isfinite (v))
            std::abort();
    if (zones != nullptr)
        for (const auto* zone : zones->getChildIterator())
        {
            SF2Zone z;
            ZoneShapeXml::read (XmlLecture::Index (*zone), z);
            if (! std::isfinite (z.attack)
                || z.sustain < 0.0f || z.sustain > 144.0f || z.filterCutoff > 13500.0f || ! std::isfinite (z.vibLfoHz))
                std::abort();
        }
    for (const auto& z : layer.layerZones)
        if (LayerZoneHome::of (layer, z) == LayerZoneHome::Home::imported && (std::abs (z.coarse) > SF2Zone::mostCoarse || std::abs (z.fine) > SF2Zone::mostFine || z.scaleTuning < 0
            || z.scaleTuning > SF2Zone::mostScaleTuning || z.pitchCorr < SF2Zone::lowestPitchCorr
            || z.pitchCorr > SF2Zone::highestPitchCorr))
            std::abort();
    juce::XmlElement again ("Layer");
    SamplerLayerXml::writeLayerXml (&again, layer);
    return 0;
}
