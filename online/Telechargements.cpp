/*
 * Gives each download attempt its own subfolder in a private downloads folder and removes it
 * afterwards. The other functions go through `dossier`, which creates and checks that folder on
 * every call.
 */
#include "online/Telechargements.h"
#include "online/NomSon.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace Telechargements
{
juce::File dossier()
{
    const auto d = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                       .getChildFile (".cache").getChildFile ("Tactivane").getChildFile ("Downloads");
    if (! d.getParentDirectory().createDirectory())
        return {};
    const auto chemin = d.getFullPathName();
    if (::mkdir (chemin.toRawUTF8(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat s {};
    // `lstat` does not follow links, so a symbolic link fails the directory test even when it
    // points to a folder.
    if (::lstat (chemin.toRawUTF8(), &s) != 0 || ! S_ISDIR (s.st_mode) || s.st_uid != ::getuid())
        return {};
    if ((s.st_mode & 0777) != 0700 && ::chmod (chemin.toRawUTF8(), 0700) != 0)
        return {};
    return d;
}

juce::File paquetTemporaire (const juce::String& nom)
{
    if (! NomSon::installable (nom))
        return {};
    const auto d = dossier();
    if (d == juce::File())
        return {};
    // `mkdtemp` writes the final name over the X's, hence the modifiable string.
    auto modele = d.getChildFile ("paquet-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (modele.data()) == nullptr)
        return {};
    return juce::File (juce::String (modele)).getChildFile (nom + ".ovakpack");
}

void effacer (const juce::File& paquet)
{
    const auto attempt = paquet.getParentDirectory();
    // Deletes only when the file's grandparent is the downloads folder, as in
    // Downloads/paquet-ab12cd/Nom.ovakpack.
    if (paquet != juce::File() && attempt.getParentDirectory() == dossier())
        attempt.deleteRecursively();
}

void viderLesRestes()
{
    const auto d = dossier();
    if (d == juce::File())
        return;
    // Takes attempts still in use as well, so no download may be under way.
    for (const auto& f : d.findChildFiles (juce::File::findFilesAndDirectories, false))
        f.deleteRecursively();
}
} // namespace Telechargements
