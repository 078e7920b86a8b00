#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The global blocks of the whole-instrument document: `Routing` (the 16 route slots, packed by
    claim order), `Microtonal` (the Scala tuning), `GlobalPerf` (the performance overrides),
    `Modulation` (the four global envelopes and LFOs) and `Macros808` (the 808 block of synth
    layer 1, written only while on). Reals that are not finite read as the attribute's default.
    Thread: the caller of createStateXml / applyStateXml; every field an atomic store. */
namespace GlobalBlocksXml
{
void writeRouting (juce::XmlElement& root, const OndavellProcessor& p);
/** Without `Routing` the routes stay; with it every slot is freed, then each child (any tag) claims
    the lowest free slot, as the routing page does; children past the 16th are ignored. */
void readRouting (const juce::XmlElement& root, OndavellProcessor& p);

void writeMicrotonal (juce::XmlElement& root, const OndavellProcessor& p);
/** MicrotonalTuning::fromXml, or the tuning reset when the element is absent, then
    propagateTuning. A scale that does not parse is reported in `problems`. */
void readMicrotonal (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems);

void writeGlobalPerf (juce::XmlElement& root, const OndavellProcessor& p);
/** Flags read as the framework's booleans; without the element, the defaults. */
void readGlobalPerf (const juce::XmlElement& root, OndavellProcessor& p);

void writeModulation (juce::XmlElement& root, const OndavellProcessor& p);
/** ChainModulationXml::readModulationDocument; without the element nothing changes. */
void readModulation (const juce::XmlElement& root, OndavellProcessor& p);

/** Only while the block is on: the eight values. */
void writeMacros808 (juce::XmlElement& root, const OndavellProcessor& p);
/** With the element: on, each value read (absent 0) and held in 0..1; without it: off, values kept. */
void readMacros808 (const juce::XmlElement& root, OndavellProcessor& p);
} // namespace GlobalBlocksXml
