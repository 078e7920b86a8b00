/*
 * Loads an engine preset and an effect list into the first synth layer of a processor, and can
 * write that layer back out as a preset. apply and save do nothing and succeed when their options
 * are absent, so a caller can run both without checking first. The modulation envelopes and LFOs
 * are handed over beside the layer, through ModulationRecords, on loading and on saving.
 */
#include "tools/render/RenderSynthPreset.h"
#include "effects/FxSlotChain.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include "engines/synth/MoogEngine.h"
#include "tools/render/RenderOptions.h"
#include "engines/synth/MoogPresetIO.h"
#include <iostream>

namespace RenderSynthPreset
{
juce::String usage()
{
    return "  --synth-fx ID[,ID...]   fill synth layer 1's chain in order with these effect types, like --master-fx\n"
           "  --synth-preset FILE    load an engine preset into synth layer 1 and play it alone\n"
           "  --save-synth-preset FILE  after the other options, write synth layer 1, its chain and the global\n"
           "                          modulation as an engine preset named after FILE (no --out: file work only)\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "synth-fx" || name == "synth-preset" || name == "save-synth-preset";
}

bool fileOnly (const RenderOptions& options)
{
    // An input file also means there is audio work to do, so a single one of these three rules out
    // the file-only run.
    if (options.outFile != juce::File() || options.midiFile != juce::File() || options.inputFile != juce::File())
        return false;
    const auto keys = options.engine.getAllKeys();
    // The loop below would accept an empty list, so a run with no engine options has to be turned
    // away here.
    if (keys.isEmpty())
        return false;
    for (const auto& key : keys)
        if (! isOwnOption (key))
            return false;
    return true;
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    auto& layer = SoundEngines (processor).synthLayers[0];
    if (options.engine.containsKey ("synth-preset"))
    {
        const auto file = options.fileOption ("synth-preset");
        const ModulationRecords records (processor);
        const auto& framework = audioProcessor (processor);
        juce::StringArray problems;
        // A processor that has no sample rate yet makes the load use 48000 Hz; the block size is
        // passed as it stands.
        const auto r = MoogPresetIO::loadEnginePreset (file, layer, records.modEnvs.data(), records.modLfos.data(),
                                                       framework.getSampleRate() > 0.0 ? framework.getSampleRate() : 48000.0,
                                                       framework.getBlockSize(), &problems);
        if (r.failed())
        {
            error = "--synth-preset: " + r.getErrorMessage();
            return false;
        }
        // Entries in problems do not fail the load: they are printed and the run goes on with what
        // was read.
        for (const auto& p : problems)
            std::cerr << "--synth-preset: " << p << "\n";
        const MixerValues mixer (processor);
        // Leaves only the first entry of moogActive on and turns all four layerActive entries off,
        // so that the preset is heard alone. A failed load has returned before this point, with
        // the mixer not yet touched here.
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = i == 0;
            mixer.layerActive[i] = false;
        }
    }
    // This comes after the preset load, so with both options the effect list is applied to the
    // chain the preset left, not the other way round.
    if (options.engine.containsKey ("synth-fx"))
    {
        juce::Array<int> types;
        // The whole list is parsed into a local array before a slot is filled, so a bad ID returns
        // with the chain unchanged by this option.
        if (! RenderOptions::parseFxTypes (options.engine["synth-fx"], "--synth-fx", types, error))
            return false;
        RenderOptions::fillSlots (layer.chain, types);
        layer.chain.syncBuiltEffects();
    }
    return true;
}

bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    if (! options.engine.containsKey ("save-synth-preset"))
        return true;
    const auto file = options.fileOption ("save-synth-preset");
    const ModulationRecords records (processor);
    // The stored name is the file name without its extension: Soft Pad.xml is saved as "Soft Pad".
    const auto r = MoogPresetIO::saveEnginePreset (file, file.getFileNameWithoutExtension(), SoundEngines (processor).synthLayers[0],
                                                   records.modEnvs.data(), records.modLfos.data());
    if (r.failed())
    {
        error = "--save-synth-preset: " + r.getErrorMessage();
        return false;
    }
    return true;
}

int runFileOnly (const RenderOptions& options)
{
    // The && stops at the first failure, so nothing is saved after a failed apply and error keeps
    // the reason from the step that failed.
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        return apply (options, processor, error) && save (options, processor, error);
    });
}
} // namespace RenderSynthPreset
