#pragma once
#include <juce_core/juce_core.h>

/** The file name (without extension) that a typed name becomes inside a chosen folder: the
    framework's legal form of the trimmed text, so "/" and ".." never leave the folder; empty when
    nothing usable is left (an empty name, "." or ".."). The typed name itself is kept by the
    callers for what they show and store. Thread: any. */
inline juce::String legalFileName (const juce::String& typed)
{
    auto name = juce::File::createLegalFileName (typed.trim()).trim();
    if (name == "." || name == "..")
        name = {};
    return name;
}
