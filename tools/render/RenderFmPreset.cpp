#include "tools/render/RenderFmPreset.h"
#include "instrument/PluginProcessor.h"
#include "tools/render/RenderOptions.h"
#include "engines/fm/FmPreset.h"

namespace RenderFmPreset
{
juce::String usage()
{
    return "  --save-fm-preset FILE  after the other options, write the FM engine as an FM preset named after\n"
           "                          FILE, in FILE's folder (no --out: file work only)\n"
           "  --seed N               seed the synth layers' random generators (noise, drift): the render repeats\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "save-fm-preset" || name == "seed";
}

bool applySeed (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    if (! options.engine.containsKey ("seed"))
        return true;
    const auto text = options.engine["seed"].trim();
    if (text.isEmpty() || ! text.substring (text.startsWithChar ('-') ? 1 : 0).containsOnly ("0123456789"))
    {
        error = "--seed must be a whole number";
        return false;
    }
    for (auto& layer : processor.synthLayers)
        layer.seedRandom (text.getLargeIntValue());
    return true;
}

bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    if (! options.engine.containsKey ("save-fm-preset"))
        return true;
    const auto file = options.fileOption ("save-fm-preset");
    const auto r = FmPreset::enregistrer (processor.fmEngine, file.getParentDirectory(), file.getFileNameWithoutExtension());
    if (r.failed())
    {
        error = "--save-fm-preset: " + r.getErrorMessage();
        return false;
    }
    return true;
}

bool fileOnly (const RenderOptions& options)
{
    if (options.outFile != juce::File() || options.midiFile != juce::File() || options.inputFile != juce::File()
        || ! options.engine.containsKey ("save-fm-preset"))
        return false;
    for (const auto& key : options.engine.getAllKeys())
        if (! isOwnOption (key) && key != "fm" && key != "syx" && key != "voice")
            return false;
    return true;
}

int runFileOnly (const RenderOptions& options)
{
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        return options.applyToProcessor (processor, error) && save (options, processor, error);
    });
}
} // namespace RenderFmPreset
