/*
 * Does the constructor's reading and building ahead, then serves lookups by element address, so an
 * equal copy of an element finds nothing.
 */
#include "instrument/document/StagedDocument.h"
#include "effects/FxPrebuilt.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/document/EngineBlocksXml.h"

StagedDocument::StagedDocument (const juce::XmlElement& root, double sampleRate, int maxBlock)
{
    for (const auto* element : EngineBlocksXml::physicalEngineElements (root))
    {
        auto values = std::make_unique<PhysiqueParams>();
        values->lireValeurs (*element);
        physical.emplace_back (element, std::move (values));
    }
    // A chain of a processor that is not prepared builds for this rate and one-sample blocks.
    prebuilt = std::make_unique<FxPrebuilt> (root, sampleRate > 0.0 ? sampleRate : 44100.0, std::max (maxBlock, 1));
}

// Defined here because the header only forward-declares both held types, and `unique_ptr` needs
// them complete to delete them.
StagedDocument::~StagedDocument() = default;

const PhysiqueParams* StagedDocument::physicalValuesOf (const juce::XmlElement& element) const noexcept
{
    // A linear search; the returned pointer stays owned by `physical`.
    for (const auto& [e, values] : physical)
        if (e == &element)
            return values.get();
    return nullptr;
}
