#include "instrument/operations/LayerPair.h"
#include "core/xml/XmlLecture.h"
#include "instrument/PluginProcessor.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "state/PresetFxSnapshots.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/common/ChainModulationXml.h"
#include "instrument/document/MixerFields.h"

namespace LayerPair
{
double loadRate (const OndavellProcessor& p)
{
    return p.getSampleRate() > 0.0 ? p.getSampleRate() : 44100.0;
}

void writeSynth (juce::XmlElement& parent, const OndavellProcessor& p, int n)
{
    const auto i = (size_t) n;
    auto* moog = parent.createNewChildElement ("Moog");
    MoogPresetIO::writeParams (moog, p.synthLayers[i]);
    moog->setAttribute ("engineName", p.engineName[i]);
    ChainModulationXml::writeFxChain (moog, p.synthLayers[i].chain);
}

void writeMixer (juce::XmlElement& e, const OndavellProcessor& p, int n, const juce::String& samplerPrefix)
{
    const auto i = (size_t) n;
    XmlLecture::AttributeWriter w (e);
    MixerFields::visitHalf (p, false, samplerPrefix, {}, 0, MixerFields::numFields, MixerFields::Writer { w, i });
    MixerFields::visitHalf (p, true, "moog", {}, 0, MixerFields::numFields, MixerFields::Writer { w, i });
}

void readPair (OndavellProcessor& p, int n, const juce::XmlElement& layer, const Parts& parts)
{
    if (n < 0 || n > 3)
        return;
    const auto i = (size_t) n;
    const double rate = loadRate (p);
    auto& sampler = p.samplerLayers[i];
    p.layerMissingSf2[i].clear();
    p.layerMissingSamples[i] = 0;
    sampler.createNewPreset ("Empty");
    SamplerLayerXml::readLayerXml (&layer, sampler, &p.layerMissingSf2[i], &p.layerMissingSamples[i], rate, 0);
    if (parts.synth != nullptr)
    {
        MoogPresetIO::readParams (*parts.synth, p.synthLayers[i]);
        p.engineName[i] = parts.synth->getStringAttribute ("engineName");
        ChainModulationXml::readFxChain (*parts.synth, p.synthLayers[i].chain, rate, 0);
    }
    if (parts.mixer != nullptr)
    {
        const XmlLecture::Index e (*parts.mixer);
        MixerFields::visitHalf (p, false, parts.samplerPrefix, {}, 0, MixerFields::numFields, MixerFields::Reader { e, i });
        if (parts.synthMixerAlways || e.has ("moogVolume"))
            MixerFields::visitHalf (p, true, "moog", {}, 0, MixerFields::numFields, MixerFields::Reader { e, i });
    }
    p.presetFxSnapshots.clear (n);
}
} // namespace LayerPair
