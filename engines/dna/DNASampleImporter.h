#pragma once
#include "engines/dna/DNAInstrument.h"
#include <juce_core/juce_core.h>
#include <cstdint>
#include <vector>

/** Turns dropped recordings into zones of an instrument: finds each file's note by its pitch and
    its velocity layer by its name, copies it into the folder's "samples" and writes the new zone
    and the note's grid anchor into instrument.json (through DNAInstrumentLoader::modifier). The
    folder watcher picks the change up; the engine then analyses the new zones.
    Thread: a worker (reads and copies files); allocates. */
class DNASampleImporter
{
public:
    DNASampleImporter() = delete;

    /** What an import did. */
    struct Bilan
    {
        int32_t added = 0;          ///< zones for a note and layer that had none
        int32_t replaced = 0;       ///< zones put in place of zones of the same note and layer
        juce::StringArray refused;  ///< one line per file not imported, and a write error
        juce::StringArray imported; ///< one line per imported file
        /** A recording holding two notes: not imported until the player says which note it is. */
        struct TwoNotes
        {
            juce::String file;      ///< the absolute path, to import again with the chosen note
            int first = -1, second = -1;
            bool firstLouder = true;
        };
        std::vector<TwoNotes> twoNotes;
    };

    /** Imports the absolute paths in order into the instrument's folder, with its velocity layers.
        Each file's note is its measured pitch (a file whose two strongest attacks have different
        notes waits in twoNotes instead), or `note` for every file when it is 0..127. */
    static Bilan importer (const DNAInstrument& instrument, const juce::StringArray& files, int note = -1);

    /** The question about a two-note recording: "NAME holds two notes: G3 (55), the louder, then
        C4 (60). Which note is it?". Thread: any. */
    static juce::String question (const Bilan::TwoNotes& file);

    /** The layer a file name selects: the first "v" + digits (not after a letter, not followed by
        a letter) whose value falls in a layer; else "mf" when there is one, else the first layer;
        empty without layers. */
    static juce::String coucheDuNom (const juce::String& stem, const std::vector<DNAInstrument::VelocityLayer>& layers);

    /** The editor's status line: "Imported n sample(s) (r replaced), k refused: ... ." */
    static juce::String ligneEtat (const Bilan& bilan);
};
