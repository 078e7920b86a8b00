#include "instrument/document/ChainsXml.h"
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/synth/MoogEngine.h"
#include "effects/FxChainXml.h"

namespace ChainsXml
{
namespace
{
double rateOf (const OndavellProcessor& p) { return p.getSampleRate() > 0.0 ? p.getSampleRate() : 44100.0; }
} // namespace

void writeMaster (juce::XmlElement& root, const OndavellProcessor& p)
{
    FxChainXml::writeSlots (*root.createNewChildElement ("GlobalMasterFxChain"), p.masterFxChain, FxChainXml::Form::state);
}

void writeSynth (juce::XmlElement& root, const OndavellProcessor& p)
{
    auto& chains = *root.createNewChildElement ("SynthMasterFxChains");
    for (int n = 0; n < 4; ++n)
    {
        auto& chain = *chains.createNewChildElement ("Chain");
        chain.setAttribute ("i", n);
        FxChainXml::writeSlots (chain, p.synthLayers[(size_t) n].chain, FxChainXml::Form::state);
    }
}

void readMaster (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    const auto* element = XmlLecture::firstChild (root, "GlobalMasterFxChain");
    if (element == nullptr)
    {
        p.masterFxChain.viderSlots();
        p.masterFxChain.reset();
        return;
    }
    FxChainXml::readSlots (*element, p.masterFxChain, rateOf (p), 0, &problems);
}

void readSynth (const juce::XmlElement& root, OndavellProcessor& p, juce::StringArray& problems)
{
    if (const auto* chains = XmlLecture::firstChild (root, "SynthMasterFxChains"))
    {
        XmlLecture::forEachIndexedChild (*chains, 4, [&] (const juce::XmlElement& c, int n) {
            FxChainXml::readSlots (c, p.synthLayers[(size_t) n].chain, rateOf (p), 0, &problems);
        });
        return;
    }
    if (const auto* older = XmlLecture::firstChild (root, "SynthMasterFxChain"))
        FxChainXml::readSlots (*older, p.synthLayers[0].chain, rateOf (p), 0, &problems);
}
} // namespace ChainsXml
