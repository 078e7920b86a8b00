#pragma once
#include "online/ClientSite.h"
#include "online/CloudPreset.h"
#include "online/Synchronisation.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>

/** The catalogue service: a background thread that, once per start, installs the sounds and DNA
    instruments delivered with the application, reads the online catalogue and brings the user's
    presets in step with it, then installs the sounds asked for one at a time and reads the
    catalogue again when asked. Every visible change is announced by a change message.

    The owner starts it once with lancer() and is its change listener; the sound browser reads
    its list and states and queues installations. The operations below lock only for short
    copies; all network and file work happens on the service's thread.
    Thread: the public operations are for the message thread (any thread is safe); run and the
    work it calls are the worker's. */
class SonsDuSite : public juce::ChangeBroadcaster, public juce::Thread
{
public:
    SonsDuSite();
    /** Cuts the transfer in progress, then stops the thread (at most 10 s). */
    ~SonsDuSite() override;

    /** Stores the folders and the registry file and starts the thread at low priority; a second
        call does nothing. */
    void lancer (const juce::File& presets, const juce::File& samples, const juce::File& registre);

    /** Queues an installation of the sound (no duplicates; clears its earlier failure). */
    void demander (const CloudPreset& son);

    /** Queues the player's answer to the update offered for this sound (file name), clearing its
        earlier failure. An update that fails (a download stopped halfway, a full disk) marks the
        sound failed (aEchoue, raison), says "<name> was not updated: <why>." in avis() and asks a
        new read of the catalogue. */
    void choisir (const juce::String& nom, Synchronisation::Choice choix);
    /** True when an update of this sound (file name) waits for the player's choice and the
        catalogue can be reached (never while etat() is 2). */
    bool miseAJourOfferte (const juce::String& nom) const;
    /** True when the installed sound (file name) is the player's own copy beside a newer
        catalogue version (Synchronisation::ownCopies): it keeps its own description. */
    bool isOwnCopy (const juce::String& nom) const;
    /** The last thing done that the player should know (where an older version went); empty
        when none. */
    juce::String avis() const;
    /** What the install of the delivered sounds could not do this start, in a few words (how
        many and why, the damaged packs by name; SonsLivres::Bilan::resume); empty when all went
        in or before it ended. */
    juce::String deliveredNotice() const;

    juce::Array<CloudPreset> listeDuSite() const;
    /** 0: not read yet or a read pending; 1: the last read succeeded, or a download did since;
        2: it failed. */
    int etat() const;
    /** The progress text; empty when idle. */
    juce::String statut() const;
    /** True while the sound (file name) is being installed or is queued. */
    bool enCours (const juce::String& nom) const;
    /** True when the last installation asked for this sound (file name) failed. */
    bool aEchoue (const juce::String& nom) const;
    /** Asks a new read after a finished one: the state goes back to 0. */
    void reessayer();
    /** Asks a new read, keeping the state and the list shown meanwhile. */
    void rafraichir();

    /** Why the last read failed; empty after a success, a read's or a download's. */
    juce::String raisonLecture() const;
    /** Why the last installation of this sound (file name) failed; empty when it did not. */
    juce::String raison (const juce::String& nom) const;

    /** True when a start with these folders (as lancer takes them) has delivered sounds, effect
        chains or DNA instruments still to install: the first start, or one after a start that a
        full disk or a kill cut short. Thread: any (reads files). */
    static bool deliveredToInstall (const juce::File& presets, const juce::File& registre);

    /** The folders of the delivered sounds and DNA instruments; empty Files when absent. */
    static juce::File dossierSonsLivres();
    static juce::File dossierDnaLivre();

    /** Milliseconds the thread waits after starting before any work (set before lancer). */
    int attenteAuDepartMs = 3000;
    /** Called on the service's thread with every progress text and every failure's reason
        (set before lancer; may be empty). */
    std::function<void (const juce::String&)> suivi;
    /** True once the first read and its synchronisation have ended. */
    bool premierTourFini() const { return premierTour; }
    /** True once the delivered sounds, effect chains and DNA instruments are in place. */
    bool livresInstalles() const { return livres; }
    /** How many change messages were sent so far. */
    int changementsAnnonces() const { return annonces; }
    /** How many reads of the catalogue have ended so far, successful or not. */
    int lecturesFinies() const { return lectures; }
    /** How many reads asked for after the first (reessayer, rafraichir) have ended with their
        synchronisation, successful or not. */
    int rereadsFinished() const { return rereads; }

private:
    void run() override;
    void lireLeSite();
    void installerALaDemande (const CloudPreset& son);
    void servirDemandes();
    Synchronisation::Rappels rappels();
    void relireOffres();
    bool recevoirPaquet (const CloudPreset& son, const juce::File& cible);
    void progression (const juce::String& texte);
    void noterRaison (const juce::String& nom, const juce::String& texte);
    /** An update the player chose that could not be carried out (see choisir). */
    void updateFailed (const juce::String& nom);
    /** After a pack came down: a failed read's state and reason are cleared and a read is asked. */
    void noteReachable();
    void annoncer();

    juce::File presets, samples, fichierRegistre;
    juce::CriticalSection verrou;
    juce::String texteStatut;
    bool lance = false;
    juce::Array<CloudPreset> site, demandes;
    juce::Array<std::pair<juce::String, Synchronisation::Choice>> choix;
    juce::StringArray offertes, ownCopies;
    juce::String dernierAvis, deliveredNoticeText;
    juce::String enInstallation;
    juce::StringArray echecs;
    int etatLecture = 0;
    bool aRelire = false;
    juce::String derniereRaisonLecture;
    juce::StringPairArray raisons { false };

    ClientSite client;
    std::atomic<bool> premierTour { false }, livres { false };
    std::atomic<int> annonces { 0 }, lectures { 0 }, rereads { 0 };

    JUCE_DECLARE_NON_COPYABLE (SonsDuSite)
};
