#include "library/ListeSons.h"
#include "library/PresetListing.h"

ListeSons::ListeSons (juce::File dossier) : dossierSons (std::move (dossier)) {}

void ListeSons::relire()
{
    liste = PresetListing::sortedPresetFiles (dossierSons);
    dateVue = dossierSons.isDirectory() ? dossierSons.getLastModificationTime().toMilliseconds() : -1;
    entreesVues = dossierSons.isDirectory() ? dossierSons.getNumberOfChildFiles (juce::File::findFilesAndDirectories) : -1;
    ++nombreLectures;
}

const juce::Array<juce::File>& ListeSons::fichiers()
{
    const auto date = dossierSons.isDirectory() ? dossierSons.getLastModificationTime().toMilliseconds() : -1;
    if (date != dateVue)
        relire();
    return liste;
}

void ListeSons::verifier()
{
    fichiers();
    const int n = dossierSons.isDirectory() ? dossierSons.getNumberOfChildFiles (juce::File::findFilesAndDirectories) : -1;
    if (n != entreesVues)
        relire();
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
