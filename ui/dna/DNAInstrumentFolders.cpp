/*
 * Runs the instrument-folder actions of the tab: opening, creating, showing, reloading and
 * clearing a folder, and importing recordings into it. Most actions start with a dialog whose
 * answer arrives later in an on... method, which works through the engine reached by tab.moteur
 * and reports on the tab's status text or in an error dialog. Clearing takes two stages:
 * onClearConfirmed() asks the workers to stop and sets clearPending, and continueClear(), called
 * from the tab's tick, moves the files once workersStopped() says so. Imports end in onImported(),
 * which reloads the folder and may ask about recordings with two notes, whose answers queue
 * further imports.
 */
#include "ui/dna/DNAInstrumentFolders.h"
#include "core/system/SystemeFichiers.h"
#include "engines/dna/DNADossiers.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "instrument/EcouteHote.h"
#include "ui/dna/DNAPanel.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/Utf8.h"

DNAInstrumentFolders::DNAInstrumentFolders (DNAPanel& owner) : tab (owner)
{
    const std::pair<juce::TextButton*, const char*> names[] {
        { &boutonVider, "boutonVider" }, { &boutonNouveau, "boutonNouveau" }, { &boutonOuvrir, "boutonOuvrir" },
        { &boutonMontrer, "boutonMontrer" }, { &boutonRelire, "boutonRelire" }, { &boutonAjouter, "boutonAjouter" },
    };
    // Sets the component names only; the visible button texts are separate and stay as they were.
    for (auto [b, n] : names)
        b->setName (n);
    boutonOuvrir.setTooltip ("Open another instrument folder (it must contain instrument.json)");
    boutonMontrer.setTooltip ("Show the instrument folder in the file manager");
    boutonRelire.setTooltip ("Read the folder again now (it is also re-read by itself when a file changes)");
    boutonNouveau.setTooltip ("Make a new, empty instrument next to the others, then add its samples (Add samples..., or drop "
                              "them on the grid). Nothing existing is touched: every instrument keeps its own folder.");
    boutonAjouter.setButtonText (utf8 ("Add samples\xe2\x80\xa6"));
    boutonAjouter.setTooltip ("Add recordings of single notes (wav, aif, flac) to this instrument; dropping them on the tab does the same");
    // The handlers can capture this directly because the buttons are members and go away together
    // with this object.
    boutonAjouter.onClick = [this] { chooseSamples(); };
    boutonVider.setTooltip ("Start again from new samples: every zone is removed, and the old samples and analyses are moved "
                            "to a backup folder next to the instrument (nothing is deleted)");
    boutonMontrer.onClick = [this] { showFolder(); };
    boutonRelire.onClick = [this] { reloadNow(); };
    boutonOuvrir.onClick = [this] { choisirDossier(); };
    boutonNouveau.onClick = [this] { creerInstrument(); };
    boutonVider.onClick = [this] { demanderVider(); };
    backupClock = [] { return juce::Time::getCurrentTime(); };
    // Both this test and the clock are replaceable function members, so continueClear() must go
    // through them rather than ask the threads or the system time itself.
    workersStopped = [this] { return ! tab.moteur.analysis.isThreadRunning() && ! tab.moteur.calibration.isThreadRunning(); };
}

void DNAInstrumentFolders::reloadNow()
{
    auto& w = tab.moteur.watcher;
    // Read once, before the load, and stored in both fields, so they describe the same state of
    // the folder. Setting only one would leave the watcher with two different signatures.
    const auto signature = w.signature();
    w.pendingSignature = signature;
    w.loadedSignature = signature;
    w.charger();
}

void DNAInstrumentFolders::choisirDossier()
{
    Dialogs::get().chooseFile (tab.selecteurFichier, "Choose an instrument folder (with instrument.json)",
                               DNADossiers::dossierInstruments (tab.moteur.watcher.folder), {}, true,
                               [this] (juce::File chosen) { onFolderChosen (chosen); });
}

void DNAInstrumentFolders::onFolderChosen (const juce::File& chosen)
{
    // An empty File or a path that is not a folder ends here without a message.
    if (! chosen.isDirectory())
        return;
    if (! tab.moteur.ouvrir (chosen))
        DNAPanel::montrerErreur ("No instrument here", DNADossiers::noInstrumentText (chosen));
}

void DNAInstrumentFolders::creerInstrument()
{
    // The answer can come after the tab is gone. The SafePointer then reads as null, and this
    // object is reached through the tab instead of through a captured this.
    juce::Component::SafePointer<DNAPanel> self (&tab);
    Dialogs::NameAsk ask { "New instrument",
                           "Name it. A folder of that name is made next to the other instruments, empty and ready for your "
                           "samples. Nothing already there is touched.",
                           {}, "Create", "nom", "Name:",
                           [] (const juce::String& typed)
                           {
                               return typed.trim().isEmpty() ? juce::String ("Type a name for the new instrument first.") : juce::String();
                           } };
    Dialogs::get().askName (ask, [self] (bool ok, juce::String name)
    {
        if (ok && self != nullptr)
            self->folders.onNameChosen (name);
    });
}

// There are two ways to fail: the folder was not made, or it was made but could not be opened. In
// the second case the result is false although the new folder stays on disk.
bool DNAInstrumentFolders::onNameChosen (const juce::String& typed, juce::String* why)
{
    const auto r = DNADossiers::creerInstrument (DNADossiers::dossierInstruments (tab.moteur.watcher.folder), typed);
    if (! r.ok)
    {
        // A failure without a title shows no dialog; why still receives a reason. The paragraph
        // breaks of the message become spaces there, so that it reads as one line.
        if (r.titre.isNotEmpty())
            DNAPanel::montrerErreur (r.titre, r.message);
        if (why != nullptr)
            *why = r.titre.isNotEmpty() ? r.titre + ": " + r.message.replace ("\n\n", " ") : juce::String ("no name was given");
        return false;
    }
    if (! tab.moteur.ouvrir (r.dossier))
    {
        DNAPanel::montrerErreur ("Made, but not opened", DNADossiers::notOpenedText (r.dossier));
        if (why != nullptr)
            *why = DNADossiers::notOpenedText (r.dossier);
        return false;
    }
    // Success can carry a message too, and the user is told as well as the caller.
    if (r.message.isNotEmpty())
        Dialogs::get().information ("New instrument", "Made in " + r.dossier.getFullPathName() + ". " + r.message);
    if (why != nullptr)
        *why = r.message;
    return true;
}

void DNAInstrumentFolders::demanderVider()
{
    const auto instrument = tab.moteur.slot.courant();
    // With no instrument loaded the question is asked with a count of 0 zones.
    const int zones = instrument != nullptr ? (int) instrument->zones.size() : 0;
    juce::Component::SafePointer<DNAPanel> self (&tab);
    Dialogs::get().confirm ("Clear this instrument?", DNADossiers::clearQuestion (zones, tab.moteur.watcher.folder), "Clear",
                            [self] (bool ok)
                            {
                                if (ok && self != nullptr)
                                    self->folders.onClearConfirmed();
                            });
}

// The calibration only gets a flag and ends in its own time, so a caller has to check
// workersStopped() before touching the files.
void DNAInstrumentFolders::stopWorkers()
{
    tab.moteur.analysis.arreter();
    tab.moteur.calibration.stopRequested.store (true);
}

// The calibration queue has to be emptied as well as the running calibration stopped, otherwise
// the next queued cell could start while the clear is waiting.
void DNAInstrumentFolders::onClearConfirmed()
{
    // Quiet everything that reads or writes the folder; the files move on a later tick, once the
    // analysis and the calibration threads have ended.
    tab.calibrationControls.fileCalibration.clear();
    // Stops the playing only when this tab owns it; another owner's is left alone.
    if (tab.hote.getOwner() == &tab)
        tab.hote.stop();
    stopWorkers();
    tab.moteur.ab.playing.store (false);
    tab.moteur.autoAnalysed.clear();
    clearPending = true;
    tab.texteScoreModele = juce::String (juce::CharPointer_UTF8 ("Clearing\xe2\x80\xa6 waiting for analysis and calibration to stop"));
    tab.publishProperties();
    tab.repaint();
    // The clear goes on from the tab's tick, so the tick has to be running.
    tab.wake();
}

// Can be called on every tick: it does nothing without a confirmed clear, and while a worker still
// runs it leaves clearPending set and tries again next time.
void DNAInstrumentFolders::continueClear()
{
    if (! clearPending)
        return;
    stopWorkers();   // a load meanwhile may have started an analysis again
    if (! workersStopped())
        return;
    // Reset before the files move, so that one confirmation leads to one clear.
    clearPending = false;
    const auto r = DNADossiers::clearInstrument (tab.moteur.watcher.folder, backupClock);
    // Done whether the clear succeeded or not, so the tab shows what the folder holds now.
    reloadNow();
    if (r.ok)
        tab.texteScoreModele = DNADossiers::clearedLine (r.dossier);
    else
    {
        // Removes the waiting text, which would otherwise stay on the status line behind the
        // error.
        tab.texteScoreModele = {};
        DNAPanel::montrerErreur (r.titre, r.message);
    }
    tab.majBoutons();
    tab.repaint();
}

void DNAInstrumentFolders::showFolder()
{
    const auto folder = tab.moteur.watcher.folder;
    // The file manager is asked only for a folder that exists. On success the status text is left
    // as it was.
    if (folder == juce::File() || ! folder.isDirectory())
        tab.texteScoreModele = "Cannot show the folder: " + (folder == juce::File() ? juce::String ("no instrument folder") : folder.getFullPathName() + " does not exist");
    else if (! SystemeFichiers::montrer (folder))
        tab.texteScoreModele = "Cannot show the folder " + folder.getFullPathName() + ": the file manager did not start.";
    tab.publishProperties();
    tab.repaint();
}

void DNAInstrumentFolders::chooseSamples()
{
    juce::Component::SafePointer<DNAPanel> self (&tab);
    Dialogs::get().chooseFiles (tab.selecteurFichier, "Add samples to the instrument", Dialogs::lastFolder ("dnaSamples"),
                                "*.wav;*.aif;*.aiff;*.flac", Dialogs::keepingFilesFolder ("dnaSamples", [self] (juce::Array<juce::File> chosen)
    {
        juce::StringArray files;
        for (const auto& f : chosen)
            if (f.existsAsFile())
                files.add (f.getFullPathName());
        // If nothing usable was chosen, no import is queued and the status line does not change.
        if (self != nullptr && ! files.isEmpty())
            self->folders.importer (files);
    }));
}

void DNAInstrumentFolders::importer (const juce::StringArray& files)
{
    // The import is queued for the instrument that is current now; without one there is no folder
    // to import into.
    const auto instrument = tab.moteur.slot.courant();
    if (instrument == nullptr)
    {
        DNAPanel::montrerErreur ("No instrument", "Open an instrument folder first (Open...).");
        tab.repaint();
        return;
    }
    tab.texteScoreModele = "Importing " + juce::String (files.size()) + " file(s)...";
    juce::Component::SafePointer<DNAPanel> self (&tab);
    tab.moteur.imports.ajouter (instrument, files, [self] (const DNASampleImporter::Bilan& report)
    {
        if (self != nullptr)
            self->folders.onImported (report);
    });
    tab.publishProperties();
    tab.repaint();
    tab.wake();   // the tick clears the busy mark once the import is back
}

// The reload comes before the questions, so the recordings already imported are shown while the
// user is still choosing notes.
void DNAInstrumentFolders::onImported (const DNASampleImporter::Bilan& report)
{
    tab.texteScoreModele = DNASampleImporter::ligneEtat (report);
    tab.repaint();
    reloadNow();
    tab.publishProperties();
    importNotes (report.twoNotes);
}

// Handles one recording per call and passes the rest on by value. With {a, b}, the dialog for a
// keeps a copy of {b}; its answer calls this again with {b}, and then with an empty list, which
// ends the chain.
void DNAInstrumentFolders::importNotes (std::vector<DNASampleImporter::Bilan::TwoNotes> waiting)
{
    if (waiting.empty())
        return;
    const auto t = waiting.front();
    waiting.erase (waiting.begin());
    juce::Component::SafePointer<DNAPanel> self (&tab);
    Dialogs::get().choose ("Two notes", DNASampleImporter::question (t),
                           { DNAInstrumentLoader::nomNote (t.first), DNAInstrumentLoader::nomNote (t.second) },
                           [self, t, waiting] (int choice)
                           {
                               if (self == nullptr)
                                   return;
                               // Fetched again at answer time, because another instrument may have
                               // been loaded while the dialog was open.
                               const auto instrument = self->moteur.slot.courant();
                               // Choice 0 takes the first note and any higher one the second. A
                               // negative choice skips this recording only; the remaining
                               // questions still follow.
                               if (choice >= 0 && instrument != nullptr)
                               {
                                   self->texteScoreModele = "Importing " + juce::File (t.file).getFileName() + "...";
                                   self->moteur.imports.ajouter (instrument, juce::StringArray (t.file), [self] (const DNASampleImporter::Bilan& report)
                                   {
                                       if (self != nullptr)
                                           self->folders.onImported (report);
                                   }, choice == 0 ? t.first : t.second);
                                   self->publishProperties();
                                   self->repaint();
                                   self->wake();
                               }
                               // The next question does not wait for the import just queued, whose
                               // own result arrives separately in onImported().
                               self->folders.importNotes (waiting);
                           });
}
