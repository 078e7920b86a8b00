#include "online/Synchronisation.h"
#include "online/Installation.h"
#include "online/NomSon.h"
#include "online/Registres.h"
#include "online/Telechargements.h"

Synchronisation::Synchronisation (const juce::File& p, const juce::File& s, const juce::File& registre, Rappels rappels)
    : presets (p), samples (s), fichierRegistre (registre), r (std::move (rappels))
{
}

void Synchronisation::executer (const juce::Array<CloudPreset>& liste)
{
    auto registre = Registres::lire (fichierRegistre, "SonsDuSite");
    const auto registreLivres = Registres::lire (fichierRegistre.getSiblingFile ("sons-livres.xml"), "SonsLivres");
    const auto livres = Registres::noms (registreLivres, "installe");
    // While the older presets folder exists the user's sounds may live there: nothing is updated.
    const bool ancienDossier = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                   .getChildFile ("Ondavell").getChildFile ("Presets").isDirectory();

    juce::Array<CloudPreset> nouveaux, aMettreAJour;
    for (const auto& son : liste)
    {
        const auto nom = NomSon::pour (son.name);
        if (! NomSon::installable (nom))
            continue;
        const bool present = NomSon::presetExistant (presets, nom) != juce::File();
        if (present && ! ancienDossier && son.packAt.isNotEmpty())
        {
            juce::String paquet;
            const bool nous = Registres::installeParNous (registre, son.id, paquet);
            const bool livre = ! nous && livres.contains (nom);
            if (livre)
                if (const auto* e = registreLivres.getChildByAttribute ("nom", nom))
                    paquet = e->getStringAttribute ("packAt");   // the delivered pack itself: no update
            if ((nous || livre) && paquet != son.packAt)
                aMettreAJour.add (son);
        }
        bool connu = false;
        if (son.id.isNotEmpty())
            for (auto* e : registre.getChildIterator())
                connu = connu || (e->getTagName().equalsIgnoreCase ("Son") && e->getStringAttribute ("id") == son.id);
        if (connu)
            continue;
        if (present)
            Registres::noter (registre, son, nom, "local");
        else if (son.downloadUrl.isNotEmpty())
            nouveaux.add (son);
    }
    Registres::ecrire (registre, fichierRegistre);

    for (int i = 0; i < nouveaux.size() && ! r.doitArreter(); ++i)
    {
        r.progression ("Downloading sounds " + juce::String (i + 1) + " of " + juce::String (nouveaux.size()) + "...");
        installerNouveau (nouveaux.getReference (i), NomSon::pour (nouveaux.getReference (i).name), registre);
    }
    for (const auto& son : aMettreAJour)
    {
        if (r.doitArreter())
            break;
        const auto nom = NomSon::pour (son.name);
        r.progression ("Updating " + nom + "...");
        mettreAJour (son, nom, registre);
    }
    r.progression ({});
}

void Synchronisation::installerNouveau (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre)
{
    const auto paquet = Telechargements::paquetTemporaire (nom);
    juce::String raison;
    if (paquet != juce::File() && r.recevoir (son, paquet))
    {
        const auto preset = Installation::installer (paquet, nom, presets, samples, false, &raison);
        if (preset != juce::File())
        {
            Installation::ecrireFiche (preset, son);
            Registres::noter (registre, son, nom, "installe");
            Registres::ecrire (registre, fichierRegistre);
        }
        else
            r.echec (nom, raison);
    }
    Telechargements::effacer (paquet);
    r.annoncer();
}

void Synchronisation::mettreAJour (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre)
{
    const auto paquet = Telechargements::paquetTemporaire (nom);
    if (paquet != juce::File() && r.recevoir (son, paquet))
    {
        const auto preset = NomSon::presetExistant (presets, nom);
        const auto copiePreset = Installation::sauvegarde (preset);
        // The folder the installed zones use, which may be a numbered sibling of <samples>/<nom>.
        const auto dossier = Installation::dossierDesZones (preset, samples);
        const bool aDossier = dossier.isDirectory() && dossier != samples;
        const auto copieDossier = Installation::sauvegarde (dossier);

        const bool presetMis = preset.moveFileTo (copiePreset);
        const bool dossierMis = presetMis && (! aDossier || dossier.moveFileTo (copieDossier));
        if (presetMis && dossierMis)
        {
            juce::String raison;
            const auto nouveau = Installation::installer (paquet, nom, presets, samples, true, &raison);
            if (nouveau != juce::File())
            {
                // The new version is in place: the old one goes to the trash, or is deleted
                // where there is no trash.
                Installation::jeter (copiePreset);
                if (aDossier)
                    Installation::jeter (copieDossier);
                Installation::ecrireFiche (nouveau, son);
                Registres::oublier (registre, son.id);
                Registres::noter (registre, son, nom, "installe");
                Registres::ecrire (registre, fichierRegistre);
            }
            else
            {
                if (aDossier)
                    copieDossier.moveFileTo (dossier);
                copiePreset.moveFileTo (preset);
                r.echec (nom, raison);
            }
        }
        else if (copiePreset.existsAsFile())
            copiePreset.moveFileTo (preset);
    }
    Telechargements::effacer (paquet);
    r.annoncer();
}
