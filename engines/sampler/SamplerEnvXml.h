#pragma once
#include <juce_core/juce_core.h>

class SamplerEngine;

/** The `SamplerEnv` element: the layer's amp envelope switch and its five stage values.
    Thread: message. */
namespace SamplerEnvXml
{
/** Appends the layer's `SamplerEnv` element to `parent`. */
void write (juce::XmlElement& parent, const SamplerEngine& engine);

/** Reads a `SamplerEnv` element: the six values, absent ones at their defaults. */
void read (const juce::XmlElement& element, SamplerEngine& engine);
} // namespace SamplerEnvXml
