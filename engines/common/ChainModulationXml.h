#pragma once
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include <juce_core/juce_core.h>

class FxSlotChain;

/** The XML form every engine preset shares: an effect chain in its chain-file form
    (`MasterFxChain`) and the global modulation block (`Modulation`).
    Readers never refuse an element; what they cannot load is added to `problems` when given.
    Thread: message (or a preview renderer's own thread for its private processor). */
namespace ChainModulationXml
{
/** Appends a `MasterFxChain` child holding the chain's eight slots to `parent`. */
void writeFxChain (juce::XmlElement* parent, const FxSlotChain& chain);
/** The same child as text, in the element open in `out`. */
void writeFxChain (XmlLecture::TextWriter& out, const FxSlotChain& chain);

/** Reads the first `MasterFxChain` child of `parent` (any case) into `chain`, resets each slot it
    names and reloads the chain's built effects; without such a child nothing changes. */
void readFxChain (const juce::XmlElement& parent, FxSlotChain& chain, double sampleRate, int blockSize,
                  juce::StringArray* problems = nullptr);

/** Appends a `Modulation` child: four `Env` then four `Lfo` children for the four records each
    pointer points at. */
void writeModulation (juce::XmlElement* parent, const ModEnvData* envelopes, const ModLfoData* lfoRecords);

/** Reads the first `Modulation` child of `parent` (any case): an absent attribute leaves its
    field as it was (`trig` reads 1 when absent), `numPoints` is held in 0..32. */
void readModulation (const juce::XmlElement& parent, ModEnvData* envelopes, ModLfoData* lfoRecords);

/** The whole-instrument document's reader of the same element: absent attributes take the
    records' defaults, `gridX` is held in 2..16 and `direction` in 0..2, an absent `trigMode`
    is read from the older switch its row names, an absent `numPoints` gives 0 and an absent
    breakpoint within the count reads as 0. */
void readModulationDocument (const juce::XmlElement& parent, ModEnvData* envelopes, ModLfoData* lfoRecords);

} // namespace ChainModulationXml
