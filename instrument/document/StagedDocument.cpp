#include "instrument/document/StagedDocument.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/document/EngineBlocksXml.h"

StagedDocument::StagedDocument (const juce::XmlElement& root)
{
    for (const auto* element : EngineBlocksXml::physicalEngineElements (root))
    {
        auto values = std::make_unique<PhysiqueParams>();
        values->lireValeurs (*element);
        physical.emplace_back (element, std::move (values));
    }
}

StagedDocument::~StagedDocument() = default;

const PhysiqueParams* StagedDocument::physicalValuesOf (const juce::XmlElement& element) const noexcept
{
    for (const auto& [e, values] : physical)
        if (e == &element)
            return values.get();
    return nullptr;
}
