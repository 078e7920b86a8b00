/*
 * Saves an effect chain to a preset file and loads it back, leaving the element's contents to
 * ChainModulationXml in both directions. save builds the complete text in memory before it touches
 * the disk; load parses the complete file before it touches the chain. The other functions find
 * the folder, list its presets and turn a typed name into a path.
 */
#include "state/FxChainFiles.h"
#include "effects/FxSlotChain.h"
#include "core/settings/Produits.h"
#include "core/files/LegalFileName.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "engines/common/ChainModulationXml.h"
#include "effects/FxSlotParams.h"

namespace FxChainFiles
{
namespace
{
// Size limit handed to the parser in load: 67,108,864 bytes.
constexpr juce::int64 maxBytes = 64 * 1024 * 1024;
}

juce::File folder()
{
    return Produits::sousDossier ("FX Chains");
}

juce::Array<juce::File> list()
{
    auto files = folder().findChildFiles (juce::File::findFiles, false, "*.fxchain");
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        // Natural order puts "Chain 2" before "Chain 10", where a plain text comparison would do
        // the reverse.
        return a.getFileName().compareNatural (b.getFileName(), false) < 0;
    });
    return files;
}

juce::File fileForName (const juce::String& typed)
{
    const auto name = legalFileName (typed);
    if (name.isEmpty())
        return {};
    return folder().getChildFile (name + ".fxchain");
}

juce::Result save (const FxSlotChain& chain, const juce::File& target)
{
    const auto failed = juce::Result::fail ("Could not write " + target.getFullPathName());
    XmlLecture::TextWriter text;
    text.open ("FxChainPreset");
    text.set ("version", 1);
    ChainModulationXml::writeFxChain (text, chain);
    text.close();
    // Written to a temporary file beside the target and moved into place only when every byte
    // was written, so a failed write leaves the old preset whole.
    if (target.isDirectory() || ! target.getParentDirectory().createDirectory()
        || ! XmlLecture::writeFile (text.finishBytes(), target))
        return failed;
    return juce::Result::ok();
}

double chainRate (const FxSlotChain& chain)
{
    // The first slot's processor speaks for the entire chain.
    const auto& dsp = chain.dsp[0];
    const double rate = dsp.isPrepared() ? dsp.getSampleRate() : 0.0;
    return rate > 0.0 ? rate : 44100.0;
}

bool load (FxSlotChain& chain, const juce::File& file, juce::String* error)
{
    auto root = XmlLecture::parseFileAs (file, "FxChainPreset", "an FX chain preset", error, maxBytes);
    if (root == nullptr)
        return false;
    for (auto& slot : chain.slots)
    {
        slot.enabled.store (false);   // off before the type goes, so no block plays a half-emptied slot
        slot.type.store (0);
    }
    ChainModulationXml::readFxChain (*root, chain, chainRate (chain), chain.getBlockSize());
    return true;
}
} // namespace FxChainFiles
