// ondavell-library artwork FOLDER NAME IMAGE: installs a picture as a preset's artwork and prints
// the artwork's path.
#include "LibraryCommands.h"
#include "online/Illustration.h"
#include <cstdio>

namespace
{
int run (const juce::StringArray& args)
{
    if (args.size() != 3)
        return 2;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (args[0]);
    const auto picture = cwd.getChildFile (args[2]);
    juce::String why;
    if (! Illustration::poser (folder, args[1], picture, &why))
    {
        std::fprintf (stderr, "%s: %s; the preset's artwork is unchanged\n", picture.getFullPathName().toRawUTF8(),
                      why.toRawUTF8());
        return 1;
    }
    std::printf ("%s\n", Illustration::trouver (folder, args[1]).getFullPathName().toRawUTF8());
    return 0;
}

const LibraryCommand command { "artwork", "FOLDER NAME IMAGE", run };
} // namespace
