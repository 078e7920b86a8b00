/*
 * Builds a layer's sound aside, then moves it into the engine in one go; install() moves the
 * members out, so each content is good for a single hand-over.
 */
#include "engines/sampler/SamplerLayerContent.h"
#include "engines/sampler/LoopBaker.h"
#include "engines/sampler/SampleImport.h"
#include "engines/sampler/SamplerEngine.h"

int SamplerLayerContent::importSampleFile (juce::AudioFormatManager& formats, const juce::File& file, juce::String* error)
{
    return SampleImport::appendToPool (parser, samples, formats, file, error);
}

void SamplerLayerContent::rebakeLoop (LoadedSample& sample)
{
    sample.playback = LoopBaker::bake (sample);
}

void SamplerLayerContent::install (SamplerEngine& layer, const juce::String& name)
{
    const juce::ScopedLock sl (layer.sampleLock);
    layer.createNewPreset (name);
    // Lowered before the first move and raised after the last, so the flag never reads true over a
    // half-replaced layer.
    layer.zonesReady.store (false);
    layer.requestAllNotesOff();
    layer.parser = std::move (parser);
    layer.layerSamples = std::move (samples);
    layer.layerZones = std::move (zones);
    layer.zonesReady.store (true);
    layer.publish();
}
