/*
 * Writes the master effect chain and the four synth layers' chains as children of the document
 * root, and reads them back. Both directions reach the chains through a SoundEngines view and
 * leave the slots themselves to FxChainXml; the readers also hand it a sample rate and the
 * caller's list of problems. A missing master element empties the master chain, while a synth
 * chain that no element names is left as it is.
 */
#include "instrument/document/ChainsXml.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/synth/MoogEngine.h"
#include "effects/FxChainXml.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace ChainsXml
{
namespace
{
// A rate of 0 or less, as before the processor is prepared, becomes 44100, so the slot reader gets
// a positive rate.
double rateOf (const OndavellProcessor& p)
{
    const auto rate = audioProcessor (p).getSampleRate();
    return rate > 0.0 ? rate : 44100.0;
}

/** The engines of a processor that is only read: the view is built from a processor it could
    write to. */
SoundEngines enginesOf (const OndavellProcessor& p) { return SoundEngines (const_cast<OndavellProcessor&> (p)); }
} // namespace

void writeMaster (juce::XmlElement& root, const OndavellProcessor& p)
{
    FxChainXml::writeSlots (*root.createNewChildElement ("GlobalMasterFxChain"), enginesOf (p).masterFxChain, FxChainXml::Form::state);
}

void writeSynth (juce::XmlElement& root, const OndavellProcessor& p)
{
    // The view is a temporary, but its member refers to the processor's own array, so this
    // reference stays valid after the view is gone.
    const auto& synthLayers = enginesOf (p).synthLayers;
    auto& chains = *root.createNewChildElement ("SynthMasterFxChains");
    for (int n = 0; n < 4; ++n)
    {
        auto& chain = *chains.createNewChildElement ("Chain");
        chain.setAttribute ("i", n);
        FxChainXml::writeSlots (chain, synthLayers[(size_t) n].chain, FxChainXml::Form::state);
    }
}

void readMaster (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    auto& masterFxChain = SoundEngines (p).masterFxChain;
    const auto* element = XmlLecture::firstChild (root, "GlobalMasterFxChain");
    if (element == nullptr)
    {
        masterFxChain.viderSlots();
        masterFxChain.reset();
        return;
    }
    FxChainXml::readSlots (*element, masterFxChain, rateOf (p), 0, &problems);
}

void readSynth (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    auto& synthLayers = SoundEngines (p).synthLayers;
    if (const auto* chains = XmlLecture::firstChild (root, "SynthMasterFxChains"))
    {
        XmlLecture::forEachIndexedChild (*chains, 4, [&] (const juce::XmlElement& c, int n) {
            FxChainXml::readSlots (c, synthLayers[(size_t) n].chain, rateOf (p), 0, &problems);
        });
        // Even an empty SynthMasterFxChains ends the read here, so an older element beside it is
        // ignored.
        return;
    }
    if (const auto* older = XmlLecture::firstChild (root, "SynthMasterFxChain"))
        FxChainXml::readSlots (*older, synthLayers[0].chain, rateOf (p), 0, &problems);
}
} // namespace ChainsXml
