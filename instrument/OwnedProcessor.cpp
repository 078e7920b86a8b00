/*
 * Keeps the operations that need the processor's full type out of the header: building, deleting
 * and converting to and from the framework's base class.
 */
#include "instrument/OwnedProcessor.h"
#include "instrument/PluginProcessor.h"

OwnedProcessor::OwnedProcessor (ProcessorMode mode)
    : processor (new OndavellProcessor (mode))
{
}

OwnedProcessor::~OwnedProcessor() = default;

juce::AudioProcessor* OwnedProcessor::release() noexcept { return processor.release(); }

// Deletion happens here because the complete type is known, so the real destructor runs.
void OwnedProcessor::Delete::operator() (OndavellProcessor* p) const noexcept { delete p; }

juce::AudioProcessor& audioProcessor (OndavellProcessor& processor) noexcept { return processor; }

const juce::AudioProcessor& audioProcessor (const OndavellProcessor& processor) noexcept { return processor; }

OndavellProcessor* ondavellProcessor (juce::AudioProcessor* processor) noexcept { return dynamic_cast<OndavellProcessor*> (processor); }
