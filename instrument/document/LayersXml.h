#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The `Layers` block of the whole-instrument document: one `Layer` element per sampler layer,
    `i` then the sampler-layer children (SamplerLayerXml), and the reading of the older
    single-sampler layout into sampler layer 1 when a document has no `Layers`.
    Thread: the caller of createStateXml / applyStateXml (reads sample and bank files). */
namespace LayersXml
{
/** Appends `Layers` with four `Layer` children, sampler layers 0..3. */
void write (juce::XmlElement& root, const OndavellProcessor& p);

/** Reads the block into the (emptied) sampler layers: every child of `Layers` whatever its tag
    with an `i` in 0..3 (text that is not a number reads 0), in document order, recording missing
    banks and samples in the per-layer reports; without `Layers`, the older layout. What could not
    be loaded is added to `problems`. */
void read (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems);

/** Gets the SoundFont loads of the block ready in this thread's SF2BankCache scope (see
    SF2BankCache::prepare), so that a `read` of the same document inside that scope only installs
    them. Does nothing for the older layout or outside a scope. */
void prepareBanks (const juce::XmlElement& root);
} // namespace LayersXml
