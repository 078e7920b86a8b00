/*
 * Loads a physical preset file into the engine of its model, and writes the engine of physical
 * layer 1 back to a file. In a normal run charger is called while the model is being chosen and
 * save after all other changes, both reporting a refusal through a bool and an error text. A run
 * that asks for file work alone is recognised by fileOnly and goes through runFileOnly, which
 * applies the same options to a processor without rendering.
 */
#include "tools/render/RenderPhysiquePreset.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/physical/MoteursPhysiques.h"
#include "tools/render/RenderOptions.h"
#include "engines/physical/EtatPhysique.h"
#include <iostream>

namespace RenderPhysiquePreset
{
juce::String usage()
{
    return "  --physical-preset FILE  load a physical preset into the engine of its model and play that engine alone\n"
           "                          on physical layer 1 (with --physical, both must name the same model)\n"
           "  --save-physical-preset FILE  after loading and --physical-set, write physical layer 1's engine as a\n"
           "                          physical preset named after FILE (no --out: file work only)\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "physical-preset" || name == "save-physical-preset";
}

bool isAsked (const RenderOptions& options)
{
    return options.engine.containsKey ("physical-preset");
}

bool charger (const RenderOptions& options, OndavellProcessor& processor, int& modele, juce::String& error)
{
    const SoundEngines engines (processor);
    // Without the option this succeeds and leaves modele alone, so the caller can call it
    // unconditionally.
    if (! isAsked (options))
        return true;
    const auto file = options.fileOption ("physical-preset");
    juce::Result r = juce::Result::ok();
    // The file is parsed here first because its model decides which engine must load it;
    // chargerPreset is then given the file itself.
    const auto racine = EtatPhysique::lireFichier (file, r);
    if (racine == nullptr)
    {
        error = "--physical-preset: " + r.getErrorMessage();
        return false;
    }
    const int fromFile = PhysiqueEngine::modeleDuPreset (*racine);
    // A modele of -1 skips the comparison and accepts whichever model the file holds.
    if (modele >= 0 && modele != fromFile)
    {
        error = "--physical-preset: " + file.getFileName() + " is a " + PhysiqueEngine::nomModele (fromFile)
              + " preset, but --physical asks for " + PhysiqueEngine::nomModele (modele);
        return false;
    }
    // modele is a reference: the caller goes on to put this model on layer 1 and switch its engine
    // on, so it must be set before a successful return.
    modele = fromFile;
    if (! engines.physiqueEngines[(size_t) modele].chargerPreset (file, nullptr, &r))
    {
        error = "--physical-preset: " + r.getErrorMessage();
        return false;
    }
    return true;
}

bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    const PhysicalSide physical (processor);
    if (! options.engine.containsKey ("save-physical-preset"))
        return true;
    const int m = physical.layerPhysModel[0].load();
    // Rejects an empty layer (-1) and keeps the index within 0 to 6 before it reaches the engines.
    if (m < 0 || m > 6)
    {
        error = "--save-physical-preset needs a model on physical layer 1";
        return false;
    }
    const auto file = options.fileOption ("save-physical-preset");
    // The preset's name is the file name without its extension: saving to Soft Reed.xml names it
    // Soft Reed.
    const auto r = engines.physiqueEngines[(size_t) m].enregistrerPreset (file, file.getFileNameWithoutExtension());
    if (r.failed())
    {
        error = "--save-physical-preset: " + r.getErrorMessage();
        return false;
    }
    return true;
}

bool fileOnly (const RenderOptions& options)
{
    if (options.outFile != juce::File() || options.midiFile != juce::File() || options.inputFile != juce::File()
        || ! options.engine.containsKey ("save-physical-preset"))
        return false;
    // One key outside this list makes the run a normal one. For example, --physical-preset with
    // --save-physical-preset is file work, but adding --capture is not.
    for (const auto& key : options.engine.getAllKeys())
        if (! isOwnOption (key) && key != "physical" && key != "physical-set" && key != "physical-layers")
            return false;
    return true;
}

int runFileOnly (const RenderOptions& options)
{
    // The lambda holds options by reference, so it must be run before this call returns.
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        return options.applyToProcessor (processor, error);
    });
}
} // namespace RenderPhysiquePreset
