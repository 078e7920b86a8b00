#include "online/SonsLivres.h"
#include "core/files/CheckedCopy.h"
#include "library/BibliothequeSons.h"
#include "online/Illustration.h"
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
/** What an installed pack brings beside its preset: the delivered sidecar when the preset has
    none, and the preview takes delivered beside the pack that the preset lacks, each copy checked.
    Each step skips what is already there, so a start that was cut short finishes it. False with
    `raison` at the first copy that fails; `copies` takes the files it made. */
bool finishCopies (const juce::File& paquet, const juce::File& preset, juce::String& raison, juce::Array<juce::File>& copies)
{
    const auto copier = [&] (const juce::File& source, const juce::File& dest)
    {
        if (! source.existsAsFile() || dest.exists())
            return true;
        if (! CheckedCopy::copyFile (source, dest, &raison))
            return false;
        copies.add (dest);
        return true;
    };
    if (! copier (paquet.withFileExtension (".pmeta"), PluginPresetMeta::sidecarFor (preset)))
        return false;
    for (int slot = 0; slot < 5; ++slot)
        if (! copier (paquet.getSiblingFile (paquet.getFileNameWithoutExtension() + "_take" + juce::String (slot + 1) + "_preview.wav"),
                      PresetPreviewRenderer::previewWavFileFor (preset, slot)))
            return false;
    return true;
}

/** Takes back an install that could not be finished: the preset, its sidecar and artwork, its
    sample folder and the copies made for it. */
void undoInstall (const juce::File& preset, const juce::File& dossier, const juce::File& samples, const juce::Array<juce::File>& copies)
{
    preset.deleteFile();
    PluginPresetMeta::sidecarFor (preset).deleteFile();
    const auto image = Illustration::trouver (preset.getParentDirectory(), preset.getFileNameWithoutExtension());
    if (image != juce::File())
        image.deleteFile();
    if (dossier.isAChildOf (samples))
        dossier.deleteRecursively();
    for (const auto& f : copies)
        f.deleteFile();
}

/** The files of `source` matching `motif`, sorted, with an installable name; those of the record
    are left out unless `evenRecorded`. */
juce::Array<juce::File> livres (const juce::File& source, const char* motif, const juce::XmlElement& registre, bool evenRecorded)
{
    juce::Array<juce::File> r;
    if (source == juce::File() || ! source.isDirectory())
        return r;
    auto fichiers = source.findChildFiles (juce::File::findFiles, false, motif);
    fichiers.sort();
    for (const auto& f : fichiers)
        if (const auto nom = f.getFileNameWithoutExtension();
            NomSon::installable (nom) && (evenRecorded || registre.getChildByAttribute ("nom", nom) == nullptr))
            r.add (f);
    return r;
}

void retirer (juce::XmlElement& registre, const juce::String& nom)
{
    while (auto* e = registre.getChildByAttribute ("nom", nom))
        registre.removeChildElement (e, true);
}

void markInstalled (juce::XmlElement& son, const juce::File& preset, const juce::File& dossier)
{
    // The print of what was delivered: a later catalogue update tells the player's changes by it.
    son.setAttribute ("etat", "installe");
    son.setAttribute ("dossier", dossier.getFileName());
    son.setAttribute ("empreinte", Installation::empreinte (preset, dossier));
    // The pack's picture went in before the sound was recorded.
    son.setAttribute ("illustration", 1);
}

/** A sound recorded installed without the mark that its pack's picture went in with it. */
bool needsArtwork (const juce::XmlElement& son)
{
    return son.getStringAttribute ("etat") == "installe" && ! son.hasAttribute ("illustration");
}
} // namespace

juce::File dossier (const juce::String& nom) { return BibliothequeSons::dossierLivre (nom); }

int installerLesSonsLivres (const juce::File& source, const juce::File& presets, const juce::File& samples,
                            const juce::File& registreLivres, const std::function<bool()>& arreter, Bilan* bilan)
{
    auto registre = Registres::lire (registreLivres, "SonsLivres");
    int installes = 0;
    const auto fail = [bilan] (const juce::String& nom, const juce::String& raison, bool refuse)
    {
        if (bilan == nullptr)
            return;
        bilan->echecs.add (nom + ": " + raison);
        if (refuse)
            bilan->refusedPacks.add (nom);
    };
    for (const auto& paquet : livres (source, "*.ovakpack", registre, true))
    {
        if (arreter && arreter())
            break;
        const auto nom = paquet.getFileNameWithoutExtension();
        const auto existant = presets.getChildFile (nom + ".xml");
        if (auto* note = registre.getChildByAttribute ("nom", nom))
        {
            if (needsArtwork (*note))
            {
                // Recorded whole before its picture could be stored (a full disk at an earlier
                // start): the picture is placed now, or tried again at the next start. A sound
                // the player removed since has nothing to complete.
                juce::String raison;
                if (! existant.existsAsFile() || Installation::completerIllustration (paquet, nom, presets, &raison))
                {
                    note->setAttribute ("illustration", 1);
                    Registres::ecrire (registre, registreLivres);
                }
                else
                    fail (nom, raison, false);
            }
            if (note->getStringAttribute ("etat") != "installation")
                continue;
            // A start that ended during this pack's install: its record tells what is ours.
            const auto notedFolder = samples.getChildFile (note->getStringAttribute ("dossier"));
            if (existant.existsAsFile())
            {
                juce::String raison;
                juce::Array<juce::File> copies;
                if (finishCopies (paquet, existant, raison, copies))
                {
                    markInstalled (*note, existant, notedFolder);
                    if (Registres::ecrire (registre, registreLivres))
                        ++installes;
                }
                else
                    fail (nom, raison, false);
                continue;
            }
            if (note->getStringAttribute ("dossier").isNotEmpty() && notedFolder.isAChildOf (samples))
                notedFolder.deleteRecursively();
            retirer (registre, nom);
            Registres::ecrire (registre, registreLivres);
        }

        if (existant.existsAsFile())
        {
            auto* son = registre.createNewChildElement ("Son");
            son->setAttribute ("nom", nom);
            son->setAttribute ("etat", "local");
            son->setAttribute ("packAt", juce::MD5 (paquet).toHexString().toLowerCase());
            Registres::ecrire (registre, registreLivres);
            continue;
        }

        // Recorded right before the pack moves into place, so that the next start knows it as
        // ours whatever moment this one ends at.
        juce::XmlElement* son = nullptr;
        const auto noteInstalling = [&] (const juce::File& dossierInstalle)
        {
            son = registre.createNewChildElement ("Son");
            son->setAttribute ("nom", nom);
            son->setAttribute ("etat", "installation");
            son->setAttribute ("packAt", juce::MD5 (paquet).toHexString().toLowerCase());
            son->setAttribute ("dossier", dossierInstalle.getFileName());
            return Registres::ecrire (registre, registreLivres);
        };
        juce::String raison;
        juce::File dossierInstalle;
        const auto preset = Installation::installer (paquet, nom, presets, samples, false, &raison, &dossierInstalle, noteInstalling);
        if (preset == juce::File())
        {
            // Nothing of it stays: it is tried again at the next start.
            if (son != nullptr)
            {
                retirer (registre, nom);
                Registres::ecrire (registre, registreLivres);
            }
            // A pack that could not be read is damaged; one whose files could not be stored is not.
            fail (nom, raison, raison.startsWith ("the pack was refused") && ! raison.contains ("could not be") && ! raison.contains ("could be made"));
            continue;
        }
        juce::Array<juce::File> copies;
        if (! finishCopies (paquet, preset, raison, copies))
        {
            // Not whole: nothing of it stays, and the next start tries it again.
            undoInstall (preset, dossierInstalle, samples, copies);
            retirer (registre, nom);
            Registres::ecrire (registre, registreLivres);
            fail (nom, raison, false);
            continue;
        }
        markInstalled (*son, preset, dossierInstalle);
        if (Registres::ecrire (registre, registreLivres))
        {
            ++installes;
            if (bilan != nullptr && bilan->onInstalled)
                bilan->onInstalled (nom);
        }
    }
    return installes;
}

int installerLesChainesLivrees (const juce::File& source, const juce::File& cible, const juce::File& registreChaines,
                                Bilan* bilan)
{
    auto registre = Registres::lire (registreChaines, "ChainesLivrees");
    CheckedCopy::clearLeftovers (cible);
    int copiees = 0;
    for (const auto& chaine : livres (source, "*.fxchain", registre, false))
    {
        const auto nom = chaine.getFileNameWithoutExtension();
        const auto dest = cible.getChildFile (chaine.getFileName());
        if (! dest.exists())
        {
            juce::String raison;
            if (! CheckedCopy::copyFile (chaine, dest, &raison))
            {
                if (bilan != nullptr)
                    bilan->autres.add (nom + ": " + raison);
                continue;
            }
            ++copiees;
        }
        // Recorded chain by chain: a start cut short keeps what it copied.
        registre.createNewChildElement ("Chaine")->setAttribute ("nom", nom);
        Registres::ecrire (registre, registreChaines);
    }
    return copiees;
}

void installerLeDnaLivre (const juce::File& source, const juce::File& cible, Bilan* bilan)
{
    if (source == juce::File() || ! source.isDirectory())
        return;
    CheckedCopy::clearLeftovers (cible);
    for (const auto& instrument : source.findChildFiles (juce::File::findDirectories, false))
    {
        const auto dest = cible.getChildFile (instrument.getFileName());
        juce::String raison;
        if (! dest.isDirectory() && ! CheckedCopy::copyFolder (instrument, dest, &raison) && bilan != nullptr)
            bilan->autres.add (instrument.getFileName() + ": " + raison);
    }
}

bool anyLeftToInstall (const juce::File& sons, const juce::File& registreLivres, const juce::File& chaines,
                      const juce::File& registreChaines, const juce::File& dna, const juce::File& dnaTarget)
{
    const auto registre = Registres::lire (registreLivres, "SonsLivres");
    for (auto* e : registre.getChildIterator())
        if (e->getStringAttribute ("etat") == "installation" || needsArtwork (*e))
            return true;
    if (! livres (sons, "*.ovakpack", registre, false).isEmpty()
        || ! livres (chaines, "*.fxchain", Registres::lire (registreChaines, "ChainesLivrees"), false).isEmpty())
        return true;
    if (dna != juce::File() && dna.isDirectory())
        for (const auto& instrument : dna.findChildFiles (juce::File::findDirectories, false))
            if (! dnaTarget.getChildFile (instrument.getFileName()).isDirectory())
                return true;
    return false;
}

juce::String Bilan::avis() const
{
    juce::StringArray parts;
    if (! echecs.isEmpty())
        parts.add (juce::String (echecs.size()) + (echecs.size() == 1 ? " delivered sound" : " delivered sounds")
                     + " could not be installed (" + echecs[0] + (echecs.size() > 1 ? "; ..." : "") + ")");
    if (! refusedPacks.isEmpty())
        parts.add ("damaged delivered " + juce::String (refusedPacks.size() == 1 ? "pack: " : "packs: ") + refusedPacks.joinIntoString (", "));
    if (! autres.isEmpty())
        parts.add (juce::String (autres.size()) + " delivered effect chains or instruments could not be copied (" + autres[0]
                     + (autres.size() > 1 ? "; ..." : "") + ")");
    return parts.joinIntoString (". ");
}

juce::String Bilan::resume() const
{
    // A copy's reason ends with the system's word in brackets; that word is the cause.
    const auto cause = [] (const juce::String& raison)
    {
        const auto texte = raison.fromFirstOccurrenceOf (": ", false, false);
        if (texte.endsWithChar (')') && texte.containsChar ('('))
            return texte.fromLastOccurrenceOf ("(", false, false).dropLastCharacters (1);
        return texte;
    };
    juce::StringArray parts;
    const int n = echecs.size() + autres.size();
    if (n > 0)
        parts.add (juce::String (n) + (n == 1 ? " delivered sound" : " delivered sounds") + " could not be installed: "
                     + cause (echecs.isEmpty() ? autres[0] : echecs[0]));
    if (! refusedPacks.isEmpty())
        parts.add ("damaged: " + refusedPacks.joinIntoString (", "));
    return parts.joinIntoString ("; ");
}
} // namespace SonsLivres
