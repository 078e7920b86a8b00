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
const juce::XmlElement* childNamed (const juce::XmlElement& e, const char* tag)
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
    if (const auto* layers = childNamed (preset, "Layers"))
        for (auto* layer : layers->getChildIterator())
            if (const auto* importedZones = childNamed (*layer, "ImportedZones"))
                for (auto* zone : importedZones->getChildIterator())
                    if (zone->getTagName().equalsIgnoreCase ("Zone"))
                        z.add (zone);
    return z;
}

juce::String realPath (const juce::String& filePath)
{
    char tampon[PATH_MAX];
    return ::realpath (filePath.toRawUTF8(), tampon) != nullptr ? juce::String (juce::CharPointer_UTF8 (tampon)) : juce::String();
}

// The file a path of the imported document names, when it is a plain file inside the pack's own
// folder once every link is resolved; else an empty File.
juce::File insidePack (const juce::String& filePath, const juce::String& realFolder)
{
    if (filePath.isEmpty() || ! juce::File::isAbsolutePath (filePath))
        return {};
    const juce::File f (filePath);
    if (f.isSymbolicLink() || ! f.existsAsFile())
        return {};
    const auto real = realPath (filePath);
    return real.isNotEmpty() && real.startsWith (realFolder + "/") ? juce::File (real) : juce::File();
}

// Copies the file into the sound's folder (an identical copy already there is used); the
// destination, or an empty File with `raison` set when it could not be copied.
juce::File copyInto (const juce::File& source, const juce::File& dossier, juce::String& raison)
{
    if (! dossier.createDirectory())
        return raison = "the folder " + dossier.getFullPathName() + " could not be made", juce::File();
    const auto keptCopy = Produits::garderSample (source, dossier, &raison);
    return keptCopy.isAChildOf (dossier) ? keptCopy : juce::File();
}

// The hidden folder a sound's samples are copied into before it moves to its own name, and the
// mark that says the pack's folder of that name is an install's, not a player's import.
juce::File stagingFolder (const juce::File& samples, const juce::String& nom) { return samples.getChildFile ("." + nom + ".installation"); }
juce::File marque (const juce::File& dossierPaquet) { return dossierPaquet.getSiblingFile ("." + dossierPaquet.getFileName() + ".installation"); }

/** Places the pack's artwork as the preset's (a picture already there stays, unless `remplacer`).
    True when it is in place or the pack has none to give (a pack's picture that is no picture is
    left out, as it always was); false with `raison` when it could not be stored (a full disk). */
bool placeArtwork (const juce::File& dossierPaquet, const juce::String& nom, const juce::File& presets, bool remplacer,
                   const juce::String& realFolder, juce::String& raison, bool& placed)
{
    placed = false;
    if (! remplacer && Illustration::trouver (presets, nom) != juce::File())
        return true;
    for (const char* entree : { "artwork.jpg", "artwork.png" })
    {
        const auto image = insidePack (dossierPaquet.getChildFile (entree).getFullPathName(), realFolder);
        if (image == juce::File())
            continue;
        if (! Illustration::lire (image).isValid())
            return true;
        juce::String why;
        if (! Illustration::poser (presets, nom, image, &why))
            return raison = "the artwork could not be stored: " + why, false;
        placed = true;
        return true;
    }
    return true;
}

void placeSidecar (const juce::File& dossierPaquet, const juce::File& cible, bool remplacer, const juce::String& realFolder)
{
    const auto source = insidePack (dossierPaquet.getChildFile ("fiche.pmeta").getFullPathName(), realFolder);
    auto fiche = source != juce::File() ? FichiersBibliotheque::lire (source) : nullptr;
    if (fiche == nullptr)
        return;
    const auto dest = PluginPresetMeta::sidecarFor (cible);
    const std::lock_guard<std::recursive_mutex> l (FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::sidecar));
    if (dest.exists())
    {
        if (! remplacer)
            return;
        if (auto oldSidecar = FichiersBibliotheque::lire (dest))
            for (const char* cle : { "fav", "stars" })
                if (oldSidecar->hasAttribute (cle))
                    fiche->setAttribute (cle, oldSidecar->getStringAttribute (cle));
    }
    FichiersBibliotheque::ecrire (*fiche, dest);
}

/** The pack read by the importer into a folder of its own, which is removed again by `tidy` when
    this read made it (a mark beside it says so until then). */
struct PackRead
{
    explicit PackRead (const juce::File& paquet)
        : packFolder (Produits::dossierSamplesDuPaquet (paquet, Produits::donnees().getChildFile ("Paquets"))),
          existed (packFolder.exists())
    {
        if (! existed)
            packFolder.getParentDirectory().createDirectory() && marque (packFolder).create();
        preset = OvakpackFormat::importPresetFile (paquet, dossierPaquet, &refusal);
    }
    void tidy()
    {
        if (! existed)
        {
            packFolder.deleteRecursively();
            marque (packFolder).deleteFile();
        }
    }

    const juce::File packFolder;
    const bool existed;
    juce::File dossierPaquet;
    juce::String refusal;
    std::unique_ptr<juce::XmlElement> preset;
};

void tell (juce::String* raison, const char* texte)
{
    if (raison != nullptr)
        *raison = texte;
}
} // namespace

juce::File installer (const juce::File& paquet, const juce::String& nom, const juce::File& presets,
                      const juce::File& samples, bool remplacer, juce::String* raison, juce::File* dossierInstalle,
                      const std::function<bool (const juce::File&)>& beforeMove)
{
    if (! NomSon::installable (nom))
        return tell (raison, "the name cannot be installed"), juce::File();
    const auto cible = presets.getChildFile (nom + ".xml");
    if (cible.exists())
        return tell (raison, "a preset of that name is already present"), juce::File();

    // The importer keeps the pack's files in a folder named after the pack; one this import made
    // is removed again, one that was there before belongs to an earlier import and stays.
    // A mark beside it says so until it is gone, for the next start to clear what a killed
    // install left.
    PackRead pack (paquet);
    auto& preset = pack.preset;
    const auto& dossierPaquet = pack.dossierPaquet;
    const auto& refusal = pack.refusal;
    const auto tidyPack = [&pack] { pack.tidy(); };
    if (preset == nullptr)
    {
        tidyPack();
        if (raison != nullptr)
            *raison = "the pack was refused: " + refusal;
        return {};
    }
    const auto realFolder = realPath (dossierPaquet.getFullPathName());

    // The samples go to a hidden folder first and move to the sound's own folder in one step,
    // once every one of them is copied whole: a killed install leaves no half folder under the
    // sound's name.
    auto dossier = samples.getChildFile (nom);
    if (dossier.exists())
        dossier = dossier.getNonexistentSibling (false);
    const auto copies = stagingFolder (samples, nom);
    copies.deleteRecursively();
    bool toutCopie = realFolder.isNotEmpty() && copies.createDirectory();
    juce::String echec = "the folder " + copies.getFullPathName() + " could not be made";
    const auto placer = [&] (const juce::String& filePath, const juce::File& sous) -> juce::String
    {
        const auto source = insidePack (filePath, realFolder);
        if (source == juce::File())
        {
            echec = "a sample is missing or lies outside the pack";
            return {};
        }
        const auto copied = copyInto (source, sous, echec);
        return copied != juce::File() ? dossier.getChildFile (copied.getRelativePathFrom (copies)).getFullPathName() : juce::String();
    };

    for (auto* zone : zones (*preset))
    {
        if (! toutCopie)
            break;
        const auto filePath = placer (zone->getStringAttribute ("file"), copies);
        toutCopie = filePath.isNotEmpty();
        if (toutCopie)
            zone->setAttribute ("file", filePath);
    }
    // The pack's demo takes live in its own folder too, which goes: they move with the samples.
    for (int slot = 1; slot <= 5 && toutCopie; ++slot)
    {
        const juce::String takeAttribute ("demoMidiPath" + juce::String (slot));
        if (! preset->hasAttribute (takeAttribute))
            continue;
        const auto filePath = placer (preset->getStringAttribute (takeAttribute), copies.getChildFile ("takes"));
        toutCopie = filePath.isNotEmpty();
        if (toutCopie)
            preset->setAttribute (takeAttribute, filePath);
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
    // The artwork goes in with the sound, before it is recorded: a sound is never recorded whole
    // without the picture its pack gives (a full disk fails the install, and the next start
    // tries it again).
    bool artworkPlaced = false;
    if (toutCopie)
        toutCopie = placeArtwork (dossierPaquet, nom, presets, remplacer, realFolder, echec, artworkPlaced);
    if (toutCopie && beforeMove && ! beforeMove (dossier))
        toutCopie = false, echec = "the install could not be recorded";
    if (toutCopie && ! vide && ! copies.moveFileTo (dossier))
        toutCopie = false, echec = "the folder " + dossier.getFullPathName() + " could not be made";
    if (toutCopie && temporaire.moveFileTo (cible))
    {
        copies.deleteRecursively();
        placeSidecar (dossierPaquet, cible, remplacer, realFolder);
        tidyPack();
        if (dossierInstalle != nullptr)
            *dossierInstalle = dossier;
        return cible;
    }
    if (toutCopie)
    {
        echec = "the preset " + cible.getFullPathName() + " could not be put in place";
        dossier.deleteRecursively();
    }
    // A fresh install takes back the picture it placed (an update's new picture stays).
    if (artworkPlaced && ! remplacer)
        Illustration::retirer (presets, nom);
    temporaire.deleteFile();
    copies.deleteRecursively();
    tidyPack();
    if (raison != nullptr)
        *raison = echec;
    return {};
}

bool completerIllustration (const juce::File& paquet, const juce::String& nom, const juce::File& presets, juce::String* raison)
{
    if (Illustration::trouver (presets, nom) != juce::File())
        return true;
    PackRead pack (paquet);
    if (pack.preset == nullptr)
    {
        pack.tidy();
        if (raison != nullptr)
            *raison = "the pack was refused: " + pack.refusal;
        return false;
    }
    juce::String echec;
    bool placed = false;
    const bool ok = placeArtwork (pack.dossierPaquet, nom, presets, false, realPath (pack.dossierPaquet.getFullPathName()), echec, placed);
    pack.tidy();
    if (! ok && raison != nullptr)
        *raison = echec;
    return ok;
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
    const auto fallback = samples.getChildFile (preset.getFileNameWithoutExtension());
    auto document = FichiersBibliotheque::lire (preset);
    if (document == nullptr)
        return fallback;
    juce::File foundFolder;
    for (auto* zone : zones (*document))
    {
        const auto filePath = zone->getStringAttribute ("file");
        if (! juce::File::isAbsolutePath (filePath) || ! juce::File (filePath).isAChildOf (samples))
            continue;
        auto f = juce::File (filePath);
        while (f.getParentDirectory() != samples)
            f = f.getParentDirectory();
        if (foundFolder != juce::File() && foundFolder != f)
            return fallback;
        foundFolder = f;
    }
    return foundFolder != juce::File() ? foundFolder : fallback;
}

juce::File dossierPropre (const juce::File& preset, const juce::File& samples, const juce::String& nom,
                          const juce::String& notedFolder)
{
    if (notedFolder.isNotEmpty() && NomSon::installable (notedFolder))
        return samples.getChildFile (notedFolder);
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
        juce::StringArray relativePaths;
        for (const auto& f : fichiers)
            relativePaths.add (f.getRelativePathFrom (dossier));
        relativePaths.sort (false);
        for (const auto& c : relativePaths)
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

bool jeter (const juce::File& f, const juce::String& realName, juce::File* where)
{
    if (! f.exists())
        return true;
    auto item = f;
    juce::File staging;
    if (realName.isNotEmpty() && realName != f.getFileName())
    {
        // The Trash keeps the name it is given: the backup goes there under the sound's own name,
        // through a hidden folder of its own beside it.
        staging = f.getSiblingFile (".corbeille-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        item = staging.getChildFile (realName);
        if (! staging.createDirectory() || ! f.moveFileTo (item))
        {
            staging.deleteRecursively();
            item = f;
            staging = juce::File();
        }
    }
    const bool trashed = SystemeFichiers::corbeille (item, nullptr, where);
    if (staging != juce::File())
    {
        if (! trashed)
            item.moveFileTo (f);
        staging.deleteRecursively();
    }
    return trashed;
}

void reprendre (const juce::File& presets, const juce::File& samples)
{
    for (const auto& f : presets.findChildFiles (juce::File::findFiles, false, ".*.telechargement"))
        f.deleteFile();
    // A killed install: its hidden sample folder, its pack's folder when the mark says the
    // install made it, and the hidden names of the copies it was making.
    for (const auto& d : samples.findChildFiles (juce::File::findDirectories, false, ".*.installation"))
        d.deleteRecursively();
    const auto packsFolder = Produits::donnees().getChildFile ("Paquets");
    for (const auto& m : packsFolder.findChildFiles (juce::File::findFiles, false, ".*.installation"))
    {
        packsFolder.getChildFile (m.getFileName().substring (1).dropLastCharacters (juce::String (".installation").length())).deleteRecursively();
        m.deleteFile();
    }
    for (const auto& dossier : { presets, FichiersIllustration::dossier (presets), samples, packsFolder,
                                 Produits::sousDossier ("WAV_Preview") })
        CheckedCopy::clearLeftovers (dossier);
    // A sidecar's write killed on the way: the framework's temporary name beside it
    // (`<preset>_temp<hex>.pmeta`), an orphan beside the preset it was written for.
    for (const auto& f : presets.findChildFiles (juce::File::findFiles, false, "*_temp*.pmeta"))
    {
        const auto stem = f.getFileNameWithoutExtension();
        const auto hex = stem.fromLastOccurrenceOf ("_temp", false, false);
        if (hex.isNotEmpty() && hex.length() <= 8 && hex.containsOnly ("0123456789abcdef")
            && presets.getChildFile (stem.upToLastOccurrenceOf ("_temp", false, false) + ".xml").existsAsFile())
            f.deleteFile();
    }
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
