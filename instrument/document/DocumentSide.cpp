/*
 * Gives access to the processor's whole-instrument document: the methods forward to the processor,
 * and the reference members show what its document code keeps. Four of them bind to the object
 * returned by stateDocument(), the counter to the processor itself.
 */
#include "instrument/document/DocumentSide.h"
#include "instrument/PluginProcessor.h"
#include "instrument/document/StateDocument.h"

DocumentSide::DocumentSide (OndavellProcessor& p) noexcept
    : carriedElements (p.stateDocument().carriedElements),
      loadReport (p.stateDocument().loadReport),
      layerMissingSf2 (p.stateDocument().layerMissingSf2),
      layerMissingSamples (p.stateDocument().layerMissingSamples),
      stateChangeCounter (p.stateChangeCounter),
      processor (p)
{
}

std::unique_ptr<juce::XmlElement> DocumentSide::createStateXml (const juce::String& name) const
{
    return processor.createStateXml (name);
}

// const covers the view alone: the call still changes the processor behind the reference.
void DocumentSide::applyStateXml (const juce::XmlElement& root, const StagedDocument* staged) const
{
    processor.applyStateXml (root, staged);
}

void DocumentSide::applyStateXmlSmooth (const juce::XmlElement& document, std::function<void()> done) const
{
    // The callback is taken by value and moved on, which spares a second copy of what it captured.
    processor.applyStateXmlSmooth (document, std::move (done));
}

juce::String DocumentSide::getLevelFor() const { return processor.getLevelFor(); }

void DocumentSide::setLevelFor (const juce::String& text) const { processor.setLevelFor (text); }
