/*
 * Keeps a folder's sorted preset list and reads it again when a look-up finds that the folder's
 * modification time differs from dateVue. Look-ups go through fichiers, and relire stores the list
 * together with the time and entry count it is later checked against.
 */
#include "library/ListeSons.h"
#include "library/PresetListing.h"
#include <sys/stat.h>

namespace
{
/** The folder's modification time in nanoseconds (-1 when it is not a folder): finer than the
    framework's milliseconds-of-whole-seconds, so a file added within the same second shows. */
juce::int64 dateDe (const juce::File& dossier)
{
    struct stat info;
    if (::stat (dossier.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return -1;
    return (juce::int64) info.st_mtim.tv_sec * 1000000000 + (juce::int64) info.st_mtim.tv_nsec;
}
} // namespace

ListeSons::ListeSons (juce::File dossier) : dossierSons (std::move (dossier)) {}

void ListeSons::relire()
{
    liste = PresetListing::sortedPresetFiles (dossierSons);
    dateVue = dateDe (dossierSons);
    entreesVues = compterEntrees (dossierSons);
    ++nombreLectures;
}

const juce::Array<juce::File>& ListeSons::fichiers()
{
    // The -2 of a forgotten list differs from the -1 of a missing folder, so a missing folder is
    // listed once and then left alone until it appears.
    if (dateDe (dossierSons) != dateVue)
        relire();
    return liste;
}

int ListeSons::compterEntrees (const juce::File& dossier)
{
    return dossier.isDirectory() ? dossier.getNumberOfChildFiles (juce::File::findFilesAndDirectories) : -1;
}

void ListeSons::verifier()
{
    fichiers();
    // A differing count only forgets the list; the next look-up reads it.
    noterEntrees (compterEntrees (dossierSons));
}

void ListeSons::noterEntrees (int n)
{
    if (n != entreesVues)
        oublier();
}

int ListeSons::indexDe (const juce::String& chemin)
{
    if (chemin.isEmpty())
        return -1;
    const auto& l = fichiers();
    for (int i = 0; i < l.size(); ++i)
        if (l.getReference (i).getFullPathName().equalsIgnoreCase (chemin))
            return i;
    return -1;
}
