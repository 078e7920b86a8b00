#pragma once
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SampleAudioFile.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <vector>

class SamplerEngine;

/** Audio files into a sampler layer: importing a new sample into the layer's pool, reading a
    sample again from its file, replacing a sample's audio by another file and restoring a saved
    copy. Every change of a listed sample happens under the layer's `sampleLock` and ends with a
    re-bake and a publication, so the audio thread only ever sees whole play sets.
    Thread: message. Allocates. */
class SampleImport
{
public:
    /** Appends `file` (mixed to one channel, root key 60, no loop) to `pool` and to `list` at the
        pool's index, with its playback buffer baked. Returns the index, or -1 when the file cannot
        be read, holds no frame or the pool refuses it (`error`, when not null, says why). Nothing is
        published: the caller owns the lists (a layer under its lock, or an importer's staging
        content). Thread: message/worker. */
    static int appendToPool (SF2Parser& pool, std::vector<LoadedSample>& list,
                             juce::AudioFormatManager& formats, const juce::File& file, juce::String* error = nullptr);
    /** The same for audio already decoded from `file` (mixed to one channel): its audio is moved
        into the list. Thread: message/worker. */
    static int appendDecoded (SF2Parser& pool, std::vector<LoadedSample>& list, SampleAudioFile& decoded,
                              const juce::File& file, juce::String* error = nullptr);

    /** Imports a file as a new sample of the layer; no zone is made. Returns its index or -1
        (`error`, when not null, says why). Thread: message. */
    static int importSampleFile (SamplerEngine& layer, const juce::File& file, juce::String* error = nullptr);
    /** The same for audio already decoded from `file` (mixed to one channel), moved into the
        layer. Thread: message. */
    static int importDecoded (SamplerEngine& layer, SampleAudioFile& decoded, const juce::File& file,
                              juce::String* error = nullptr);

    /** Reads a sample's audio again, from `file` when it exists, else from the sample's own file.
        Keeps the loop and range inside the new length unless the file carries a loop.
        Thread: message. */
    static bool reloadSampleFromFile (SamplerEngine& layer, int sample, const juce::File& file);

    /** Replaces a sample's audio, name, loop and range by those of `file`; zones keep pointing at
        the same index. Thread: message. */
    static bool replaceSample (SamplerEngine& layer, int sample, const juce::File& file);

    /** Puts back a copy taken before a replacement (its playback buffer shared, no re-bake).
        Thread: message. */
    static void restoreSample (SamplerEngine& layer, int sample, const LoadedSample& saved);
};
