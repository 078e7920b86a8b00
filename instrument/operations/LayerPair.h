#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** One numbered layer pair of the instrument (sampler layer n, synth layer n and their mixer
    values) as XML, shared by the layer clipboard and the layer bundle.
    Thread: message. Allocates; reading a sampler layer does file I/O. */
namespace LayerPair
{
/** The rate a layer is loaded at: the processor's current rate when above 0, else 44100. */
double loadRate (const OndavellProcessor& p);

/** Appends `Moog` to parent: every parameter of synth layer n, its `engineName`, then its chain. */
void writeSynth (juce::XmlElement& parent, const OndavellProcessor& p, int n);

/** Writes the twenty mixer attributes of pair n onto e: the sampler half named with
    `samplerPrefix` ("layer" gives "layerVolume", "" gives "volume"), then the synth half
    ("moogVolume" ...). */
void writeMixer (juce::XmlElement& e, const OndavellProcessor& p, int n, const juce::String& samplerPrefix);

/** What readPair reads besides the sampler layer. */
struct Parts
{
    const juce::XmlElement* synth = nullptr;   ///< `Moog`, or null to leave the synth layer
    const juce::XmlElement* mixer = nullptr;   ///< the mixer attributes, or null to leave them
    juce::String samplerPrefix;                ///< as for writeMixer
    /** When false the synth half of the mixer is read only if the element carries `moogVolume`
        (older bundles carried the sampler half alone). */
    bool synthMixerAlways = true;
};

/** Replaces pair n: the missing-file report entries of sampler layer n are emptied, the layer is
    emptied and `layer` read into it (its SoundFont and samples loaded; what cannot be found is
    counted in the report), then the synth layer's parameters, `engineName` and chain, then the
    mixer values (absent attributes take their defaults), and the layer's per-preset effect
    snapshots are forgotten. Every change goes through the engines' own hand-overs (the sampler's
    published play set and voice-stop request, the chain's own rebuild), so the audio thread may
    keep playing. */
void readPair (OndavellProcessor& p, int n, const juce::XmlElement& layer, const Parts& parts);
} // namespace LayerPair
