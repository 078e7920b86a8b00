/*
 * Fills the first sampler layer from the command line in two passes that share that layer. The
 * bank pass refuses contradictory options, loads the bank, merges, and then picks a preset by
 * index or by bank and program. The file pass imports instruments and single samples in a fixed
 * order and writes the layer out last. Both passes stop at the first refusal and leave the reason
 * in the error string, while work already done on the layer stays.
 */
#include "tools/render/RenderSamplerSources.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderMergeSf2.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SF2BankFile.h"

namespace RenderSamplerSources
{
bool isOwnOption (const juce::String& name)
{
    return name == "sf2" || name == "preset" || name == "program" || name == "bank" || name == "sfz" || name == "akp"
        || name == "sample" || name == "root" || name == "save-sf2";
}

bool applyBank (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const auto& engine = options.engine;
    const SoundEngines engines (processor);
    const auto keys = engine.getAllKeys();
    // The three combination checks look at option names alone and run before any load, so a
    // refused combination leaves the layer as it was.
    if ((keys.contains ("preset") || keys.contains ("program") || keys.contains ("bank")) && ! keys.contains ("sf2"))
    {
        error = "--preset, --program and --bank need --sf2";
        return false;
    }
    if (keys.contains ("preset") && keys.contains ("program"))
    {
        error = "--preset and --program choose the same thing: give one";
        return false;
    }
    if (keys.contains ("bank") && ! keys.contains ("program"))
    {
        error = "--bank goes with --program";
        return false;
    }
    if (keys.contains ("sf2"))
    {
        auto& layer = engines.samplerLayers[0];
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["sf2"]);
        juce::String loadError;
        // An empty value would resolve to the working directory, so it is refused before the load.
        // The load error is then still empty, which selects the "needs a file" text.
        if (engine["sf2"].isEmpty() || ! layer.loadSF2 (file, loadError))
        {
            error = "--sf2 " + file.getFullPathName() + ": " + (loadError.isNotEmpty() ? loadError : juce::String ("needs a file"));
            return false;
        }
        // Merging comes before the preset choice, so the index and the bank/program search below
        // work on the preset list as it stands after the merge.
        if (! RenderMergeSf2::apply (layer, engine, error))
            return false;
        if (keys.contains ("preset"))
        {
            const auto text = engine["preset"].trim();
            const int index = text.getIntValue();
            // The digit test also keeps out a minus sign. With 12 presets, "11" is accepted while
            // "12" and "-1" are refused.
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || index >= (int) layer.parser.presets.size())
            {
                error = "--preset must be 0.." + juce::String ((int) layer.parser.presets.size() - 1);
                return false;
            }
            layer.selectPreset (index);
        }
        if (keys.contains ("program"))
        {
            const auto programText = engine["program"].trim(), bankText = engine["bank"].trim();
            const bool programOk = programText.containsOnly ("0123456789") && programText.getIntValue() <= 127;
            const bool bankOk = ! keys.contains ("bank") || (bankText.containsOnly ("0123456789") && bankText.getIntValue() <= 16383);
            if (programText.isEmpty() || ! programOk || ! bankOk)
            {
                error = "--program must be 0..127 and --bank 0..16383";
                return false;
            }
            // Without --bank the search is for bank 0, so --program 5 alone looks for bank 0,
            // program 5.
            const int program = programText.getIntValue(), bank = keys.contains ("bank") ? bankText.getIntValue() : 0;
            int index = -1;
            // The search stops at the first match, so when two presets share a bank and program
            // the one earlier in the list is chosen.
            for (size_t i = 0; i < layer.parser.presets.size() && index < 0; ++i)
                if (layer.parser.presets[i].program == program && layer.parser.presets[i].bank == bank)
                    index = (int) i;
            if (index < 0)
            {
                error = "--sf2 " + file.getFileName() + " has no preset at bank " + juce::String (bank) + ", program "
                        + juce::String (program);
                return false;
            }
            layer.selectPreset (index);
        }
        // As the application loads a bank: the layer takes the zones' envelope when they share
        // one, and otherwise lets each zone play its own.
        layer.adopterEnveloppeDesZones();
    }
    // The merge options are also honoured without --sf2. The branch above has already run them
    // when there is a bank, so they run once per call.
    if (! keys.contains ("sf2") && ! RenderMergeSf2::apply (engines.samplerLayers[0], engine, error))
        return false;
    return true;
}

bool applyFiles (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const auto& engine = options.engine;
    const auto keys = engine.getAllKeys();
    auto& layer = SoundEngines (processor).samplerLayers[0];
    juce::String why;
    // The three sources do not exclude one another. Those given are applied to the same layer in
    // the order SFZ, AKP, sample.
    if (keys.contains ("sfz") && ! layer.importSFZ (options.fileOption ("sfz"), &why))
    {
        error = "--sfz " + options.fileOption ("sfz").getFullPathName() + ": could not import the instrument: " + why;
        return false;
    }
    if (keys.contains ("akp") && ! layer.importAKP (options.fileOption ("akp"), &why))
    {
        error = "--akp " + options.fileOption ("akp").getFullPathName() + ": could not import the program: " + why;
        return false;
    }
    if (keys.contains ("sample"))
    {
        const int index = layer.importSampleFile (options.fileOption ("sample"), &why);
        // A negative index is the import's failure value; any other becomes the sample number the
        // new zone plays.
        if (index < 0)
        {
            error = "--sample " + options.fileOption ("sample").getFullPathName() + ": could not read the audio file: " + why;
            return false;
        }
        SF2Zone zone;
        zone.sampleIndex = index;
        // Without --root the zone keeps the root key SF2Zone starts with.
        if (keys.contains ("root"))
        {
            const auto text = engine["root"].trim();
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.getIntValue() > 127)
            {
                error = "--root must be a MIDI note 0..127";
                return false;
            }
            zone.rootKey = text.getIntValue();
        }
        layer.addZone (zone);
    }
    // Runs last so that the saved bank includes what the imports above added.
    if (keys.contains ("save-sf2") && ! SF2BankFile::saveLayer (layer, options.fileOption ("save-sf2"), error))
    {
        // The save has put its own reason in the error string, and this line puts the option and
        // path in front of it.
        error = "--save-sf2 " + options.fileOption ("save-sf2").getFullPathName() + ": " + error;
        return false;
    }
    return true;
}
} // namespace RenderSamplerSources
