// ondavell-library packs FOLDER [--set PRESET PACK] [--add PACK]: a folder's Packs.xml, changed
// and printed (the flag, every pack in natural order, then every assignment).
#include "LibraryCommands.h"
#include "library/PackStore.h"
#include <cstdio>

namespace
{
// The options are applied in the order given, so those before a malformed one have already taken
// effect when 2 is returned.
int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return 2;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    for (int i = 1; i < args.size(); ++i)
    {
        bool ok = true;
        if (args[i] == "--set" && i + 2 < args.size())
        {
            ok = PackStore::setPack (folder, args[i + 1], args[i + 2]);
            // Skips the two values; the loop's own increment then reaches the next option. In
            // "FOLDER --set A B" the size is 4 and `i` is 1, so `i + 2` is the last valid index.
            i += 2;
        }
        else if (args[i] == "--add" && i + 1 < args.size())
        {
            ok = PackStore::addPack (folder, args[i + 1].trim());
            i += 1;
        }
        else
        {
            return 2;
        }
        if (! ok)
        {
            std::fprintf (stderr, "could not write %s\n", PackStore::packsFile (folder).getFullPathName().toRawUTF8());
            return 1;
        }
    }

    // Everything printed is asked of the store again after the changes, not taken from the
    // arguments.
    std::printf ("hideUnpacked=%d\n", PackStore::getHideUnpacked (folder) ? 1 : 0);
    for (const auto& p : PackStore::allPacks (folder))
        std::printf ("pack=%s\n", p.toRawUTF8());
    // Keys and values share an index. A preset with an empty pack name counts as unassigned and is
    // not listed.
    const auto table = PackStore::load (folder);
    for (int i = 0; i < table.size(); ++i)
        if (table.getAllValues()[i].isNotEmpty())
            std::printf ("preset=%s|%s\n", table.getAllKeys()[i].toRawUTF8(), table.getAllValues()[i].toRawUTF8());
    return 0;
}

const LibraryCommand command { "packs", "FOLDER [--set PRESET PACK] [--add PACK]", run };
} // namespace
