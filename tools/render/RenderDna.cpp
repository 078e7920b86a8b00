#include "tools/render/RenderDna.h"
#include "instrument/PluginProcessor.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"

bool RenderDna::owns (const juce::String& key)
{
    return key == "dna";
}

juce::String RenderDna::usage()
{
    return "  --dna FOLDER           play the DNA instrument in FOLDER alone (the other engines off)\n";
}

bool RenderDna::apply (OndavellProcessor& processor, const juce::StringPairArray& options, juce::String& error)
{
    if (! options.containsKey ("dna"))
        return true;
    auto& watcher = processor.dnaEngine.watcher;
    watcher.stopPolling();
    watcher.surveiller (juce::File::getCurrentWorkingDirectory().getChildFile (options["dna"]));
    watcher.charger();
    if (! watcher.lastLoadOk)
    {
        error = watcher.message;
        return false;
    }
    for (size_t i = 0; i < 4; ++i)
    {
        processor.moogActive[i] = false;
        processor.layerActive[i] = false;
    }
    processor.fmEngine.params.set (FmIdx::enabled, 0.0f);
    processor.dnaEngine.dnaOn = true;
    return true;
}
