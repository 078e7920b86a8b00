#pragma once
#include <juce_core/juce_core.h>
#include <functional>

/** The whole-folder operations of the DNA tab without their windows: the instruments folder, a new
    empty instrument, the clearing of an instrument into a dated backup beside it, and the texts the
    tab shows for them. The tab asks, quiets the engine and reloads; this only touches files.
    Thread: message (or a test); reads and writes the disk. */
class DNADossiers
{
public:
    DNADossiers() = delete;

    /** What an operation did: ok, or a warning's title and text (both empty when nothing was asked
        for, such as a name of spaces only). `dossier` is the folder made or the backup folder. */
    struct Resultat
    {
        bool ok = false;
        juce::String titre, message;
        juce::File dossier;
    };

    /** Writes a parsed value as a file; DNAInstrumentLoader::ecrireJson unless a test replaces it. */
    using Writer = std::function<juce::Result (const juce::File&, const juce::var&)>;

    /** Where new instruments and backups go: the parent of `current`, or with no current
        instrument the parent of the settings' instrument folder. */
    static juce::File dossierInstruments (const juce::File& current);

    /** The new instrument's object: the template's keys in order, "name" holding `name` with its
        double quotes turned into apostrophes. */
    static juce::var modele (const juce::String& name);

    /** Makes the instrument `typed` (trimmed) in `parent`: the folder (legalFileName of it), its
        samples folder and instrument.json. A failed write deletes the new folder. A made
        instrument's message says what the name lost to become a folder name (empty when
        nothing). */
    static Resultat creerInstrument (const juce::File& parent, const juce::String& typed, Writer ecrire = {});

    /** The free backup folder for `folder` at time `t`: "<name>-backup-%Y-%m-%d-%H%M%S", then
        "-2", "-3", ... while the name is taken. */
    static juce::File backupFolder (const juce::File& folder, juce::Time t);

    /** Clears `folder`: instrument.json copied, samples and analysis moved into the backup, an empty
        samples made, zones and anchors emptied in instrument.json. The caller has stopped every
        worker that writes into the folder. */
    static Resultat clearInstrument (const juce::File& folder, const std::function<juce::Time()>& clock, Writer ecrire = {});

    /** The confirmation text of Clear for `zones` zones of `folder`. */
    static juce::String clearQuestion (int zones, const juce::File& folder);
    /** The message of "No instrument here" for the chosen folder. */
    static juce::String noInstrumentText (const juce::File& chosen);
    /** The message of "Made, but not opened". */
    static juce::String notOpenedText (const juce::File& made);
    /** The status line after a clear. */
    static juce::String clearedLine (const juce::File& backup);
};
