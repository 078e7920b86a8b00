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

/** Imports each zone of an `ImportedZones` element into `engine`; `missingSamples` (may be null)
    is raised once per zone that could not be loaded. */
void read (const juce::XmlElement& e, SamplerEngine& engine, int* missingSamples, SamplerLayerXml::SampleFinder& finder);

/** The MIDI note named in `text` (an upper-case note letter not preceded by a letter, an
    optional '#' or 'b', one octave digit; C4 = 60), the first position that gives one below 128,
    or -1. Thread: any. */
int parseRootNoteFromName (const juce::String& text);
} // namespace ImportedZonesXml
