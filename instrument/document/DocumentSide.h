#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

class OndavellProcessor;
class StagedDocument;

/** The processor's whole-instrument document: writing it (createStateXml), applying it at once
    or behind a fade (applyStateXml, applyStateXmlSmooth), the root children carried unknown, what
    the last apply could not load, the level's note and the state change counter an apply raises.
    A view of the processor's own members and calls (same names, see instrument/PluginProcessor.h
    for each one's rules); it holds references, so the processor outlives it. Thread: message, or
    a preview renderer's worker for its private processor. */
struct DocumentSide
{
    /** The document of `processor`. Not explicit: a tool takes the processor where it takes its
        document. */
    DocumentSide (OndavellProcessor& processor) noexcept;

    std::unique_ptr<juce::XmlElement> createStateXml (const juce::String& name) const;
    void applyStateXml (const juce::XmlElement& root, const StagedDocument* staged = nullptr) const;
    void applyStateXmlSmooth (const juce::XmlElement& document, std::function<void()> done) const;
    juce::String getLevelFor() const;
    void setLevelFor (const juce::String& text) const;

    juce::OwnedArray<juce::XmlElement>& carriedElements;
    juce::StringArray& loadReport;
    std::array<juce::String, 4>& layerMissingSf2;
    std::array<int, 4>& layerMissingSamples;
    std::atomic<int>& stateChangeCounter;

private:
    OndavellProcessor& processor;
};
