#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The effect chains that have elements of their own in the whole-instrument document:
    `GlobalMasterFxChain` (the master chain's eight `Slot` elements) and `SynthMasterFxChains`
    (a `Chain` per synth layer, `i` 0..3, each with eight `Slot` elements), both in the state form
    of the slot codec (FxChainXml); the older `SynthMasterFxChain` is read into synth layer 0.
    Slot resets are requests carried out by the audio thread at its next block.
    Thread: the caller of createStateXml / applyStateXml. */
namespace ChainsXml
{
/** Appends `GlobalMasterFxChain`. */
void writeMaster (juce::XmlElement& root, const OndavellProcessor& p);
/** Appends `SynthMasterFxChains`. */
void writeSynth (juce::XmlElement& root, const OndavellProcessor& p);

/** Reads `GlobalMasterFxChain` into the master chain and reloads its built effects; without the
    element the master chain is emptied (FxSlotChain::viderSlots) and every slot reset. */
void readMaster (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems);

/** Reads each child of `SynthMasterFxChains` with an `i` in 0..3 into that synth layer's chain;
    only without that element, `SynthMasterFxChain` into synth layer 0. Chains named by no
    element keep their state. */
void readSynth (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems);
} // namespace ChainsXml
