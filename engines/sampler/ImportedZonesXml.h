#pragma once
#include "engines/sampler/SampleFinder.h"
#include <juce_core/juce_core.h>

class SamplerEngine;

/** The `ImportedZones` element: the layer's zones that play audio files, each with its file, its
    ranges, tuning and loop. A zone whose file is missing or undecodable is kept as read in the
    layer (`unloadedImportedZones`) and written back at the end of the element. Thread: message;
    the reader reads files. */
namespace ImportedZonesXml
{
/** Appends the layer's `ImportedZones` element to `layer`. */
void write (juce::XmlElement& layer, const SamplerEngine& engine);

/** Most frames of decoded audio the samples of one `ImportedZones` element may take: what a pack
    of the largest size (512 MiB) holds as 16-bit mono audio. */
constexpr juce::int64 maxDecodedFrames = (juce::int64) 1 << 28;

/** Imports each zone of an `ImportedZones` element into `engine`. Each file is decoded once, and
    the zones naming one file with the same loop, range and sample type share one sample.
    `missingSamples` (may be null) is raised once per zone whose file is missing or undecodable.
    An element whose samples would take more than maxDecodedFrames frames is refused whole: no
    zone of it is loaded, every one is kept as read, and `problems` (may be null) gets the reason
    with the file at which the bound was passed. Allocates; reads files. */
void read (const juce::XmlElement& e, SamplerEngine& engine, int* missingSamples, SamplerLayerXml::SampleFinder& finder,
           juce::StringArray* problems = nullptr);

/** The MIDI note named in `text` (an upper-case note letter not preceded by a letter, an
    optional '#' or 'b', one octave digit; C4 = 60), the first position that gives one below 128,
    or -1. Thread: any. */
int parseRootNoteFromName (const juce::String& text);
} // namespace ImportedZonesXml
