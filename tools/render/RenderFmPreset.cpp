/*
 * Loads and saves FM presets and seeds the synth layers. applySeed, applyPreset and save each
 * return true at once when their option is absent, so a caller can run them in turn without
 * testing first. Loading and saving both hand the preset code a callback that reads or writes the
 * global modulation block, which lives outside the FM engine. fileOnly decides whether a run can
 * skip rendering, and runFileOnly then applies the options and saves.
 */
#include "tools/render/RenderFmPreset.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/synth/MoogEngine.h"
#include "tools/render/RenderOptions.h"
#include "engines/common/ChainModulationXml.h"
#include "engines/fm/FmPreset.h"

namespace RenderFmPreset
{
juce::String usage()
{
    return "  --save-fm-preset FILE  after the other options, write the FM engine as an FM preset named after\n"
           "                          FILE, in FILE's folder, with the global modulation block, as the FM tab\n"
           "                          saves it (no --out: file work only)\n"
           "  --fm-preset FILE       play the FM engine alone from the FM preset FILE, loaded as the FM tab loads it\n"
           "  --seed N               seed the synth layers' random generators (noise, drift): the render repeats\n";
}

// fileOnly uses this list too: a name added here is also accepted in a run that renders nothing.
bool isOwnOption (const juce::String& name)
{
    return name == "save-fm-preset" || name == "seed" || name == "fm-preset";
}

bool applySeed (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    if (! options.engine.containsKey ("seed"))
        return true;
    const auto text = options.engine["seed"].trim();
    // One leading minus is skipped before the digit test, so -42 is a valid seed while 4-2 and 1.5
    // are not.
    if (text.isEmpty() || ! text.substring (text.startsWithChar ('-') ? 1 : 0).containsOnly ("0123456789"))
    {
        error = "--seed must be a whole number";
        return false;
    }
    // The synth layers get the same 64-bit seed.
    for (auto& layer : engines.synthLayers)
        layer.seedRandom (text.getLargeIntValue());
    return true;
}

bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    const ModulationRecords modulation (processor);
    if (! options.engine.containsKey ("save-fm-preset"))
        return true;
    const auto file = options.fileOption ("save-fm-preset");
    // The path is split into folder and stem: presets/Lead.xml is saved in presets under the name
    // Lead, and the extension typed is not passed on. The callback adds the modulation records to
    // the preset's root element; it holds them by reference, which is enough as it is used during
    // this call.
    const auto r = FmPreset::enregistrer (engines.fmEngine, file.getParentDirectory(), file.getFileNameWithoutExtension(),
                                          [&modulation] (juce::XmlElement& root)
                                          {
                                              ChainModulationXml::writeModulation (&root, modulation.modEnvs.data(),
                                                                                   modulation.modLfos.data());
                                          });
    if (r.failed())
    {
        error = "--save-fm-preset: " + r.getErrorMessage();
        return false;
    }
    return true;
}

bool applyPreset (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    const MixerValues mixer (processor);
    const ModulationRecords modulation (processor);
    if (! options.engine.containsKey ("fm-preset"))
        return true;
    // Refused rather than ranked, since both sources would set the bank and voice and the result
    // would hang on the order of loading.
    if (options.engine.containsKey ("syx") || options.engine.containsKey ("voice"))
    {
        error = "--fm-preset goes without --syx and --voice (the preset holds its bank and voice)";
        return false;
    }
    // The synth and sampler layers go off before the file is read, so they stay off when the load
    // fails; the false result has to end the run.
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    const auto file = options.fileOption ("fm-preset");
    const auto r = FmPreset::charger (engines.fmEngine, file, [&modulation] (const juce::XmlElement& root)
    {
        // Replaces the processor's modulation envelopes and LFOs from the preset, so options that
        // edit them must come after this call to last.
        ChainModulationXml::readModulation (root, modulation.modEnvs.data(), modulation.modLfos.data());
    });
    if (r.failed())
    {
        error = "--fm-preset: " + file.getFullPathName() + ": " + r.getErrorMessage();
        return false;
    }
    return true;
}

bool fileOnly (const RenderOptions& options)
{
    // An output, MIDI or input file means there is something to render, so one of them is enough
    // to rule out the short run.
    if (options.outFile != juce::File() || options.midiFile != juce::File() || options.inputFile != juce::File()
        || ! options.engine.containsKey ("save-fm-preset"))
        return false;
    // One foreign option makes the answer false: --save-fm-preset with --fm and --voice is file
    // work, but adding --dna sends the run down the normal path.
    for (const auto& key : options.engine.getAllKeys())
        if (! isOwnOption (key) && key != "fm" && key != "syx" && key != "syx-bank" && key != "voice")
            return false;
    return true;
}

int runFileOnly (const RenderOptions& options)
{
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        // The && keeps the order and the guard: nothing is saved if an option was refused, and
        // error then holds that option's reason.
        return options.applyToProcessor (processor, error) && save (options, processor, error);
    });
}
} // namespace RenderFmPreset
