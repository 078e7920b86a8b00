/*
 * Runs the catalogue service on one background thread: after a delay it installs the delivered
 * content, reads the catalogue and synchronises the presets, then sleeps until asked for more.
 * Other threads queue requests under verrou and notify the thread; the worker takes them out under
 * the same lock and does the slow work without it. Results go into fields guarded by verrou, and
 * annoncer then tells the listeners to read them. servirDemandes is also handed to Synchronisation
 * as a callback, so requests can be served inside lireLeSite.
 */
#include "online/SonsDuSite.h"
#include "online/CatalogueJson.h"
#include "online/Installation.h"
#include "online/NomSon.h"
#include "online/Registres.h"
#include "online/SonsLivres.h"
#include "online/Synchronisation.h"
#include "online/Telechargements.h"
#include "core/files/DamagedFiles.h"
#include "core/settings/Produits.h"
#include "library/BibliothequeSons.h"
#include <utility>

SonsDuSite::SonsDuSite()
    : juce::Thread ("SonsDuSite"), client ([this] { return threadShouldExit(); })
{
}

SonsDuSite::~SonsDuSite()
{
    // A read or a download may be blocked in the network: cut it first, so the stop is prompt.
    signalThreadShouldExit();
    // The stop flag is already raised here, so the worker, once its transfer is cut, sees the stop
    // and does not begin other work.
    client.cancel();
    stopThread (10000);
}

void SonsDuSite::lancer (const juce::File& p, const juce::File& s, const juce::File& registre)
{
    {
        const juce::ScopedLock l (verrou);
        if (lance)
            return;
        lance = true;
    }
    // Written without the lock, which holds only because the worker starts afterwards and nothing
    // changes these paths later. lance lets one call through.
    presets = p;
    samples = s;
    fichierRegistre = registre;
    startThread (juce::Thread::Priority::low);
}

void SonsDuSite::demander (const CloudPreset& son)
{
    // Sounds are compared by file name, not by id, so two names that give the same file count as
    // one request. The failure mark is cleared before duplicates are dropped: asking again for a
    // queued sound still clears it.
    const auto nom = NomSon::pour (son.name);
    {
        const juce::ScopedLock l (verrou);
        for (int i = echecs.size(); --i >= 0;)
            if (echecs[i] == nom)
                echecs.remove (i);
        if (nom.isEmpty() || nom == enInstallation)
            return;
        for (const auto& d : demandes)
            if (NomSon::pour (d.name) == nom)
                return;
        demandes.add (son);
    }
    notify();
    annoncer();
}

void SonsDuSite::choisir (const juce::String& nom, Synchronisation::Choice c)
{
    {
        const juce::ScopedLock l (verrou);
        echecs.removeString (nom);
        // Only the file name is queued. servirDemandes looks the sound up when its turn comes, so
        // the answer applies to the list read last.
        choix.add ({ nom, c });
    }
    notify();
}

bool SonsDuSite::miseAJourOfferte (const juce::String& nom) const
{
    // Nothing is offered that could not be fetched: while the catalogue cannot be reached, no offer.
    const juce::ScopedLock l (verrou);
    return etatLecture != 2 && offertes.contains (nom);
}
juce::String SonsDuSite::avis() const { const juce::ScopedLock l (verrou); return dernierAvis; }
juce::String SonsDuSite::deliveredNotice() const { const juce::ScopedLock l (verrou); return deliveredNoticeText; }

bool SonsDuSite::isOwnCopy (const juce::String& nom) const { const juce::ScopedLock l (verrou); return ownCopies.contains (nom); }

void SonsDuSite::relireOffres()
{
    // The record is read before the lock is taken, so callers on the message thread do not wait
    // for the disk. Both lists are then replaced under one lock and belong to the same pass.
    const auto noms = Synchronisation::offeredUpdates (fichierRegistre);
    const auto own = Synchronisation::ownCopies (fichierRegistre);
    const juce::ScopedLock l (verrou);
    offertes = noms;
    ownCopies = own;
}

juce::Array<CloudPreset> SonsDuSite::listeDuSite() const { const juce::ScopedLock l (verrou); return site; }
int SonsDuSite::etat() const { const juce::ScopedLock l (verrou); return etatLecture; }
juce::String SonsDuSite::statut() const { const juce::ScopedLock l (verrou); return texteStatut; }
juce::String SonsDuSite::raisonLecture() const { const juce::ScopedLock l (verrou); return derniereRaisonLecture; }
juce::String SonsDuSite::raison (const juce::String& nom) const { const juce::ScopedLock l (verrou); return raisons[nom]; }

bool SonsDuSite::enCours (const juce::String& nom) const
{
    const juce::ScopedLock l (verrou);
    if (nom == enInstallation)
        return true;
    for (const auto& d : demandes)
        if (NomSon::pour (d.name) == nom)
            return true;
    return false;
}

bool SonsDuSite::aEchoue (const juce::String& nom) const
{
    const juce::ScopedLock l (verrou);
    return echecs.contains (nom);
}

void SonsDuSite::reessayer()
{
    {
        const juce::ScopedLock l (verrou);
        // State 0 means that a read is already on its way, so a second call changes nothing.
        if (etatLecture == 0)
            return;
        aRelire = true;
        etatLecture = 0;
    }
    notify();
    annoncer();
}

void SonsDuSite::rafraichir()
{
    {
        const juce::ScopedLock l (verrou);
        // The state stays as it was here, so a pending request shows only in aRelire and both must
        // be tested. Nothing visible changes, hence no announcement.
        if (etatLecture == 0 || aRelire)
            return;
        aRelire = true;
    }
    notify();
}

juce::File SonsDuSite::dossierSonsLivres() { return BibliothequeSons::dossierSonsLivres(); }

// The record names and folders must stay the same as those run passes to the installers; otherwise
// the answer would describe another install.
bool SonsDuSite::deliveredToInstall (const juce::File& p, const juce::File& registre)
{
    return SonsLivres::anyLeftToInstall (dossierSonsLivres(), registre.getSiblingFile ("sons-livres.xml"), SonsLivres::dossier ("FX Chains"),
                                        registre.getSiblingFile ("chaines-livrees.xml"), dossierDnaLivre(),
                                        p.getParentDirectory().getChildFile ("DNA"));
}
juce::File SonsDuSite::dossierDnaLivre() { return SonsLivres::dossier ("DNA"); }

void SonsDuSite::annoncer()
{
    // Counts the calls, not the callbacks: sendChangeMessage is asynchronous, and several calls
    // close together can reach a listener as one.
    ++annonces;
    sendChangeMessage();
}

void SonsDuSite::progression (const juce::String& texte)
{
    {
        const juce::ScopedLock l (verrou);
        texteStatut = texte;
    }
    // Called without the lock, so a callback that waits for another thread reading the state
    // cannot block both. An empty text clears the status but is not passed on.
    if (suivi && texte.isNotEmpty())
        suivi (texte);
    annoncer();
}

void SonsDuSite::noteReachable()
{
    // A pack came down: the cloud answers again, so a failed read no longer stands; the list is
    // read again after the work in hand.
    const juce::ScopedLock l (verrou);
    // State 1 has nothing to clear, and state 0 must stay, since it shows a read still pending.
    if (etatLecture != 2)
        return;
    etatLecture = 1;
    derniereRaisonLecture = {};
    aRelire = true;
}

void SonsDuSite::updateFailed (const juce::String& nom)
{
    // The sound's row says so, the header says why, and the catalogue is read again: an offer
    // stands only while the catalogue answers.
    juce::String texte;
    {
        const juce::ScopedLock l (verrou);
        echecs.addIfNotAlreadyThere (nom);
        // The reason must have been noted before this call. For a sound "Pad" gone from the list,
        // the text becomes "Pad was not updated: the sound is no longer in the catalogue."
        const auto why = raisons[nom];
        texte = nom + " was not updated" + (why.isNotEmpty() ? ": " + why : juce::String()) + ".";
        dernierAvis = texte;
        aRelire = true;
    }
    if (suivi)
        suivi (texte);
    annoncer();
}

void SonsDuSite::noterRaison (const juce::String& nom, const juce::String& texte)
{
    {
        const juce::ScopedLock l (verrou);
        raisons.set (nom, texte);
    }
    if (suivi)
        suivi (nom + ": " + texte);
}

void SonsDuSite::run()
{
    // The stop notifies the thread; a request that comes during the delay waits for its end.
    const auto debut = juce::Time::getMillisecondCounter();
    // A notify ends wait early, so the rest is worked out again from the clock: with 3000 ms and a
    // request after 1200 ms, the next wait is 1800 ms. The unsigned subtraction stays right when
    // the counter wraps.
    for (int reste = attenteAuDepartMs; reste > 0 && ! threadShouldExit();
         reste = attenteAuDepartMs - (int) (juce::Time::getMillisecondCounter() - debut))
        wait (reste);
    if (threadShouldExit())
        return;

    // What an abrupt end of an earlier run left: partial presets, backups, downloads.
    Installation::reprendre (presets, samples);
    Telechargements::viderLesRestes();

    // The first sound installed is announced at once: the first window opens on it while the
    // others go in.
    SonsLivres::Bilan bilan;
    bool premier = true;
    bilan.onInstalled = [this, &premier] (const juce::String&)
    {
        // exchange returns the old value and stores false, so only the first call announces.
        // premier is captured by reference and must outlive the uses of bilan below.
        if (std::exchange (premier, false))
            annoncer();
    };
    if (SonsLivres::installerLesSonsLivres (dossierSonsLivres(), presets, samples, fichierRegistre.getSiblingFile ("sons-livres.xml"),
                                            [this] { return threadShouldExit(); }, &bilan) > 0)
        annoncer();
    if (threadShouldExit())
        return;
    // The same bilan goes through all three installs, so the notice below covers sounds, chains
    // and DNA together.
    SonsLivres::installerLesChainesLivrees (SonsLivres::dossier ("FX Chains"), Produits::sousDossier ("FX Chains"),
                                           fichierRegistre.getSiblingFile ("chaines-livrees.xml"), &bilan);
    SonsLivres::installerLeDnaLivre (dossierDnaLivre(), presets.getParentDirectory().getChildFile ("DNA"), &bilan);
    if (const auto texte = bilan.avis(); texte.isNotEmpty())
    {
        // A full disk or a damaged pack: the player is told how many and why, here and on the
        // standard error; the next start tries them again.
        DamagedFiles::report (texte);
        {
            const juce::ScopedLock l (verrou);
            dernierAvis = texte;
            deliveredNoticeText = bilan.resume();
        }
        annoncer();
    }
    livres = true;
    relireOffres();
    lireLeSite();
    // Set after a failed read too: it marks the end of the first attempt, not its success.
    premierTour = true;

    while (! threadShouldExit())
    {
        bool relire = false, attendre = false;
        {
            const juce::ScopedLock l (verrou);
            // The flag is taken and cleared in one step before the read, so a request that comes
            // during the read sets it again and leads to another one.
            relire = aRelire;
            aRelire = false;
            attendre = ! relire && demandes.isEmpty() && choix.isEmpty();
        }
        if (attendre)
        {
            // Every request and the stop notify the thread: it sleeps until then.
            wait (-1);
            continue;
        }
        if (relire)
        {
            lireLeSite();
            ++rereads;
        }
        servirDemandes();
    }
}

void SonsDuSite::servirDemandes()
{
    while (! threadShouldExit())
    {
        CloudPreset demande;
        std::pair<juce::String, Synchronisation::Choice> reponse;
        bool prise = false, choisie = false;
        {
            const juce::ScopedLock l (verrou);
            // Installations go first; an answer to an offer is taken only once no installation is
            // queued.
            if (! demandes.isEmpty())
            {
                demande = demandes.removeAndReturn (0);
                // Set under the same lock that removes the request, so enCours and demander do not
                // find a moment when the sound is neither queued nor in progress.
                enInstallation = NomSon::pour (demande.name);
                prise = true;
            }
            else if (! choix.isEmpty())
            {
                reponse = choix.removeAndReturn (0);
                enInstallation = reponse.first;
                choisie = true;
                for (const auto& s : site)
                    if (NomSon::pour (s.name) == reponse.first)
                        demande = s;
            }
        }
        if (prise)
            installerALaDemande (demande);
        else if (choisie)
        {
            // An empty name means that no catalogue entry matched the answer, and the update is
            // then not attempted.
            const bool fait = demande.name.isNotEmpty()
                                  && Synchronisation (presets, samples, fichierRegistre, rappels()).choisir (demande, reponse.second);
            if (demande.name.isEmpty())
                noterRaison (reponse.first, "the sound is no longer in the catalogue");
            if (! fait)
                updateFailed (reponse.first);
            // The offers are refreshed before the sound stops counting as busy, so its row does
            // not show the old offer again in between.
            relireOffres();
            {
                const juce::ScopedLock l (verrou);
                enInstallation = {};
            }
            annoncer();
        }
        else
            return;
    }
}

void SonsDuSite::lireLeSite()
{
    const auto lecture = client.readCatalogue();
    // A read cut by the stop is left out of the state, so it is not reported as a catalogue
    // failure.
    if (threadShouldExit())
        return;
    CatalogueJson::Resultat r;
    if (lecture.succeeded)
        r = CatalogueJson::lire (lecture.texte);
    else
        r.raison = lecture.reason;
    if (threadShouldExit())
        return;
    {
        const juce::ScopedLock l (verrou);
        etatLecture = r.reussi ? 1 : 2;
        // After a failed read the previous list stays, so the browser keeps what it had.
        if (r.reussi)
            site = r.liste;
        derniereRaisonLecture = r.raison;
    }
    ++lectures;
    if (! r.reussi && suivi)
        suivi ("catalogue: " + r.raison);
    // Announced before the synchronisation, which can take long, so the new list shows while
    // sounds are still going in.
    annoncer();
    if (! r.reussi)
        return;

    Synchronisation (presets, samples, fichierRegistre, rappels()).executer (r.liste);
    relireOffres();
    annoncer();
}

Synchronisation::Rappels SonsDuSite::rappels()
{
    Synchronisation::Rappels rappels;
    rappels.shouldStop = [this] { return threadShouldExit(); };
    rappels.progression = [this] (const juce::String& t) { progression (t); };
    // The offers are read again first, so listeners woken by the message find them up to date.
    rappels.announce = [this] { relireOffres(); annoncer(); };
    rappels.recevoir = [this] (const CloudPreset& son, const juce::File& cible) { return recevoirPaquet (son, cible); };
    rappels.echec = [this] (const juce::String& nom, const juce::String& t) { noterRaison (nom, t); };
    rappels.avis = [this] (const juce::String& t)
    {
        {
            const juce::ScopedLock l (verrou);
            dernierAvis = t;
        }
        if (suivi)
            suivi (t);
        annoncer();
    };
    // Lets a requested sound go in during a long synchronisation instead of after it. The registry
    // file can change in this call, so a copy held in memory across it would be out of date.
    rappels.betweenSounds = [this] { servirDemandes(); };
    return rappels;
}

bool SonsDuSite::recevoirPaquet (const CloudPreset& son, const juce::File& cible)
{
    const auto nom = NomSon::pour (son.name);
    if (son.downloadUrl.isEmpty())
        return noterRaison (nom, "no pack address"), false;
    if (client.telecharger (son.downloadUrl, cible, ClientSite::Limit::paquet(), son.sha256))
    {
        // Shared by requests and synchronisation, so a download from either one clears a failed
        // read.
        noteReachable();
        return true;
    }
    noterRaison (nom, client.reason());
    return false;
}

void SonsDuSite::installerALaDemande (const CloudPreset& son)
{
    const auto nom = NomSon::pour (son.name);
    bool reussi = false;
    juce::String pourquoi;
    // A preset already there, in any letter case, counts as success: nothing is downloaded and the
    // registry is left alone.
    if (NomSon::presetExistant (presets, nom) != juce::File())
        reussi = true;
    else if (! NomSon::installable (nom))
        pourquoi = "the name cannot be installed";
    else if (son.downloadUrl.isEmpty())
        pourquoi = "no pack address";
    else
    {
        progression ("Downloading " + nom + "...");
        const auto paquet = Telechargements::paquetTemporaire (nom);
        if (paquet == juce::File())
            pourquoi = "no download folder";
        else if (! recevoirPaquet (son, paquet))
            pourquoi = client.reason();
        else
        {
            juce::File dossier;
            // Handed to the installer to run before the files move. It replaces older entries with
            // this id and returns whether the record reached the disk; if the program ends after
            // that, settleInterrupted can find the entry.
            const auto noteInstalling = [&] (const juce::File& d)
            {
                auto registre = Registres::lire (fichierRegistre, "SonsDuSite");
                Registres::oublier (registre, son.id);
                Registres::noteInstalling (registre, son, nom, d);
                return Registres::ecrire (registre, fichierRegistre);
            };
            const auto preset = Installation::installer (paquet, nom, presets, samples, false, &pourquoi, &dossier, noteInstalling);
            if (preset != juce::File())
            {
                // Comes before noterInstalle, which takes the print of the preset as it then
                // stands; a later write to the preset would look like a change made by the player.
                Installation::ecrireFiche (preset, son);
                auto registre = Registres::lire (fichierRegistre, "SonsDuSite");
                // Removes the "installation" entry written before the moves, so that the
                // "installe" one takes its place.
                Registres::oublier (registre, son.id);
                Registres::noterInstalle (registre, son, nom, preset, dossier);
                Registres::ecrire (registre, fichierRegistre);
                reussi = true;
            }
        }
        Telechargements::effacer (paquet);
    }
    {
        // The end of the work and its outcome are stored under one lock, so a reader does not see
        // the sound idle with its result still missing.
        const juce::ScopedLock l (verrou);
        enInstallation = {};
        texteStatut = {};
        if (reussi)
            raisons.remove (juce::StringRef (nom));
        else
        {
            echecs.addIfNotAlreadyThere (nom);
            raisons.set (nom, pourquoi);
        }
    }
    if (! reussi && suivi)
        suivi (nom + ": " + pourquoi);
    annoncer();
}
