/*
 * Loads a DNA instrument folder and makes it the sole sound source. The folder goes through the
 * engine's watcher, and the other engines are switched off after the load has succeeded, so a
 * refused folder leaves the mixer and the engine switches as they were.
 */
#include "tools/render/RenderDna.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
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
    const SoundEngines engines (processor);
    const MixerValues mixer (processor);
    if (! options.containsKey ("dna"))
        return true;
    auto& watcher = engines.dnaEngine.watcher;
    // Polling stops before the folder changes, and the load is then called directly, so that its
    // outcome can be read on the next lines.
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
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    engines.dnaEngine.dnaOn = true;
    return true;
}
