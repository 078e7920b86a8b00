#pragma once
#include "engines/sampler/SampleFinder.h"
#include <juce_core/juce_core.h>

class SamplerEngine;

/** The `SamplerEdits` element: the layer's bank zones as edited (by their place in the layer and
    in the preset, with a replaced sample's file) and the loops and played ranges of the samples
    that have no file of their own, with the preset's zone count that tells whether the bank
    still matches. Thread: message. */
namespace SamplerEditsXml
{
/** Appends the layer's `SamplerEdits` element to `layer`. */
void write (juce::XmlElement& layer, const SamplerEngine& engine);

/** Applies a `SamplerEdits` element to a layer whose bank and preset are loaded: rebuilds the
    zone list when `presetZones` matches the preset's zone count, edits zones in place by `i`
    when `presetZones` is absent, and skips zone edits (reporting it) when `presetZones` is present
    but differs; loops and played ranges are applied in every case. One publication at the end. */
void apply (const juce::XmlElement& edits, SamplerEngine& engine, juce::StringArray* problems = nullptr,
            SamplerLayerXml::SampleFinder* finder = nullptr);
} // namespace SamplerEditsXml
