#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <memory>

class OndavellProcessor;
class StagedDocument;

/** The whole-instrument document `OndavellPreset` of one processor: writes it in one pass and
    applies one in the fixed reading order, and keeps what an apply leaves behind (the root children
    this version does not know, what could not be loaded). Each block has a file of its own
    (MixerXml, LayersXml, ChainsXml, GlobalBlocksXml, EngineBlocksXml); this class holds the root,
    the order of the blocks, the synth layers, the FM engine and the carried unknown elements.
    The processor owns it for its whole life and answers createStateXml and applyStateXml with it.
    Thread: message, or a preview renderer's own thread for its private processor. Allocates. */
class StateDocument
{
public:
    explicit StateDocument (OndavellProcessor& processor) noexcept : processor (processor) {}

    /** The document named `name` (see OndavellProcessor::createStateXml). Only reads the processor. */
    std::unique_ptr<juce::XmlElement> write (const juce::String& name) const;
    /** Applies `root` (see OndavellProcessor::applyStateXml). */
    void apply (const juce::XmlElement& root, const StagedDocument* staged);

    /** Root children of the last applied document that this version does not know, kept as read
        and written back after the known blocks; replaced by every apply. */
    juce::OwnedArray<juce::XmlElement> carriedElements;
    /** What the last applied document could not load (a tuning, a bank, samples, a wavetable ...),
        one line each; cleared at the start of every apply. */
    juce::StringArray loadReport;
    /** Load problems per sampler layer, filled by the layers' block. */
    std::array<juce::String, 4> layerMissingSf2;
    std::array<int, 4> layerMissingSamples {};

private:
    /** The load report's lines for the sampler layers' missing banks and samples. */
    void reportMissing();

    OndavellProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (StateDocument)
};
