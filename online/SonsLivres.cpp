#include "online/SonsLivres.h"
#include "library/BibliothequeSons.h"
#include "online/Installation.h"
#include "online/NomSon.h"
#include "online/Registres.h"
#include "library/PluginPresetMeta.h"

namespace SonsLivres
{
juce::File dossier (const juce::String& nom) { return BibliothequeSons::dossierLivre (nom); }

int installerLesSonsLivres (const juce::File& source, const juce::File& presets, const juce::File& samples,
                            const juce::File& registreLivres)
{
    if (source == juce::File() || ! source.isDirectory())
        return 0;
    auto registre = Registres::lire (registreLivres, "SonsLivres");
    auto paquets = source.findChildFiles (juce::File::findFiles, false, "*.ovakpack");
    paquets.sort();
    int installes = 0;
    bool ajoute = false;
    for (const auto& paquet : paquets)
    {
        const auto nom = paquet.getFileNameWithoutExtension();
        if (! NomSon::installable (nom) || registre.getChildByAttribute ("nom", nom) != nullptr)
            continue;
        auto* son = new juce::XmlElement ("Son");
        son->setAttribute ("nom", nom);
        const auto existant = presets.getChildFile (nom + ".xml");
        juce::File dossierInstalle;
        if (existant.existsAsFile())
            son->setAttribute ("etat", "local");
        else if (const auto preset = Installation::installer (paquet, nom, presets, samples, false, nullptr, &dossierInstalle);
                 preset != juce::File())
        {
            // The print of what was delivered: a later catalogue update tells the player's changes by it.
            son->setAttribute ("dossier", dossierInstalle.getFileName());
            son->setAttribute ("empreinte", Installation::empreinte (preset, dossierInstalle));
            const auto fiche = paquet.withFileExtension (".pmeta");
            const auto dest = PluginPresetMeta::sidecarFor (preset);
            if (fiche.existsAsFile() && ! dest.exists())
            {
                const auto temporaire = dest.getSiblingFile ("." + dest.getFileName() + ".copie");
                if (fiche.copyFileTo (temporaire) && ! temporaire.moveFileTo (dest))
                    temporaire.deleteFile();
            }
            ++installes;
            son->setAttribute ("etat", "installe");
        }
        else
        {
            delete son;
            continue;
        }
        registre.addChildElement (son);
        ajoute = true;
    }
    if (ajoute)
        Registres::ecrire (registre, registreLivres);
    return installes;
}

void installerLeDnaLivre (const juce::File& source, const juce::File& cible)
{
    if (source == juce::File() || ! source.isDirectory())
        return;
    for (const auto& instrument : source.findChildFiles (juce::File::findDirectories, false))
    {
        const auto dest = cible.getChildFile (instrument.getFileName());
        if (dest.isDirectory() || ! cible.createDirectory())
            continue;
        const auto temporaire = cible.getChildFile ("." + instrument.getFileName() + ".copie");
        temporaire.deleteRecursively();
        if (! instrument.copyDirectoryTo (temporaire) || ! temporaire.moveFileTo (dest))
            temporaire.deleteRecursively();
    }
}
} // namespace SonsLivres
