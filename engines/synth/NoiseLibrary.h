#pragma once
#include "engines/synth/NoiseSample.h"
#include <juce_core/juce_core.h>
#include <memory>

/** Noise recordings of the product's `Noises` folder. */
namespace NoiseLibrary
{
/** <user documents>/Tactivane/Noises, created when missing. Thread: message or worker. */
juce::File folder();

/** True when `fileName` is a plain name (no separators, not "." or "..", no control characters)
    that names an entry directly inside `folder`. Thread: any. */
bool isPlainNameInside (const juce::String& fileName, const juce::File& folder);

/** Loads `fileName` from the `Noises` folder; null for an empty or unsafe name, a missing file, a
    folder, an unreadable, empty or silent file. Thread: message or worker (allocates, reads files). */
std::unique_ptr<NoiseSample> load (const juce::String& fileName);

/** The same from a given folder. Thread: message or worker. */
std::unique_ptr<NoiseSample> loadFrom (const juce::File& folder, const juce::String& fileName);
}
