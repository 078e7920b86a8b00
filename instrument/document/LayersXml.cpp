/*
 * Carries the four sampler layers between the processor's SoundEngines view and the `Layers`
 * block, leaving each layer's content to SamplerLayerXml. A document without the block is read as
 * the older layout into the first layer. prepareBanks visits the same children beforehand, so that
 * the bank loads are ready when read runs in the same cache scope.
 */
#include "instrument/document/LayersXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/sampler/SF2BankCache.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace LayersXml
{
void write (juce::XmlElement& root, const OndavellProcessor& p)
{
    // The view is built from a processor it could write to; writing the block only reads.
    const auto& samplerLayers = SoundEngines (const_cast<OndavellProcessor&> (p)).samplerLayers;
    auto& layers = *root.createNewChildElement ("Layers");
    for (int i = 0; i < 4; ++i)
    {
        auto* layer = layers.createNewChildElement ("Layer");
        // Reading places a layer by this number, not by its position among the children.
        layer->setAttribute ("i", i);
        SamplerLayerXml::writeLayerXml (layer, samplerLayers[(size_t) i]);
    }
}

void read (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    const auto framework = audioProcessor (p).getSampleRate();
    // The framework reports 0 until a rate has been set; 44100 then stands in, so the loaders
    // never receive a rate of zero.
    const double rate = framework > 0.0 ? framework : 44100.0;
    auto& samplerLayers = SoundEngines (p).samplerLayers;
    const DocumentSide document (p);
    SamplerLayerXml::SampleFinder finder;   // one search index for the whole document
    const SF2BankCache::Scope sharedBanks;  // layers naming the same bank parse it once
    const auto* layers = XmlLecture::firstChild (root, "Layers");
    if (layers == nullptr)
    {
        // Only the first layer is touched; the other three stay as the caller left them.
        SamplerLayerXml::readOlderLayout (root, samplerLayers[0], &document.layerMissingSamples[0], rate, 0, &problems, &finder);
        return;
    }
    XmlLecture::forEachIndexedChild (*layers, 4, [&] (const juce::XmlElement& c, int i) {
        const auto n = (size_t) i;
        SamplerLayerXml::readLayerXml (&c, samplerLayers[n], &document.layerMissingSf2[n], &document.layerMissingSamples[n], rate, 0,
                                         &problems, &finder);
    });
}

void prepareBanks (const juce::XmlElement& root)
{
    const auto* layers = XmlLecture::firstChild (root, "Layers");
    if (layers == nullptr)
        return;
    XmlLecture::forEachIndexedChild (*layers, 4, [] (const juce::XmlElement& layer, int) {
        const auto* sampler = XmlLecture::firstChild (layer, "Sampler");
        if (sampler == nullptr)
            return;
        const XmlLecture::Index a (*sampler);
        const auto path = a.getString ("sf2");
        // The absolute test comes first because juce::File expects a full path. A bank that is
        // relative or not on disk is passed over here without a report, which is left to read.
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            SF2BankCache::prepare (juce::File (path), a.getInt ("preset", 0));
    });
}
} // namespace LayersXml
