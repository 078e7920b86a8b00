/*
 * Writes a synth layer and the mixer values of a pair as XML, and replaces a whole pair from XML.
 * The callers write the sampler layer themselves, but `readPair` reads it too, so that the
 * emptying, the loading and the reset of the snapshots keep one order. The processor is reached
 * through small view objects built on the spot, whose members lead to its own state.
 */
#include "instrument/operations/LayerPair.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "state/PresetFxSnapshots.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/common/ChainModulationXml.h"
#include "instrument/document/MixerFields.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace LayerPair
{
namespace
{
/** The view is built from a processor it could write to; writing a pair only reads. */
OndavellProcessor& readOnly (const OndavellProcessor& p) { return const_cast<OndavellProcessor&> (p); }
} // namespace

double loadRate (const OndavellProcessor& p)
{
    const auto rate = audioProcessor (p).getSampleRate();
    return rate > 0.0 ? rate : 44100.0;
}

void writeSynth (juce::XmlElement& parent, const OndavellProcessor& p, int n)
{
    const auto i = (size_t) n;
    const auto& synth = SoundEngines (readOnly (p)).synthLayers[i];
    auto* moog = parent.createNewChildElement ("Moog");
    MoogPresetIO::writeParams (moog, synth);
    moog->setAttribute ("engineName", EditingSide (readOnly (p)).engineName[i]);
    ChainModulationXml::writeFxChain (moog, synth.chain);
}

void writeMixer (juce::XmlElement& e, const OndavellProcessor& processor, int n, const juce::String& samplerPrefix)
{
    const auto i = (size_t) n;
    const MixerValues p (readOnly (processor));
    XmlLecture::AttributeWriter w (e);
    // The flag picks the half: false for the sampler, true for the synth. `readPair` makes the
    // same visits with a `Reader`, so a change to the arguments here has to be made there too.
    MixerFields::visitHalf (p, false, samplerPrefix, {}, 0, MixerFields::numFields, MixerFields::Writer { w, i });
    MixerFields::visitHalf (p, true, "moog", {}, 0, MixerFields::numFields, MixerFields::Writer { w, i });
}

void readPair (OndavellProcessor& p, int n, const juce::XmlElement& layer, const Parts& parts)
{
    if (n < 0 || n > 3)
        return;
    const auto i = (size_t) n;
    const double rate = loadRate (p);
    const SoundEngines engines (p);
    const DocumentSide document (p);
    const EditingSide editing (p);
    auto& sampler = engines.samplerLayers[i];
    // The report is reset before the read, which receives pointers to these two entries.
    document.layerMissingSf2[i].clear();
    document.layerMissingSamples[i] = 0;
    // Emptied first, so that nothing of the replaced layer is left over beside what is read.
    sampler.createNewPreset ("Empty");
    SamplerLayerXml::readLayerXml (&layer, sampler, &document.layerMissingSf2[i], &document.layerMissingSamples[i], rate, 0);
    if (parts.synth != nullptr)
    {
        MoogPresetIO::readParams (*parts.synth, engines.synthLayers[i]);
        // A missing attribute gives an empty string, which replaces the old name.
        editing.engineName[i] = parts.synth->getStringAttribute ("engineName");
        ChainModulationXml::readFxChain (*parts.synth, engines.synthLayers[i].chain, rate, 0);
    }
    if (parts.mixer != nullptr)
    {
        const MixerValues mixer (p);
        const XmlLecture::Index e (*parts.mixer);
        MixerFields::visitHalf (mixer, false, parts.samplerPrefix, {}, 0, MixerFields::numFields, MixerFields::Reader { e, i });
        // `moogVolume` stands for the whole synth half. Without this test, a bundle holding only
        // the sampler half would reset the synth's mixer values to defaults.
        if (parts.synthMixerAlways || e.has ("moogVolume"))
            MixerFields::visitHalf (mixer, true, "moog", {}, 0, MixerFields::numFields, MixerFields::Reader { e, i });
    }
    editing.presetFxSnapshots.clear (n);
}
} // namespace LayerPair
