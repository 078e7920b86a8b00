/*
 * Applies the options that work on single layers: importing or exporting a layer bundle, filling
 * the first sampler layer's effect chain and stepping through its presets. apply runs them in a
 * fixed order, import, effects, preset switches, export, so each step sees the result of those
 * before it and the exported bundle holds them all. fileOnly and runFileOnly serve runs that
 * render nothing. The first failing step stops the rest and leaves earlier changes in the
 * processor.
 */
#include "tools/render/RenderLayerOptions.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/operations/LayerBundle.h"
#include "tools/render/RenderOptions.h"
#include <iostream>
#include "effects/FxSlotParams.h"

namespace RenderLayerOptions
{
namespace
{

juce::String typesOf (const FxSlotChain& chain)
{
    juce::StringArray types;
    for (const auto& slot : chain.slots)
        types.add (juce::String (slot.type.load()));
    return types.joinIntoString (",");
}

bool slotOf (const RenderOptions& options, int& slot, juce::String& error)
{
    // Layer pair 1 is the default. The option counts from 1 and the result from 0, so "3" gives 2.
    slot = 0;
    if (! options.engine.containsKey ("layer-slot"))
        return true;
    const auto text = options.engine["layer-slot"].trim();
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.getIntValue() < 1 || text.getIntValue() > 4)
    {
        error = "--layer-slot must be 1..4";
        return false;
    }
    slot = text.getIntValue() - 1;
    return true;
}
} // namespace

juce::String usage()
{
    return "  --sampler-fx ID[,ID...]  fill sampler layer 1's chain in order with these effect types, like --master-fx\n"
           "  --import-layer FILE [--layer-slot N]  import the layer bundle FILE into layer pair N (1..4, default 1)\n"
           "                          and play that pair alone\n"
           "  --export-layer FILE [--layer-slot N]  after the other options, write layer pair N as a bundle\n"
           "  --sf2-switch I[,I...]   switch sampler layer 1 to each preset index in turn (counted as --preset), with\n"
           "                          its per-preset effect memory; print the layer and master chains' slot types\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "sampler-fx" || name == "import-layer" || name == "export-layer" || name == "layer-slot"
        || name == "sf2-switch";
}

bool fileOnly (const RenderOptions& options)
{
    if (options.outFile != juce::File() || options.midiFile != juce::File() || options.inputFile != juce::File())
        return false;
    // --layer-slot and --sampler-fx only modify other work and give no output of their own, so
    // they do not make a run file only.
    for (const auto& key : options.engine.getAllKeys())
        if (isOwnOption (key) && key != "layer-slot" && key != "sampler-fx")
            return true;
    return false;
}

int runFileOnly (const RenderOptions& options)
{
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        return options.applyToProcessor (processor, error);
    });
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    int slot = 0;
    // Checked before anything is changed, even when neither import nor export is asked for.
    if (! slotOf (options, slot, error))
        return false;
    if (options.engine.containsKey ("import-layer"))
    {
        const auto file = options.fileOption ("import-layer");
        juce::String why;
        if (! LayerBundle::importLayer (processor, file, slot, &why))
        {
            error = "--import-layer: " + file.getFullPathName() + " could not be imported: " + why;
            return false;
        }
        // Missing samples are reported but the import stands.
        const auto missing = DocumentSide (processor).layerMissingSamples[(size_t) slot];
        if (missing > 0)
            std::cerr << "--import-layer: " << missing << " missing samples\n";
        const MixerValues mixer (processor);
        // Solo for the imported pair: with slot 1, layerActive becomes false, true, false, false.
        // moogActive is only switched off for the other pairs; the chosen pair keeps the value it
        // has after the import.
        for (int i = 0; i < 4; ++i)
        {
            mixer.layerActive[(size_t) i] = i == slot;
            if (i != slot)
                mixer.moogActive[(size_t) i] = false;
        }
    }
    if (options.engine.containsKey ("sampler-fx"))
    {
        juce::Array<int> types;
        // The list is parsed in full before the chain is touched, so a bad ID leaves the chain
        // unchanged.
        if (! RenderOptions::parseFxTypes (options.engine["sampler-fx"], "--sampler-fx", types, error))
            return false;
        auto& chain = SoundEngines (processor).samplerLayers[0].fxChain;
        RenderOptions::fillSlots (chain, types);
        // Called once the slots hold their new types.
        chain.syncBuiltEffects();
    }
    if (options.engine.containsKey ("sf2-switch"))
    {
        const SoundEngines engines (processor);
        auto& layer = engines.samplerLayers[0];
        for (auto text : juce::StringArray::fromTokens (options.engine["sf2-switch"], ",", ""))
        {
            text = text.trim();
            const int index = text.getIntValue();
            // Each index is checked just before its own switch: in "0,,2" preset 0 is switched to
            // and printed, then the blank entry ends the run with an error. The digit test also
            // rules out negative numbers.
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || index >= (int) layer.parser.presets.size())
            {
                error = "--sf2-switch: each index must be 0.." + juce::String ((int) layer.parser.presets.size() - 1);
                return false;
            }
            // The 0 is the first sampler layer, the same one as the layer above. Both chains are
            // printed after the switch, so the line shows the types it left behind.
            EditingSide (processor).switchSamplerPreset (0, index);
            std::cout << "preset " << index << ": layer fx " << typesOf (layer.fxChain) << " master fx "
                      << typesOf (engines.masterFxChain) << "\n";
        }
    }
    if (options.engine.containsKey ("export-layer"))
    {
        const auto file = options.fileOption ("export-layer");
        juce::String why;
        // Comes last so that the bundle includes the import, effects and preset chosen above. The
        // path is split because exportLayer takes folder and name apart.
        if (! LayerBundle::exportLayer (processor, file.getParentDirectory(), file.getFileName(), slot, &why))
        {
            error = "--export-layer: " + file.getFullPathName() + " could not be written: " + why;
            return false;
        }
    }
    return true;
}
} // namespace RenderLayerOptions
