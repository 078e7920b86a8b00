#pragma once
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SF2Zone.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <vector>

class SamplerEngine;

/** The sound of a sampler layer built aside by an importer: its own sample pool, decoded samples
    and zones. An import that fails leaves the layer untouched; one that succeeds hands the whole
    content over in one step with install(). Thread: message or worker while building; install
    on the message thread. */
struct SamplerLayerContent
{
    SF2Parser parser;
    std::vector<LoadedSample> samples;
    std::vector<SF2Zone> zones;

    /** Imports an audio file into this content's pool (mixed to one channel, no loop) and returns
        its index, or -1. Thread: message/worker. */
    int importSampleFile (juce::AudioFormatManager& formats, const juce::File& file, juce::String* error = nullptr);

    /** Bakes a sample of this content after its loop fields changed. Thread: message/worker. */
    void rebakeLoop (LoadedSample& sample);

    /** Empties the layer (as `createNewPreset` with `name`) and gives it this content: the pool,
        the samples and the zones, published to the audio thread at once. Thread: message. */
    void install (SamplerEngine& layer, const juce::String& name);
};
