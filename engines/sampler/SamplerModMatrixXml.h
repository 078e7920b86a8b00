#pragma once
#include "engines/sampler/SamplerEngine.h"
#include <juce_core/juce_core.h>

/** The `ModMatrix` element: the layer's sixteen cells (ranges from each of four sources to each
    of four destinations) and the four destinations' slews. Thread: message. */
namespace SamplerModMatrixXml
{
/** Appends the `ModMatrix` element to `layer`. */
void write (juce::XmlElement& layer, const SamplerEngine::ModMatrix& m);

/** Reads a `ModMatrix` element's cells and slews; others and out-of-range ones are skipped. */
void read (const juce::XmlElement& e, SamplerEngine::ModMatrix& m);
} // namespace SamplerModMatrixXml
