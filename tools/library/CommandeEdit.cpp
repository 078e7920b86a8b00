// ondavell-library edit PRESET --name NEW [--pack P] [--tags T]: applies an edit of a preset
// (rename, pack, tags) and prints the preset's file; a refused edit prints the warning, exit 1.
#include "LibraryCommands.h"
#include "library/EditionPreset.h"
#include "library/PackStore.h"
#include "core/files/LegalFileName.h"
#include <cstdio>

namespace
{
int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return 2;
    const auto preset = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    auto name = preset.getFileNameWithoutExtension();
    auto pack = PackStore::packOf (preset.getParentDirectory(), name);
    PluginPresetMeta meta;
    meta.load (preset);

    for (int i = 1; i < args.size(); i += 2)
    {
        if (i + 1 >= args.size())
            return 2;
        // A typed name is made a legal file name first, as the edit dialog does.
        if (args[i] == "--name")
        {
            juce::String changes;
            name = legalFileName (args[i + 1], &changes);
            if (name.isEmpty())
            {
                std::fprintf (stderr, "\"%s\" leaves no file name\n", args[i + 1].toRawUTF8());
                return 1;
            }
            if (changes.isNotEmpty())
                std::printf ("%s\n", legalFileNameNote (name, changes).toRawUTF8());
        }
        else if (args[i] == "--pack") pack = args[i + 1].trim();
        else if (args[i] == "--tags") meta.tags = args[i + 1];
        else return 2;
    }

    juce::StringArray warnings;
    const auto result = EditionPreset::appliquer (preset, name, meta, pack,
        [&] (const juce::String& title, const juce::String& text) { warnings.add (title + ": " + text); });
    for (const auto& w : warnings)
        std::printf ("%s\n", w.toRawUTF8());
    if (result == juce::File())
        return 1;
    std::printf ("%s\n", result.getFullPathName().toRawUTF8());
    return warnings.isEmpty() ? 0 : 1;
}

const LibraryCommand command { "edit", "PRESET --name NEW [--pack P] [--tags T]", run };
} // namespace
