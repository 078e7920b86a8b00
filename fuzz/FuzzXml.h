#pragma once
// Shared start of the XML fuzz targets: the framework is initialised once for the whole run (and
// never torn down, as libFuzzer exits without unwinding), then the bytes go through the guarded
// parse every reader of the program uses.
#include "app/core/XmlLecture.h"
#include <juce_events/juce_events.h>
#include <cstddef>
#include <cstdint>
#include <memory>

inline std::unique_ptr<juce::XmlElement> fuzzXml (const uint8_t* data, size_t size)
{
    static juce::ScopedJuceInitialiser_GUI* init = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (init);
    return XmlLecture::parse (juce::String::fromUTF8 ((const char*) data, (int) size));
}
