#pragma once
#include <juce_core/juce_core.h>

struct PerVoiceFxParams;

/** The `SamplerVoiceFx` element: the layer's per-voice filter and drive with their modulation.
    Thread: message. */
namespace SamplerVoiceFxXml
{
/** Appends the layer's `SamplerVoiceFx` element (per-voice filter and drive) to `parent`. */
void write (juce::XmlElement& parent, const PerVoiceFxParams& fx);

/** Reads a `SamplerVoiceFx` element: every attribute (absent: its default); the three "All"
    groups only when their Cc74 attribute is present (else only the four plain depths change);
    the two key-track groups always. */
void read (const juce::XmlElement& element, PerVoiceFxParams& fx);
} // namespace SamplerVoiceFxXml
