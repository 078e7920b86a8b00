/*
 * Applies a whole-instrument document to the processor and writes one back. The document comes
 * from a preset file or from an imported pack, and both sources then take the same path through
 * the macros and the state. Saving belongs after the other options, so that it sees their effect,
 * and the file-only run chains the two steps without rendering audio.
 */
#include "tools/render/RenderStatePreset.h"
#include "core/modulation/MacroManager.h"
#include "instrument/document/DocumentSide.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderPack.h"
#include "instrument/document/PresetFile.h"
#include <iostream>

namespace RenderStatePreset
{
juce::String usage()
{
    return "  --preset-file FILE     apply a whole-instrument preset file at once, before the other options\n"
           "  --save-preset FILE     after the other options, write the whole state as a preset file named\n"
           "                          after FILE (no --out and no --midi: file work only)\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "preset-file" || name == "save-preset" || name == "import-pack";
}

bool fileOnly (const RenderOptions& options)
{
    // A default File means the option was not given, so one output or input file is enough to make
    // this an ordinary render.
    return options.engine.containsKey ("save-preset") && options.outFile == juce::File()
        && options.midiFile == juce::File() && options.inputFile == juce::File();
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const bool fromPack = options.engine.containsKey ("import-pack");
    if (! options.engine.containsKey ("preset-file") && ! fromPack)
        return true;
    if (options.engine.containsKey ("preset-file") && fromPack)
    {
        error = "--preset-file and --import-pack cannot go together: each gives the whole instrument";
        return false;
    }
    const juce::String option = fromPack ? "--import-pack: " : "--preset-file: ";
    juce::String reason;
    // The two sources report failure differently: the pack import fills the error itself, while
    // the preset reader returns a bare reason that gets its option name below.
    const auto root = fromPack ? RenderPack::importPack (options, error)
                               : PresetFile::lire (options.fileOption ("preset-file"), reason);
    if (root == nullptr)
    {
        if (! fromPack)
            error = option + reason;
        return false;
    }
    // The macro assignments live in a shared manager outside the processor, so they are loaded
    // separately from the same document.
    MacroManager::get().loadFromXml (*root);
    const DocumentSide document (processor);
    document.applyStateXml (*root);
    // Report lines are printed but do not fail the run.
    for (const auto& line : document.loadReport)
        std::cerr << option << line << "\n";
    return true;
}

bool save (const RenderOptions& options, const OndavellProcessor& processor, juce::String& error)
{
    if (! options.engine.containsKey ("save-preset"))
        return true;
    const auto file = options.fileOption ("save-preset");
    // After an import the pack side writes the file and is not handed the processor, so this path
    // does not store the processor's current state.
    if (options.engine.containsKey ("import-pack"))
        return RenderPack::saveImport (file, error);
    // The file name without its extension becomes the preset's name: "Warm Pad.xml" gives "Warm
    // Pad".
    const auto r = PresetFile::ecrire (processor, file, file.getFileNameWithoutExtension());
    if (r.failed())
    {
        error = "--save-preset: " + r.getErrorMessage();
        return false;
    }
    return true;
}

int runFileOnly (const RenderOptions& options)
{
    return options.runFileWork ([&options] (OndavellProcessor& processor, juce::String& error) {
        // If an option fails, the && skips the save and no preset is written.
        return options.applyToProcessor (processor, error) && save (options, processor, error);
    });
}
} // namespace RenderStatePreset
