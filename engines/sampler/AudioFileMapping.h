#pragma once
#include <juce_core/juce_core.h>

class SamplerEngine;

/** Audio files laid out on a sampler layer as the page's drop and import do it: each file becomes
    a sample of the layer's pool; one file gets a full-range zone rooted from its name, else from
    its audio, else at 60; several are spread by SampleMapping::autoMapZones (roots from names, else
    audio). A file that cannot be read adds nothing and is named in `failed` with the reason.
    Thread: message (the decoding and pitch detection are the slow part; a caller on a worker hands
    the layer edit back to the message thread). Allocates. */
namespace AudioFileMapping
{
struct Result
{
    int zonesAdded = 0;
    juce::StringArray failed;   ///< "name: reason" per unreadable file
};

Result importAudioFiles (SamplerEngine& layer, const juce::StringArray& paths);

/** Dropped files: the .sfz instruments through the layer's SFZ importer, the others as audio
    files (importAudioFiles). */
Result importDroppedFiles (SamplerEngine& layer, const juce::StringArray& paths);
} // namespace AudioFileMapping
