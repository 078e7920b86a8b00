#pragma once
// Shared start of the XML fuzz targets: the framework is initialised once for the whole run (and
// never torn down, as libFuzzer exits without unwinding), then the bytes go through the guarded
// parse every reader of the program uses.
#include "core/xml/XmlLecture.h"
#include <juce_events/juce_events.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

/** The guarded parse of `text`, checked against the framework's own parser: whatever tree the
    guarded parse gives (through its fast reader or not), the framework's parser reads the same
    tree from the same text. */
inline std::unique_ptr<juce::XmlElement> fuzzXmlText (const juce::String& text)
{
    static juce::ScopedJuceInitialiser_GUI* init = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (init);
    auto tree = XmlLecture::parse (text);
    if (tree != nullptr)
    {
        const auto framework = juce::XmlDocument (text).getDocumentElement();
        if (framework == nullptr || ! framework->isEquivalentTo (tree.get(), false))
            std::abort();
    }
    return tree;
}

inline std::unique_ptr<juce::XmlElement> fuzzXml (const uint8_t* data, size_t size)
{
    return fuzzXmlText (juce::String::fromUTF8 ((const char*) data, (int) size));
}
