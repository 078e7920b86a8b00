/*
 * Handles the instrument folder from the tab: opening, creating and emptying it, importing dropped
 * recordings, and comparing a zone's sample with another file. Dialogs answer through callbacks,
 * each passing its result to a method such as surNomChoisi() or surImport() that does the work.
 * Emptying is split in two: surViderConfirme() stops the sound, asks the workers to end and sets a
 * flag, and poursuivreVider() moves the files once they have ended. After an import or an emptying
 * the folder is loaded again at once through rechargerMaintenant(). The status line
 * texteScoreModele tells the user where each of these stands.
 */
#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAComparaison.h"
#include "engines/dna/DNADossiers.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAEngine.h"
#include "instrument/EcouteHote.h"
#include "ui/kit/Dialogs.h"

void DNAPanel::rechargerMaintenant()
{
    auto& w = moteur.watcher;
    // The signature is taken before the load, not after it. If a file changes while charger()
    // runs, the stored signature then differs from the folder's and the change can still be
    // noticed.
    const auto signature = w.signature();
    w.pendingSignature = signature;
    w.loadedSignature = signature;
    w.charger();
}

void DNAPanel::choisirDossier()
{
    Dialogs::get().chooseFile (selecteurFichier, "Choose an instrument folder (with instrument.json)",
                               DNADossiers::dossierInstruments (moteur.watcher.folder), {}, true,
                               [this] (juce::File chosen) { surDossierChoisi (chosen); });
}

void DNAPanel::surDossierChoisi (const juce::File& chosen)
{
    // Anything that is not an existing directory, an empty File included, is dropped without a
    // message.
    if (! chosen.isDirectory())
        return;
    if (! moteur.ouvrir (chosen))
        montrerErreur ("No instrument here", DNADossiers::pasDInstrument (chosen));
}

void DNAPanel::creerInstrument()
{
    // The panel may be destroyed while the prompt is open, so the callback holds a SafePointer,
    // which turns null with it.
    juce::Component::SafePointer<DNAPanel> self (this);
    Dialogs::get().namePrompt ("New instrument", {}, [self] (bool ok, juce::String name)
    {
        if (ok && self != nullptr)
            self->surNomChoisi (name);
    });
}

// Returns true only when the folder was both made and opened. `why`, when given, receives the
// reason for a failure, or the creation's own message on success, which may be empty.
bool DNAPanel::surNomChoisi (const juce::String& typed, juce::String* why)
{
    const auto r = DNADossiers::creerInstrument (DNADossiers::dossierInstruments (moteur.watcher.folder), typed);
    if (! r.ok)
    {
        // A failure without a title means no name was given: no dialog is shown, and only `why`
        // tells of it.
        if (r.titre.isNotEmpty())
            montrerErreur (r.titre, r.message);
        // The paragraphs of the dialog are joined into one line: title "A" with message "B\n\nC"
        // becomes "A: B C".
        if (why != nullptr)
            *why = r.titre.isNotEmpty() ? r.titre + ": " + r.message.replace ("\n\n", " ") : juce::String ("no name was given");
        return false;
    }
    // The new folder is left on disk when it cannot be opened, and the message gives its path.
    if (! moteur.ouvrir (r.dossier))
    {
        montrerErreur ("Made, but not opened", DNADossiers::pasOuvert (r.dossier));
        if (why != nullptr)
            *why = DNADossiers::pasOuvert (r.dossier);
        return false;
    }
    if (r.message.isNotEmpty())
        Dialogs::get().information ("New instrument", "Made in " + r.dossier.getFullPathName() + ". " + r.message);
    if (why != nullptr)
        *why = r.message;
    return true;
}

void DNAPanel::demanderVider()
{
    const auto instrument = moteur.slot.courant();
    // Without a loaded instrument the question is still asked, with a count of 0.
    const int zones = instrument != nullptr ? (int) instrument->zones.size() : 0;
    juce::Component::SafePointer<DNAPanel> self (this);
    Dialogs::get().confirm ("Clear this instrument?", DNADossiers::questionVider (zones, moteur.watcher.folder), "Clear",
                            [self] (bool ok)
                            {
                                if (ok && self != nullptr)
                                    self->surViderConfirme();
                            });
}

// Asks both workers to end; travailleursArretes() is what tells when they have.
void DNAPanel::arreterTravailleurs()
{
    moteur.analysis.arreter();
    moteur.calibration.stopRequested.store (true);
}

void DNAPanel::surViderConfirme()
{
    // Quiet everything that reads or writes the folder; the files move on a later tick, once the
    // analysis and the calibration threads have ended.
    fileCalibration.clear();
    if (hote.getOwner() == this)
        hote.stop();
    arreterTravailleurs();
    moteur.ab.playing.store (false);
    moteur.autoAnalysed.clear();
    // From here poursuivreVider() has work to do. The flag stays set, and the panel counts as
    // waiting, until the workers have ended.
    viderEnAttente = true;
    texteScoreModele = juce::String (juce::CharPointer_UTF8 ("Clearing\xe2\x80\xa6 waiting for analysis and calibration to stop"));
    majProprietes();
    repaint();
    // The heartbeat may be at rest, and without it the pending emptying would never be taken up.
    PollTicker::join (*this, 100);
}

void DNAPanel::poursuivreVider()
{
    if (! viderEnAttente)
        return;
    arreterTravailleurs();   // a load meanwhile may have started an analysis again
    // Returns with the flag still set, so the next call tries again.
    if (! travailleursArretes())
        return;
    // Lowered before the files are moved, so the emptying is done once even when it fails; another
    // try needs a new confirmation.
    viderEnAttente = false;
    const auto r = DNADossiers::viderInstrument (moteur.watcher.folder, horlogeSauvegarde);
    // Loaded again on success and on failure alike, so the tab shows what the folder now holds.
    rechargerMaintenant();
    if (r.ok)
        texteScoreModele = DNADossiers::ligneVide (r.dossier);
    else
    {
        // Removes the "Clearing" text, which would otherwise stay beside the error.
        texteScoreModele = {};
        montrerErreur (r.titre, r.message);
    }
    majBoutons();
    repaint();
}

bool DNAPanel::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (juce::File (f).hasFileExtension ("wav;aif;aiff;flac"))
            return true;
    return false;
}

void DNAPanel::fileDragEnter (const juce::StringArray&, int, int)
{
    survolDepot = true;
    repaint();
}

void DNAPanel::fileDragExit (const juce::StringArray&)
{
    survolDepot = false;
    repaint();
}

void DNAPanel::filesDropped (const juce::StringArray& files, int, int)
{
    survolDepot = false;
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
    {
        montrerErreur ("No instrument", "Open an instrument folder first (Open...).");
        repaint();
        return;
    }
    // The count is of everything dropped, before the importer has looked at the files.
    texteScoreModele = "Importing " + juce::String (files.size()) + " file(s)...";
    juce::Component::SafePointer<DNAPanel> self (this);
    // The instrument open at the time of the drop goes along with the files, and the result comes
    // back to surImport() if the panel still exists.
    moteur.imports.ajouter (instrument, files, [self] (const DNASampleImporter::Bilan& bilan)
    {
        if (self != nullptr)
            self->surImport (bilan);
    });
    majProprietes();
    repaint();
    PollTicker::join (*this, 100);   // the tick clears the busy mark once the import is back
}

void DNAPanel::surImport (const DNASampleImporter::Bilan& bilan)
{
    texteScoreModele = DNASampleImporter::ligneEtat (bilan);
    repaint();
    // The new zones are loaded before any question about notes is asked, so an answer is applied
    // to an instrument that already has them.
    rechargerMaintenant();
    majProprietes();
    importNotes (bilan.twoNotes);
}

// Asks about one recording at a time. The list is taken by value and shortened: with A and B
// waiting, A is asked first, its answer calls this again with B alone, and then the empty list
// ends the chain.
void DNAPanel::importNotes (std::vector<DNASampleImporter::Bilan::TwoNotes> waiting)
{
    if (waiting.empty())
        return;
    const auto t = waiting.front();
    waiting.erase (waiting.begin());
    juce::Component::SafePointer<DNAPanel> self (this);
    Dialogs::get().choose ("Two notes", DNASampleImporter::question (t),
                           { DNAInstrumentLoader::nomNote (t.first), DNAInstrumentLoader::nomNote (t.second) },
                           [self, t, waiting] (int choice)
                           {
                               if (self == nullptr)
                                   return;
                               // Read again here, because another instrument may have been opened
                               // while the question stood.
                               const auto instrument = self->moteur.slot.courant();
                               // A negative choice skips this recording; the ones after it are
                               // still asked about.
                               if (choice >= 0 && instrument != nullptr)
                               {
                                   self->texteScoreModele = "Importing " + juce::File (t.file).getFileName() + "...";
                                   // The same file is imported again, this time with the note the
                                   // user picked: choice 0 gives t.first, any other t.second. Its
                                   // result passes through surImport() like the first one.
                                   self->moteur.imports.ajouter (instrument, juce::StringArray (t.file), [self] (const DNASampleImporter::Bilan& bilan)
                                   {
                                       if (self != nullptr)
                                           self->surImport (bilan);
                                   }, choice == 0 ? t.first : t.second);
                                   self->majProprietes();
                                   self->repaint();
                                   PollTicker::join (*self, 100);
                               }
                               self->importNotes (waiting);
                           });
}

// Compares the selected zone with a file that is already known, without opening a chooser. With no
// valid zone nothing happens.
void DNAPanel::comparerAvec (const juce::File& other)
{
    const auto instrument = moteur.slot.courant();
    const int zone = zoneChoisie;
    if (instrument != nullptr && zone >= 0 && zone < (int) instrument->zones.size())
        comparer (instrument, zone, DNAInstrumentLoader::dansLeDossier (instrument->folder, instrument->zones[(size_t) zone].sample), other);
}

void DNAPanel::choisirComparaison()
{
    const auto instrument = moteur.slot.courant();
    const int zone = zoneChoisie;
    if (instrument == nullptr || zone < 0 || zone >= (int) instrument->zones.size())
        return;
    const auto reference = DNAInstrumentLoader::dansLeDossier (instrument->folder, instrument->zones[(size_t) zone].sample);
    // The callback keeps the instrument, zone and reference from the moment the chooser opened, so
    // selecting another cell meanwhile does not change what is compared.
    Dialogs::get().chooseFile (selecteurFichier, "Compare with...", reference.getParentDirectory(), "*.wav;*.aif;*.aiff;*.flac", false,
                               [this, instrument, zone, reference] (juce::File other)
                               {
                                   if (other.existsAsFile())
                                       comparer (instrument, zone, reference, other);
                               });
}

void DNAPanel::comparer (std::shared_ptr<const DNAInstrument> instrument, int zone, const juce::File& reference, const juce::File& other)
{
    if (instrument == nullptr || zone < 0 || zone >= (int) instrument->zones.size())
        return;
    comparaisonEnCours.store (true);
    texteScoreModele = "Comparing with " + other.getFileName() + "...";
    majBoutons();
    repaint();
    // The weights and the note are copied out first, so the job works on its own values and needs
    // nothing from the panel.
    const auto weights = instrument->scoreWeights;
    const int note = instrument->zones[(size_t) zone].note;
    lancerTravail ("compare", [reference, other, note, weights] (const std::atomic<bool>&)
    {
        const auto line = DNAComparaison::comparer (reference, other, note, weights);
        // The worker does not touch the panel: the line of text travels in this function, which
        // runs on the message thread and also lowers the busy flag.
        return std::function<void (DNAPanel&)> ([line] (DNAPanel& panel)
        {
            panel.texteScoreModele = line;
            panel.comparaisonEnCours.store (false);
            panel.majBoutons();
            panel.majProprietes();
            panel.repaint();
        });
    });
}
