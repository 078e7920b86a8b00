#include "online/SonsLivres.h"
#include "library/BibliothequeSons.h"
#include "online/Installation.h"
#include "online/NomSon.h"
#include "online/Registres.h"
#include "library/DemoTakes.h"
#include "library/PluginPresetMeta.h"
#include <juce_cryptography/juce_cryptography.h>

namespace SonsLivres
{
namespace
{
/** Copies `from` to `to` through a temporary name beside it; false when nothing was copied. */
bool copier (const juce::File& from, const juce::File& to)
{
    const auto temporaire = to.getSiblingFile ("." + to.getFileName() + ".copie");
    if (from.copyFileTo (temporaire) && temporaire.moveFileTo (to))
        return true;
    temporaire.deleteFile();
    return false;
}

void installerLesApercus (const juce::File& paquet, const juce::File& preset)
{
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto apercu = paquet.getSiblingFile (paquet.getFileNameWithoutExtension() + "_take" + juce::String (slot + 1) + "_preview.wav");
        if (! apercu.existsAsFile())
            continue;
        const auto dest = PresetPreviewRenderer::previewWavFileFor (preset, slot);
        if (! dest.exists())
            copier (apercu, dest);
    }
}
/** The files of `source` matching `motif`, sorted, with an installable name not yet in the record. */
juce::Array<juce::File> nouveaux (const juce::File& source, const char* motif, const juce::XmlElement& registre)
{
    juce::Array<juce::File> r;
    if (source == juce::File() || ! source.isDirectory())
        return r;
    auto fichiers = source.findChildFiles (juce::File::findFiles, false, motif);
    fichiers.sort();
    for (const auto& f : fichiers)
        if (const auto nom = f.getFileNameWithoutExtension(); NomSon::installable (nom) && registre.getChildByAttribute ("nom", nom) == nullptr)
            r.add (f);
    return r;
}
} // namespace

juce::File dossier (const juce::String& nom) { return BibliothequeSons::dossierLivre (nom); }

int installerLesSonsLivres (const juce::File& source, const juce::File& presets, const juce::File& samples,
                            const juce::File& registreLivres, const std::function<bool()>& arreter)
{
    auto registre = Registres::lire (registreLivres, "SonsLivres");
    int installes = 0;
    bool ajoute = false;
    for (const auto& paquet : nouveaux (source, "*.ovakpack", registre))
    {
        if (arreter && arreter())
            break;
        const auto nom = paquet.getFileNameWithoutExtension();
        auto* son = new juce::XmlElement ("Son");
        son->setAttribute ("nom", nom);
        // The pack's fingerprint, as a catalogue gives it: a catalogue serving the same pack has
        // nothing to update.
        son->setAttribute ("packAt", juce::MD5 (paquet).toHexString().toLowerCase());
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
                copier (fiche, dest);
            installerLesApercus (paquet, preset);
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

int installerLesChainesLivrees (const juce::File& source, const juce::File& cible, const juce::File& registreChaines)
{
    auto registre = Registres::lire (registreChaines, "ChainesLivrees");
    int copiees = 0;
    bool ajoute = false;
    for (const auto& chaine : nouveaux (source, "*.fxchain", registre))
    {
        const auto nom = chaine.getFileNameWithoutExtension();
        const auto dest = cible.getChildFile (chaine.getFileName());
        if (! dest.exists())
        {
            if (! cible.createDirectory() || ! copier (chaine, dest))
                continue;
            ++copiees;
        }
        registre.createNewChildElement ("Chaine")->setAttribute ("nom", nom);
        ajoute = true;
    }
    if (ajoute)
        Registres::ecrire (registre, registreChaines);
    return copiees;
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
