#pragma once
#include "instrument/OwnedProcessor.h"
#include "instrument/document/DocumentSide.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

/** Helpers of the whole-instrument document tests: processors, documents from text, and the
    document's text in one line. */
namespace statedoc
{
/** A processor built as the application builds it (settings read, tables installed), not prepared. */
inline OwnedProcessor freshProcessor() { return OwnedProcessor(); }

/** The element parsed from `text` (asserts that it parses). */
inline std::unique_ptr<juce::XmlElement> xml (const juce::String& text)
{
    auto e = juce::parseXML (text);
    EXPECT_NE (e, nullptr) << text;
    return e;
}

/** `OndavellPreset` holding `children` (XML text). */
inline std::unique_ptr<juce::XmlElement> document (const juce::String& children)
{
    return xml ("<OndavellPreset name=\"T\" version=\"1\">" + children + "</OndavellPreset>");
}

/** Applies a document made of `children` to `p`. */
inline void apply (OndavellProcessor& p, const juce::String& children)
{
    const auto d = document (children);
    if (d != nullptr)
        DocumentSide (p).applyStateXml (*d);
}

/** The processor's document as one line of text. */
inline juce::String stateText (OndavellProcessor& p, const juce::String& name = "Preset")
{
    return DocumentSide (p).createStateXml (name)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

/** The first child of the processor's document with this tag. */
inline std::unique_ptr<juce::XmlElement> block (OndavellProcessor& p, const juce::String& tag)
{
    const auto root = DocumentSide (p).createStateXml ("Preset");
    if (const auto* c = root->getChildByName (tag))
        return std::make_unique<juce::XmlElement> (*c);
    return {};
}
} // namespace statedoc
