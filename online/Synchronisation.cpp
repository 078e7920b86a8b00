/*
 * Compares a catalogue list with the preset files and with two XML records, then installs,
 * replaces or offers sounds. A run settles what an earlier one left half done, sorts the list into
 * new sounds and updates, saves the record, and only then starts downloading. Pointers into the
 * record last no longer than the copy in memory, which is read again from disk after the player's
 * requests are served. The old files are put aside before a replacement and its record entry is
 * rewritten after it, so a failed update leaves the entry as it was.
 */
#include "online/Synchronisation.h"
#include "online/Installation.h"
#include "online/NomSon.h"
#include "online/Registres.h"
#include "online/Telechargements.h"
#include "core/settings/Produits.h"

namespace
{
// The element returned belongs to `registre`: it must not be used once its entry is forgotten or
// the record is read again.
juce::XmlElement* noteDe (juce::XmlElement& registre, const juce::String& id)
{
    // A missing attribute reads as an empty string, so an empty id would match an entry that has
    // none.
    if (id.isEmpty())
        return nullptr;
    for (auto* e : registre.getChildIterator())
        if (e->getTagName().equalsIgnoreCase ("Son") && e->getStringAttribute ("id") == id)
            return e;
    return nullptr;
}

// A missing or unreadable `prochain` parses as time zero, so such a sound is due at once.
bool estDu (const juce::XmlElement& note)
{
    const auto prochain = juce::Time::fromISO8601 (note.getStringAttribute ("prochain"));
    return prochain.toMilliseconds() <= juce::Time::getCurrentTime().toMilliseconds();
}
} // namespace

juce::RelativeTime Synchronisation::waitAfterFailures (int essais)
{
    // One failure gives 1 << 0 = 1 hour, four give 8 and eight give 128; the ninth would give 256
    // and is held at 168, a week. The limits also keep the shift valid for zero or very large
    // counts.
    const int puissance = juce::jlimit (0, 10, essais - 1);
    return juce::RelativeTime::hours (juce::jmin (24.0 * 7.0, (double) (1 << puissance)));
}

Synchronisation::Synchronisation (const juce::File& p, const juce::File& s, const juce::File& registre, Rappels rappels)
    : presets (p), samples (s), fichierRegistre (registre), r (std::move (rappels))
{
}

namespace
{
/** The names of the record's sounds with an update waiting (`attente`), and with `kept` those
    whose player kept their own version too (`garde`). */
juce::StringArray soundsMarked (const juce::File& fichier, bool kept)
{
    juce::StringArray noms;
    const auto registre = Registres::lire (fichier, "SonsDuSite");
    for (auto* e : registre.getChildIterator())
        if (e->getTagName().equalsIgnoreCase ("Son")
            && (e->getStringAttribute ("attente").isNotEmpty() || (kept && e->getStringAttribute ("garde").isNotEmpty())))
            noms.add (e->getStringAttribute ("nom"));
    return noms;
}
} // namespace

juce::StringArray Synchronisation::offeredUpdates (const juce::File& fichier)
{
    return soundsMarked (fichier, false);
}

juce::StringArray Synchronisation::ownCopies (const juce::File& fichier)
{
    return soundsMarked (fichier, true);
}

void Synchronisation::executer (const juce::Array<CloudPreset>& liste)
{
    // Settling comes before the sorting, so that the tests for presence and ownership below see
    // its result.
    auto registre = Registres::lire (fichierRegistre, "SonsDuSite");
    if (Registres::settleInterrupted (registre, presets, samples))
        Registres::ecrire (registre, fichierRegistre);
    const auto registreLivres = Registres::lire (fichierRegistre.getSiblingFile ("sons-livres.xml"), "SonsLivres");
    const auto livres = Registres::noms (registreLivres, "installe");
    // While the older presets folder exists the user's sounds may live there: nothing is updated.
    const bool ancienDossier = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                   .getChildFile ("Ondavell").getChildFile ("Presets").isDirectory();

    // Both lists hold copies of the catalogue items, so they stay valid when the record is read
    // again during the downloads.
    juce::Array<CloudPreset> nouveaux, aMettreAJour;
    for (const auto& son : liste)
    {
        const auto nom = NomSon::pour (son.name);
        if (! NomSon::installable (nom))
            continue;
        // Presence is judged by the file name alone; the record entry is found by the catalogue
        // id.
        const bool present = NomSon::presetExistant (presets, nom) != juce::File();
        auto* note = noteDe (registre, son.id);
        if (present && ! ancienDossier && son.packAt.isNotEmpty())
        {
            juce::String paquet;
            // The service's own record is asked first; the delivered sounds count only when it
            // does not claim this one. Either way `paquet` ends up as the pack version to compare
            // with the catalogue's.
            const bool nous = Registres::installeParNous (registre, son.id, paquet);
            const bool livre = ! nous && livres.contains (nom);
            if (livre)
                if (const auto* e = registreLivres.getChildByAttribute ("nom", nom))
                    paquet = e->getStringAttribute ("packAt");   // the delivered pack itself: no update
            // With version A installed and B in the catalogue the sound is listed, unless `garde`
            // is B because the player kept theirs. When the catalogue moves on to C, `garde` no
            // longer matches and the sound is listed again.
            if ((nous || livre) && paquet != son.packAt
                && (note == nullptr || note->getStringAttribute ("garde") != son.packAt))
                aMettreAJour.add (son);
        }
        if (note != nullptr)
        {
            // An entry in any state but "echec" ends the matter here, so a recorded sound whose
            // preset the player deleted is not downloaded again. A failed one is retried only
            // while no preset has its name, it has a URL and its wait is over.
            if (note->getStringAttribute ("etat") == "echec" && ! present && son.downloadUrl.isNotEmpty() && estDu (*note))
                nouveaux.add (son);
            continue;
        }
        // A sound with neither a preset nor a URL gets no entry, so a later run looks at it
        // afresh.
        if (present)
            Registres::noter (registre, son, nom, "local");
        else if (son.downloadUrl.isNotEmpty())
            nouveaux.add (son);
    }
    // Saved before the loops because `servir` reads the file again: entries held only in memory
    // would be lost there.
    Registres::ecrire (registre, fichierRegistre);

    // One count serves both loops, so failures among the new sounds reduce what the updates may
    // still spend.
    int echecs = 0;
    // Between two sounds the player's own requests are served; they write the record too.
    const auto servir = [&]
    {
        if (r.betweenSounds)
        {
            r.betweenSounds();
            // Assigning the record destroys its old elements. Callers therefore run `servir` first
            // and look up their entry afterwards.
            registre = Registres::lire (fichierRegistre, "SonsDuSite");
        }
    };
    // Sounds not reached when the loop ends get no failure entry, so their count and waiting time
    // do not grow.
    for (int i = 0; i < nouveaux.size() && ! r.shouldStop() && echecs < maxFailuresPerRound; ++i)
    {
        servir();
        r.progression ("Downloading sounds " + juce::String (i + 1) + " of " + juce::String (nouveaux.size()) + "...");
        if (! installNew (nouveaux.getReference (i), NomSon::pour (nouveaux.getReference (i).name), registre))
            ++echecs;
    }
    for (const auto& son : aMettreAJour)
    {
        if (r.shouldStop() || echecs >= maxFailuresPerRound)
            break;
        servir();
        // The name, preset and entry are looked up after `servir`, since the player's requests may
        // have changed the record since the sorting.
        const auto nom = NomSon::pour (son.name);
        const auto preset = NomSon::presetExistant (presets, nom);
        auto* note = noteDe (registre, son.id);
        // A delivered sound the catalogue never installed keeps its print in the record of delivered sounds.
        const auto* livre = registreLivres.getChildByAttribute ("nom", nom);
        // The entry's own print wins; the delivered record is used only when the entry is missing
        // or has no print.
        const bool parLivre = (note == nullptr || ! note->hasAttribute ("empreinte")) && livre != nullptr && livre->hasAttribute ("empreinte");
        if (modifie (preset, nom, parLivre ? livre : note))
        {
            // The player changed this sound: it is not replaced; the browser offers the update.
            if (note == nullptr)
                note = Registres::noter (registre, son, nom, "installe");
            // The same version is written and announced once: later runs find it already waiting
            // and leave the record alone.
            if (note->getStringAttribute ("attente") != son.packAt)
            {
                note->setAttribute ("attente", son.packAt);
                Registres::ecrire (registre, fichierRegistre);
                r.announce();
            }
            continue;
        }
        r.progression ("Updating " + nom + "...");
        if (! remplacer (son, nom, registre))
            ++echecs;
    }
    r.progression ({});
}

// Works on a record freshly read from disk, and only for an entry with a waiting version. When the
// installation fails, `attente` is left in place, so the offer remains and the player can choose
// again.
bool Synchronisation::choisir (const CloudPreset& son, Choice choix)
{
    auto registre = Registres::lire (fichierRegistre, "SonsDuSite");
    const auto nom = NomSon::pour (son.name);
    auto* note = noteDe (registre, son.id);
    if (note == nullptr || note->getStringAttribute ("attente").isEmpty())
        return r.echec (nom, "no update of this sound is waiting"), false;
    if (choix == Choice::remplacer)
    {
        r.progression ("Updating " + nom + "...");
        // Nothing is cleared here on success: `remplacer` forgets the whole entry, with its
        // `attente`, and writes a new one.
        const bool fait = remplacer (son, nom, registre);
        r.progression ({});
        return fait;
    }
    if (choix == Choice::keepBoth && ! installBeside (son, nom, registre))
        return false;
    note = noteDe (registre, son.id);
    // The waiting version becomes the kept one. This is the value `executer` compares with the
    // catalogue, so only a different version brings the sound up again.
    note->setAttribute ("garde", note->getStringAttribute ("attente"));
    note->removeAttribute ("attente");
    Registres::ecrire (registre, fichierRegistre);
    r.announce();
    return true;
}

// Compares the print of the preset and its own folder with the recorded one when there is one;
// otherwise it falls back on file dates. Without an entry there is nothing to compare with, and
// the sound counts as unchanged.
bool Synchronisation::modifie (const juce::File& preset, const juce::String& nom, const juce::XmlElement* note) const
{
    if (note == nullptr)
        return false;
    const auto dossier = Installation::dossierPropre (preset, samples, nom, note->getStringAttribute ("dossier"));
    if (note->hasAttribute ("empreinte"))
        return Installation::empreinte (preset, dossier) != note->getStringAttribute ("empreinte");
    // Older records keep no print: a preset or a file of its folder changed after the
    // installation counts as the player's work.
    const auto le = juce::Time::fromISO8601 (note->getStringAttribute ("le"));
    // A missing or unreadable date parses as zero; comparing with it would make every file look
    // changed.
    if (le.toMilliseconds() <= 0)
        return false;
    // Two seconds of slack: for an installation noted at 12:00:00, a file dated 12:00:02 is still
    // part of it and one dated 12:00:03 is the player's.
    const auto apres = [&le] (const juce::File& f) { return f.getLastModificationTime() > le + juce::RelativeTime::seconds (2); };
    if (apres (preset))
        return true;
    for (const auto& f : dossier.findChildFiles (juce::File::findFiles, true))
        if (apres (f))
            return true;
    return false;
}

void Synchronisation::noteFailure (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre)
{
    // Without an id the entry could never be found again, so neither the count nor the wait would
    // have any use.
    if (son.id.isEmpty())
        return;
    // Read before the old entry is forgotten, since the count is stored in it. An entry without a
    // count makes this the first failure.
    const int essais = [&]
    {
        const auto* note = noteDe (registre, son.id);
        return note != nullptr ? note->getIntAttribute ("essais") : 0;
    }() + 1;
    Registres::oublier (registre, son.id);
    auto* note = Registres::noter (registre, son, nom, "echec");
    note->setAttribute ("essais", essais);
    // A third failure, for example, stores 3 attempts and a next try four hours from now.
    note->setAttribute ("prochain", (juce::Time::getCurrentTime() + waitAfterFailures (essais)).toISO8601 (true));
    Registres::ecrire (registre, fichierRegistre);
}

bool Synchronisation::installNew (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre)
{
    // An empty File means no folder could be made for the attempt; the download is then skipped
    // and the sound is recorded as a failure.
    const auto paquet = Telechargements::paquetTemporaire (nom);
    juce::String raison;
    bool fait = false;
    if (paquet != juce::File() && r.recevoir (son, paquet))
    {
        juce::File dossier;
        // Recorded right before the files move into place: a start that ends there knows them as ours.
        const auto noteInstalling = [&] (const juce::File& d)
        {
            Registres::oublier (registre, son.id);
            Registres::noteInstalling (registre, son, nom, d);
            return Registres::ecrire (registre, fichierRegistre);
        };
        const auto preset = Installation::installer (paquet, nom, presets, samples, false, &raison, &dossier, noteInstalling);
        if (preset != juce::File())
        {
            Installation::ecrireFiche (preset, son);
            // The entry made by `noteInstalling` is replaced by the final one, which knows the
            // installed preset and folder.
            Registres::oublier (registre, son.id);
            Registres::noterInstalle (registre, son, nom, preset, dossier);
            Registres::ecrire (registre, fichierRegistre);
            fait = true;
        }
        else
            r.echec (nom, raison);
    }
    if (! fait)
        noteFailure (son, nom, registre);
    Telechargements::effacer (paquet);
    r.announce();
    return fait;
}

// Installs the new version under a free name and leaves the record alone; `choisir` then marks the
// version as kept on the original sound's entry. The player's preset and folder are not touched.
bool Synchronisation::installBeside (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre)
{
    juce::ignoreUnused (registre);
    const auto libre = Produits::fichierLibre (presets.getChildFile (nom + ".xml")).getFileNameWithoutExtension();
    if (libre.isEmpty())
        return r.echec (nom, "no free name for the new version"), false;
    // The pack takes the free name too, the one it is installed under.
    const auto paquet = Telechargements::paquetTemporaire (libre);
    bool fait = false;
    if (paquet != juce::File() && r.recevoir (son, paquet))
    {
        juce::String raison;
        const auto preset = Installation::installer (paquet, libre, presets, samples, false, &raison);
        if (preset != juce::File())
        {
            Installation::ecrireFiche (preset, son);
            if (r.avis)
                r.avis ("The new version of " + nom + " is installed as " + libre + "; yours is kept.");
            fait = true;
        }
        else
            r.echec (nom, raison);
    }
    Telechargements::effacer (paquet);
    r.announce();
    return fait;
}

// The pack is downloaded first, so a failed download leaves the old version where it is. Then the
// old files move aside, the new ones are installed, and the old ones go either to the Trash or
// back to their places.
bool Synchronisation::remplacer (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre)
{
    const auto paquet = Telechargements::paquetTemporaire (nom);
    bool fait = false;
    if (paquet != juce::File() && r.recevoir (son, paquet))
    {
        const auto preset = NomSon::presetExistant (presets, nom);
        const auto* note = noteDe (registre, son.id);
        auto dossierNote = note != nullptr ? note->getStringAttribute ("dossier") : juce::String();
        // An entry may lack the folder, or there may be no entry for a delivered sound; the record
        // of delivered sounds then supplies it.
        if (dossierNote.isEmpty())
        {
            const auto livres = Registres::lire (fichierRegistre.getSiblingFile ("sons-livres.xml"), "SonsLivres");
            if (const auto* livre = livres.getChildByAttribute ("nom", nom))
                dossierNote = livre->getStringAttribute ("dossier");
        }
        // Only the sound's own folder moves: never one the player chose for its zones.
        const auto dossier = Installation::dossierPropre (preset, samples, nom, dossierNote);
        const bool aDossier = dossier.isDirectory();
        const auto copiePreset = Installation::sauvegarde (preset);
        const auto copieDossier = Installation::sauvegarde (dossier);

        const bool presetMis = preset.moveFileTo (copiePreset);
        // The folder moves only after the preset has moved, and a sound without a folder passes.
        // If the folder cannot move, the last branch below puts the preset back and nothing is
        // installed.
        const bool dossierMis = presetMis && (! aDossier || dossier.moveFileTo (copieDossier));
        if (presetMis && dossierMis)
        {
            juce::String raison;
            juce::File nouveauDossier;
            const auto nouveau = Installation::installer (paquet, nom, presets, samples, true, &raison, &nouveauDossier);
            if (nouveau != juce::File())
            {
                // The new version is in place: the old one goes to the Trash under its own names.
                juce::File ou;
                // The copies have backup names on disk, so the original names are passed along for
                // the Trash.
                const bool presetJete = Installation::jeter (copiePreset, preset.getFileName(), &ou);
                const bool dossierJete = ! aDossier || Installation::jeter (copieDossier, dossier.getFileName());
                if (r.avis)
                    r.avis (presetJete && dossierJete
                                ? "The older version of " + nom + " is in the Trash: " + ou.getParentDirectory().getFullPathName()
                                : "The older version of " + nom + " could not go to the Trash; it is kept as "
                                      + copiePreset.getFullPathName() + (aDossier ? " and " + copieDossier.getFullPathName() : juce::String()));
                Installation::ecrireFiche (nouveau, son);
                Registres::oublier (registre, son.id);
                Registres::noterInstalle (registre, son, nom, nouveau, nouveauDossier);
                Registres::ecrire (registre, fichierRegistre);
                fait = true;
            }
            else
            {
                // Both copies return to their first names. The record has not been changed yet, so
                // it still describes them.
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
    r.announce();
    return fait;
}
