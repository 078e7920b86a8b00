#include "engines/synth/MigrationTables.h"
#include "core/settings/Produits.h"

namespace
{
/** Brings one old user table to dest; true when nothing of it is lost by trashing the old folder. */
bool deplacer (const juce::File& source, const juce::File& dest)
{
    if (! dest.exists())
        return dest.getParentDirectory().createDirectory() && source.moveFileTo (dest);

    // Same name, same bytes: the new place already holds this table.
    if (dest.existsAsFile() && Produits::memeContenu (source, dest))
        return true;

    // Same name, other content: keep both, the old one under the next free numbered name.
    const auto dossier = dest.getParentDirectory();
    if (! dossier.createDirectory())
        return false;
    for (int n = 2; n < 10000; ++n)
    {
        const auto libre = dossier.getChildFile (dest.getFileNameWithoutExtension() + " (" + juce::String (n) + ")"
                                                 + dest.getFileExtension());
        if (! libre.exists())
            return source.moveFileTo (libre);
    }
    return false;
}
} // namespace

bool MigrationTables::migrate (const juce::File& ancien, const juce::File& racine)
{
    if (! ancien.isDirectory())
        return ! ancien.exists();
    // Trashing a folder that holds the new root (or lies inside it) would lose the new tables.
    if (ancien == racine || racine.isAChildOf (ancien) || ancien.isAChildOf (racine))
        return false;

    const auto newUser = racine.getChildFile ("User");
    if (! newUser.createDirectory())
        return false;

    const auto oldUser = ancien.getChildFile ("User");
    bool allKept = true;
    if (oldUser.isDirectory())
    {
        for (const auto& f : oldUser.findChildFiles (juce::File::findFiles, true, "*",
                                                        juce::File::FollowSymlinks::no))
        {
            const auto dest = newUser.getChildFile (f.getRelativePathFrom (oldUser));
            if (! dest.isAChildOf (newUser) || ! deplacer (f, dest))
                allKept = false;
        }
    }

    return allKept && ancien.moveToTrash();
}
