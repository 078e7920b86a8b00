#include "online/Installation.h"
#include "core/files/CheckedCopy.h"
#include "online/NomSon.h"
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "library/FichiersBibliotheque.h"
#include "library/FichiersIllustration.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include "online/Illustration.h"
#include <juce_cryptography/juce_cryptography.h>
#include <climits>
#include <cstdlib>

namespace Installation
{
namespace
{
const juce::XmlElement* enfant (const juce::XmlElement& e, const char* tag)
{
    for (auto* c : e.getChildIterator())
        if (c->getTagName().equalsIgnoreCase (tag))
            return c;
    return nullptr;
}

// Every `Zone` of every layer's `ImportedZones`.
juce::Array<juce::XmlElement*> zones (juce::XmlElement& preset)
{
    juce::Array<juce::XmlElement*> z;
    if (const auto* layers = enfant (preset, "Layers"))
        for (auto* layer : layers->getChildIterator())
            if (const auto* importees = enfant (*layer, "ImportedZones"))
                for (auto* zone : importees->getChildIterator())
                    if (zone->getTagName().equalsIgnoreCase ("Zone"))
                        z.add (zone);
    return z;
}

juce::String cheminReel (const juce::String& chemin)
{
    char tampon[PATH_MAX];
    return ::realpath (chemin.toRawUTF8(), tampon) != nullptr ? juce::String (juce::CharPointer_UTF8 (tampon)) : juce::String();
}

// The file a path of the imported document names, when it is a plain file inside the pack's own
// folder once every link is resolved; else an empty File.
juce::File dansLePaquet (const juce::String& chemin, const juce::String& dossierReel)
{
    if (chemin.isEmpty() || ! juce::File::isAbsolutePath (chemin))
        return {};
    const juce::File f (chemin);
    if (f.isSymbolicLink() || ! f.existsAsFile())
        return {};
    const auto reel = cheminReel (chemin);
    return reel.isNotEmpty() && reel.startsWith (dossierReel + "/") ? juce::File (reel) : juce::File();
}

// Copies the file into the sound's folder (an identical copy already there is used); the
// destination, or an empty File with `raison` set when it could not be copied.
juce::File copier (const juce::File& source, const juce::File& dossier, juce::String& raison)
{
    if (! dossier.createDirectory())
        return raison = "the folder " + dossier.getFullPathName() + " could not be made", juce::File();
    const auto garde = Produits::garderSample (source, dossier, &raison);
    return garde.isAChildOf (dossier) ? garde : juce::File();
}

// The hidden folder a sound's samples are copied into before it moves to its own name, and the
// mark that says the pack's folder of that name is an install's, not a player's import.
juce::File chantier (const juce::File& samples, const juce::String& nom) { return samples.getChildFile ("." + nom + ".installation"); }
juce::File marque (const juce::File& dossierPaquet) { return dossierPaquet.getSiblingFile ("." + dossierPaquet.getFileName() + ".installation"); }

void placerIllustration (const juce::File& dossierPaquet, const juce::String& nom, const juce::File& presets, bool remplacer,
                         const juce::String& dossierReel)
{
    if (! remplacer && Illustration::trouver (presets, nom) != juce::File())
        return;
    for (const char* entree : { "artwork.jpg", "artwork.png" })
    {
        const auto image = dansLePaquet (dossierPaquet.getChildFile (entree).getFullPathName(), dossierReel);
        if (image != juce::File())
        {
            Illustration::poser (presets, nom, image);
            return;
        }
    }
}

void placerFiche (const juce::File& dossierPaquet, const juce::File& cible, bool remplacer, const juce::String& dossierReel)
{
    const auto source = dansLePaquet (dossierPaquet.getChildFile ("fiche.pmeta").getFullPathName(), dossierReel);
    auto fiche = source != juce::File() ? FichiersBibliotheque::lire (source) : nullptr;
    if (fiche == nullptr)
        return;
    const auto dest = PluginPresetMeta::sidecarFor (cible);
    const std::lock_guard<std::recursive_mutex> l (FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::sidecar));
    if (dest.exists())
    {
        if (! remplacer)
            return;
        if (auto ancienne = FichiersBibliotheque::lire (dest))
            for (const char* cle : { "fav", "stars" })
                if (ancienne->hasAttribute (cle))
                    fiche->setAttribute (cle, ancienne->getStringAttribute (cle));
    }
    FichiersBibliotheque::ecrire (*fiche, dest);
}

void dire (juce::String* raison, const char* texte)
{
    if (raison != nullptr)
        *raison = texte;
}
} // namespace

juce::File installer (const juce::File& paquet, const juce::String& nom, const juce::File& presets,
                      const juce::File& samples, bool remplacer, juce::String* raison, juce::File* dossierInstalle,
                      const std::function<bool (const juce::File&)>& avantDePoser)
{
    if (! NomSon::installable (nom))
        return dire (raison, "the name cannot be installed"), juce::File();
    const auto cible = presets.getChildFile (nom + ".xml");
    if (cible.exists())
        return dire (raison, "a preset of that name is already present"), juce::File();

    // The importer keeps the pack's files in a folder named after the pack; one this import made
    // is removed again, one that was there before belongs to an earlier import and stays.
    // A mark beside it says so until it is gone, for the next start to clear what a killed
    // install left.
    const auto attendu = Produits::dossierSamplesDuPaquet (paquet, Produits::donnees().getChildFile ("Paquets"));
    const bool existait = attendu.exists();
    if (! existait)
        attendu.getParentDirectory().createDirectory() && marque (attendu).create();
    juce::File dossierPaquet;
    juce::String refus;
    auto preset = OvakpackFormat::importPresetFile (paquet, dossierPaquet, &refus);
    const auto rangerPaquet = [&]
    {
        if (! existait)
        {
            attendu.deleteRecursively();
            marque (attendu).deleteFile();
        }
    };
    if (preset == nullptr)
    {
        rangerPaquet();
        if (raison != nullptr)
            *raison = "the pack was refused: " + refus;
        return {};
    }
    const auto dossierReel = cheminReel (dossierPaquet.getFullPathName());

    // The samples go to a hidden folder first and move to the sound's own folder in one step,
    // once every one of them is copied whole: a killed install leaves no half folder under the
    // sound's name.
    auto dossier = samples.getChildFile (nom);
    if (dossier.exists())
        dossier = dossier.getNonexistentSibling (false);
    const auto copies = chantier (samples, nom);
    copies.deleteRecursively();
    bool toutCopie = dossierReel.isNotEmpty() && copies.createDirectory();
    juce::String echec = "the folder " + copies.getFullPathName() + " could not be made";
    const auto placer = [&] (const juce::String& chemin, const juce::File& sous) -> juce::String
    {
        const auto source = dansLePaquet (chemin, dossierReel);
        if (source == juce::File())
        {
            echec = "a sample is missing or lies outside the pack";
            return {};
        }
        const auto copie = copier (source, sous, echec);
        return copie != juce::File() ? dossier.getChildFile (copie.getRelativePathFrom (copies)).getFullPathName() : juce::String();
    };

    for (auto* zone : zones (*preset))
    {
        if (! toutCopie)
            break;
        const auto chemin = placer (zone->getStringAttribute ("file"), copies);
        toutCopie = chemin.isNotEmpty();
        if (toutCopie)
            zone->setAttribute ("file", chemin);
    }
    // The pack's demo takes live in its own folder too, which goes: they move with the samples.
    for (int slot = 1; slot <= 5 && toutCopie; ++slot)
    {
        const juce::String attribut ("demoMidiPath" + juce::String (slot));
        if (! preset->hasAttribute (attribut))
            continue;
        const auto chemin = placer (preset->getStringAttribute (attribut), copies.getChildFile ("takes"));
        toutCopie = chemin.isNotEmpty();
        if (toutCopie)
            preset->setAttribute (attribut, chemin);
    }

    preset->removeAttribute ("ovakpackVersion");
    preset->removeAttribute ("ovakpackIncomplete");
    const auto temporaire = presets.getChildFile ("." + nom + ".telechargement");
    const bool vide = copies.findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty();
    if (toutCopie)
    {
        toutCopie = presets.createDirectory() && preset->writeTo (temporaire, juce::XmlElement::TextFormat()) && ! cible.exists();
        if (! toutCopie)
            echec = "the preset " + cible.getFullPathName() + " could not be written";
    }
    if (toutCopie && avantDePoser && ! avantDePoser (dossier))
        toutCopie = false, echec = "the install could not be recorded";
    if (toutCopie && ! vide && ! copies.moveFileTo (dossier))
        toutCopie = false, echec = "the folder " + dossier.getFullPathName() + " could not be made";
    if (toutCopie && temporaire.moveFileTo (cible))
    {
        copies.deleteRecursively();
        placerIllustration (dossierPaquet, nom, presets, remplacer, dossierReel);
        placerFiche (dossierPaquet, cible, remplacer, dossierReel);
        rangerPaquet();
        if (dossierInstalle != nullptr)
            *dossierInstalle = dossier;
        return cible;
    }
    if (toutCopie)
    {
        echec = "the preset " + cible.getFullPathName() + " could not be put in place";
        dossier.deleteRecursively();
    }
    temporaire.deleteFile();
    copies.deleteRecursively();
    rangerPaquet();
    if (raison != nullptr)
        *raison = echec;
    return {};
}

void ecrireFiche (const juce::File& preset, const CloudPreset& son)
{
    const auto dest = PluginPresetMeta::sidecarFor (preset);
    const std::lock_guard<std::recursive_mutex> l (FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::sidecar));
    if (dest.exists())
        return;
    juce::XmlElement fiche ("PluginPresetMeta");
    fiche.setAttribute ("comment", son.description);
    fiche.setAttribute ("tags", son.tags);
    fiche.setAttribute ("designer", son.author);
    FichiersBibliotheque::ecrire (fiche, dest);
}

juce::File dossierDesZones (const juce::File& preset, const juce::File& samples)
{
    const auto parDefaut = samples.getChildFile (preset.getFileNameWithoutExtension());
    auto document = FichiersBibliotheque::lire (preset);
    if (document == nullptr)
        return parDefaut;
    juce::File trouve;
    for (auto* zone : zones (*document))
    {
        const auto chemin = zone->getStringAttribute ("file");
        if (! juce::File::isAbsolutePath (chemin) || ! juce::File (chemin).isAChildOf (samples))
            continue;
        auto f = juce::File (chemin);
        while (f.getParentDirectory() != samples)
            f = f.getParentDirectory();
        if (trouve != juce::File() && trouve != f)
            return parDefaut;
        trouve = f;
    }
    return trouve != juce::File() ? trouve : parDefaut;
}

juce::File dossierPropre (const juce::File& preset, const juce::File& samples, const juce::String& nom,
                          const juce::String& dossierNote)
{
    if (dossierNote.isNotEmpty() && NomSon::installable (dossierNote))
        return samples.getChildFile (dossierNote);
    const auto zones = dossierDesZones (preset, samples);
    const auto n = zones.getFileName();
    // The names the installation gives (juce::File::getNonexistentSibling (false)): <nom>, else
    // <nom> followed by a number from 2, with "_" between when <nom> ends with a digit.
    const auto suite = nom + (juce::CharacterFunctions::isDigit (nom.getLastCharacter()) ? "_" : "");
    const auto numero = n.substring (suite.length());
    if (zones.getParentDirectory() == samples
        && (n == nom || (n.startsWith (suite) && numero.isNotEmpty() && numero.containsOnly ("0123456789") && numero.getIntValue() >= 2)))
        return zones;
    return samples.getChildFile (nom);
}

juce::String empreinte (const juce::File& preset, const juce::File& dossier)
{
    juce::MemoryOutputStream tout;
    const auto ajouter = [&] (const juce::String& nom, const juce::File& f)
    {
        tout << nom << '\0' << juce::String (f.getSize()) << '\0';
        juce::FileInputStream in (f);
        if (in.openedOk())
            tout.writeFromInputStream (in, -1);
        tout << '\0';
    };
    ajouter ("preset", preset);
    if (dossier.isDirectory())
    {
        auto fichiers = dossier.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
        juce::StringArray chemins;
        for (const auto& f : fichiers)
            chemins.add (f.getRelativePathFrom (dossier));
        chemins.sort (false);
        for (const auto& c : chemins)
            ajouter (c, dossier.getChildFile (c));
    }
    return juce::SHA256 (tout.getData(), tout.getDataSize()).toHexString().toLowerCase();
}

juce::File sauvegarde (const juce::File& f)
{
    auto nom = f.getFileName();
    if (! f.isDirectory() && nom.endsWithIgnoreCase (".xml"))
        nom = nom.dropLastCharacters (4);
    return f.getSiblingFile ("." + nom + ".avant");
}

bool jeter (const juce::File& f, const juce::String& nomReel, juce::File* ou)
{
    if (! f.exists())
        return true;
    auto item = f;
    juce::File sas;
    if (nomReel.isNotEmpty() && nomReel != f.getFileName())
    {
        // The Trash keeps the name it is given: the backup goes there under the sound's own name,
        // through a hidden folder of its own beside it.
        sas = f.getSiblingFile (".corbeille-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        item = sas.getChildFile (nomReel);
        if (! sas.createDirectory() || ! f.moveFileTo (item))
        {
            sas.deleteRecursively();
            item = f;
            sas = juce::File();
        }
    }
    const bool parti = SystemeFichiers::corbeille (item, nullptr, ou);
    if (sas != juce::File())
    {
        if (! parti)
            item.moveFileTo (f);
        sas.deleteRecursively();
    }
    return parti;
}

void reprendre (const juce::File& presets, const juce::File& samples)
{
    for (const auto& f : presets.findChildFiles (juce::File::findFiles, false, ".*.telechargement"))
        f.deleteFile();
    // A killed install: its hidden sample folder, its pack's folder when the mark says the
    // install made it, and the hidden names of the copies it was making.
    for (const auto& d : samples.findChildFiles (juce::File::findDirectories, false, ".*.installation"))
        d.deleteRecursively();
    const auto paquets = Produits::donnees().getChildFile ("Paquets");
    for (const auto& m : paquets.findChildFiles (juce::File::findFiles, false, ".*.installation"))
    {
        paquets.getChildFile (m.getFileName().substring (1).dropLastCharacters (juce::String (".installation").length())).deleteRecursively();
        m.deleteFile();
    }
    for (const auto& dossier : { presets, FichiersIllustration::dossier (presets), samples, paquets,
                                 Produits::sousDossier ("WAV_Preview") })
        CheckedCopy::clearLeftovers (dossier);
    const auto base = [] (const juce::File& f)
    {
        return f.getFileName().substring (1).dropLastCharacters (juce::String (".avant").length());
    };
    for (const auto& f : presets.findChildFiles (juce::File::findFiles, false, ".*.avant"))
    {
        const auto preset = presets.getChildFile (base (f) + ".xml");
        if (preset.exists())
            jeter (f, base (f) + ".xml");
        else
            f.moveFileTo (preset);
    }
    for (const auto& d : samples.findChildFiles (juce::File::findDirectories, false, ".*.avant"))
    {
        const auto dossier = samples.getChildFile (base (d));
        if (! dossier.exists())
            d.moveFileTo (dossier);
        else
            jeter (d, base (d));
    }
}
} // namespace Installation
