#pragma once
#include "engines/sampler/SampleAudioFile.h"
#include <juce_core/juce_core.h>
#include <vector>

class SamplerEngine;

/** Audio files laid out on a sampler layer as the page's drop and import do it: each file becomes
    a sample of the layer's pool; one file gets a full-range zone rooted from its name, else from
    its audio, else at 60; several are spread by SampleMapping::autoMapZones (roots from names, else
    audio). A file that cannot be read adds nothing and is named in `failed` with the reason.
    The slow part (decoding, pitch detection) is `decode`, which a worker may run; `addDecoded`
    puts the results into the layer on the message thread. Allocates. */
namespace AudioFileMapping
{
struct Result
{
    int zonesAdded = 0;
    juce::StringArray failed;   ///< "name: reason" per unreadable file
};

/** One file read and its root found (-1: none from its name or its pitch). */
struct Decoded
{
    juce::File file;
    SampleAudioFile audio;
    bool ok = false;
    int root = -1;
};

/** Reads `file` (mixed to one channel) and finds its root. Thread: worker or message. */
Decoded decode (juce::AudioFormatManager& formats, const juce::File& file);

/** Adds the decoded files to the layer's pool and lays their zones out (the audio is moved out
    of `files`). Thread: message. */
Result addDecoded (SamplerEngine& layer, std::vector<Decoded>& files);

/** decode then addDecoded, in one go. Thread: message. */
Result importAudioFiles (SamplerEngine& layer, const juce::StringArray& paths);

/** The .sfz instruments of `paths` through the layer's SFZ importer; the other paths are left in
    `audio` for the audio import. Thread: message. */
Result importInstruments (SamplerEngine& layer, const juce::StringArray& paths, juce::StringArray& audio);
} // namespace AudioFileMapping
