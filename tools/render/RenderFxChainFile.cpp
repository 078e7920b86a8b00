/*
 * Reads an effect-chain preset into the chain the caller passes in. Without the option, apply
 * returns true and leaves the chain alone.
 */
#include "tools/render/RenderFxChainFile.h"
#include "tools/render/RenderOptions.h"
#include "effects/FxSlotChain.h"
#include "state/FxChainFiles.h"

namespace RenderFxChainFile
{
juce::String usage()
{
    return "  --master-fxchain FILE  play through a master chain read from the effect-chain preset FILE (.fxchain)\n";
}

bool isOwnOption (const juce::String& key)
{
    return key == "master-fxchain";
}

bool apply (const RenderOptions& options, FxSlotChain& chain, juce::String& error)
{
    if (! options.engine.containsKey ("master-fxchain"))
        return true;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.engine["master-fxchain"]);
    if (! FxChainFiles::load (chain, file))
    {
        // load gives a plain false, so the file is looked up afterwards to tell a wrong path from
        // a file that is there but could not be loaded as a chain.
        error = "--master-fxchain " + file.getFullPathName()
              + (file.existsAsFile() ? ": not an FX chain preset" : ": no such file");
        return false;
    }
    return true;
}
} // namespace RenderFxChainFile
