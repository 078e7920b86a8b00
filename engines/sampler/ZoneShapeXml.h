#pragma once
#include "engines/sampler/SF2Zone.h"
#include "core/xml/XmlAttributes.h"
#include <juce_core/juce_core.h>

/** What shapes a zone's sound beyond its ranges, tuning, level and loop: its volume envelope
    (with its delay, decay shape and key scaling), its low-pass, its modulation envelope and its
    two LFOs. Written on an `ImportedZones` zone element only where a value
    differs from a zone made here, so a zone imported from a file is written as before and an
    element without these attributes reads as such a zone. A zone converted from a SoundFont bank
    keeps them, so it plays as the bank's own zone did. The modulator list and the wheel's and
    pressure's vibrato that older files carry ("modulators", "wheelToVibrato",
    "pressureToVibrato") are not read: modulators are not played. Thread: any (allocates the attributes). */
namespace ZoneShapeXml
{
/** Sets the attributes of `z`'s shape that differ from a default zone's on `element`. */
void write (juce::XmlElement& element, const SF2Zone& z);

/** Reads the shape attributes into `z`; each absent or unreadable one takes a default zone's
    value. */
void read (const XmlLecture::Index& a, SF2Zone& z);
} // namespace ZoneShapeXml
