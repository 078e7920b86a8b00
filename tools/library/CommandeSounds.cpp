// ondavell-library sounds FOLDER [--search TEXT] [--sort KEY]: the sounds of a folder's presets
// as the sound explorer lists them, one line each: name|type|pack|fav|origin|tags.
#include "LibraryCommands.h"
#include "library/BibliothequeSons.h"
#include <cstdio>

namespace
{
int run (const juce::StringArray& args)
{
    if (args.isEmpty())
        return 2;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    if (! folder.isDirectory())
    {
        std::fprintf (stderr, "%s is not a folder\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    BibliothequeSons bibliotheque;
    // Options come in pairs, so an option without its value is a usage error.
    for (int i = 1; i < args.size(); i += 2)
    {
        if (i + 1 >= args.size())
            return 2;
        // A negative result from triDeCle marks an unknown sort key, which falls through to the
        // usage error.
        if (args[i] == "--search")
            bibliotheque.requete = args[i + 1];
        else if (args[i] == "--sort" && BibliothequeSons::triDeCle (args[i + 1]) >= 0)
            bibliotheque.tri = BibliothequeSons::triDeCle (args[i + 1]);
        else
            return 2;
    }

    // The folder is captured by value, so the function keeps its own copy and does not depend on
    // this local.
    bibliotheque.fichiers = [folder]
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
        // Packs.xml is left out of the presets, whatever the case of its name.
        files.removeIf ([] (const juce::File& f) { return f.getFileName().equalsIgnoreCase ("Packs.xml"); });
        // findChildFiles promises no order, so sorting makes the list the same from one file
        // system to another.
        files.sort();
        return files;
    };
    bibliotheque.relire();
    bibliotheque.filtrer();
    // lignes holds indexes into sons, in the order to print.
    for (const int i : bibliotheque.lignes)
    {
        const auto& s = bibliotheque.sons[(size_t) i];
        std::printf ("%s|%s|%s|%d|%d|%s\n", s.nom.toRawUTF8(), s.type.toRawUTF8(), s.pack.toRawUTF8(), s.fav ? 1 : 0,
                     s.origine, s.tags.joinIntoString (", ").toRawUTF8());
    }
    return 0;
}

const LibraryCommand command { "sounds", "FOLDER [--search TEXT] [--sort az|za|type|designer|recent]", run };
} // namespace
