#pragma once
#include "engines/dna/DNASampleImporter.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

class DNAPanel;

/** The DNA tab's instrument folder: the DNA INSTRUMENT card's New..., Open..., Show Folder, Reload
    and Clear... with their dialogs, and the recordings dropped on the tab, imported into the
    folder. The buttons are the tab's children, placed by the tab; the lines go to the tab's status
    line. A confirmed Clear waits on the tab's heartbeat for the workers to end. Thread: message. */
class DNAInstrumentFolders
{
public:
    /** Names and wires the buttons; the tab adds them among its children. */
    explicit DNAInstrumentFolders (DNAPanel& tab);

    /** Open...: the folder chooser, starting in the instruments folder. */
    void choisirDossier();
    void onFolderChosen (const juce::File& chosen);
    /** New...: asks for a name, makes the instrument beside the current one and opens it. */
    void creerInstrument();
    /** Makes and opens the instrument of the typed name; false when it was not made or not
        opened. `why` (when not null) gets the reason, or on success what the name lost to become
        a folder name (empty when nothing). */
    bool onNameChosen (const juce::String& typed, juce::String* why = nullptr);
    /** Clear...: asks first; then quiets the engine and waits (on the tick) for the analysis and the
        calibration to end before the files move into the backup. */
    void demanderVider();
    void onClearConfirmed();
    /** The heartbeat's part of a confirmed Clear: the files move once the workers have ended. */
    void continueClear();
    /** Loads the folder now; the watcher's own poll then sees no change. */
    void reloadNow();
    /** Shows the instrument folder in the file manager (argument list, no shell). */
    void showFolder();
    /** Add samples...: a chooser of several recordings (asynchronous), imported as a drop is. */
    void chooseSamples();
    /** Queues dropped recordings (wav, aif, aiff and flac) on the engine's imports. */
    void importer (const juce::StringArray& files);
    /** The import's result: the status line, then the folder loaded at once; a recording holding
        two notes is asked about (importNotes). */
    void onImported (const DNASampleImporter::Bilan& report);
    /** Asks which note each recording is, one after the other, and imports each at the note chosen
        (nothing for "Cancel"). */
    void importNotes (std::vector<DNASampleImporter::Bilan::TwoNotes> waiting);

    juce::TextButton boutonVider { "Clear..." }, boutonNouveau { "New..." }, boutonOuvrir { "Open..." },
        boutonMontrer { "Show Folder" }, boutonRelire { "Reload" }, boutonAjouter;
    /** A confirmed Clear waits for the workers to end. */
    bool clearPending = false;
    /** True once no worker writes into the folder (the analysis and calibration threads ended). */
    std::function<bool()> workersStopped;
    /** The clock that names a backup folder. */
    std::function<juce::Time()> backupClock;

private:
    void stopWorkers();
    DNAPanel& tab;
};
