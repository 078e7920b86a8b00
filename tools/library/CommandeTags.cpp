// ondavell-library tags canonical|family|normalize TEXT... | learn TAG... | vocabulary N
#include "LibraryCommands.h"
#include "library/TagStore.h"
#include <cstdio>

namespace
{
void ligne (const juce::String& s) { std::printf ("%s\n", s.toRawUTF8()); }

int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return 2;
    const auto what = args[0];
    // args is const, so the sub-command's word is removed from a copy.
    juce::StringArray rest (args);
    rest.remove (0);

    if (what == "canonical" || what == "family" || what == "normalize")
    {
        // Read once and used for the whole loop; only "family" needs it.
        const auto learned = TagStore::learnedFamilies();
        for (const auto& t : rest)
            ligne (what == "canonical" ? TagStore::canonical (t)
                 : what == "family"    ? juce::String (TagStore::familyOf (t, learned))
                                       : TagStore::normalize (t));
        return 0;
    }
    // Success prints the tags file's path on standard output; a failed write names the same path
    // on standard error and returns 1.
    if (what == "learn")
    {
        if (! TagStore::learn (rest))
        {
            std::fprintf (stderr, "could not write %s\n", TagStore::tagsFile().getFullPathName().toRawUTF8());
            return 1;
        }
        ligne (TagStore::tagsFile().getFullPathName());
        return 0;
    }
    // Any other number of words after "vocabulary" falls to the usage error below, as an unknown
    // sub-command does.
    if (what == "vocabulary" && rest.size() == 1)
    {
        for (const auto& t : TagStore::vocabulary (rest[0].getIntValue()))
            ligne (t);
        return 0;
    }
    return 2;
}

const LibraryCommand command { "tags", "canonical|family|normalize TEXT... | learn TAG... | vocabulary N", run };
} // namespace
