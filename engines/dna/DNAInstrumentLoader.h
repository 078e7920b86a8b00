#pragma once
#include "engines/dna/DNAInstrument.h"
#include <functional>

/** Reads instrument.json into a DNAInstrument (every check, warning and error of the format),
    builds the zones' playable records (DNAZoneRecords), writes the file back, and finds an instrument folder.
    Thread: any; lire reads the disk (zone samples, attack residuals), ecrireJson and modifier write. */
class DNAInstrumentLoader
{
public:
    DNAInstrumentLoader() = delete;

    /** Fills `instrument` (default-constructed, with folder and document set) from the parsed root.
        False with one message in `error` when the file is rejected; warnings go into the instrument. */
    static bool lire (const juce::var& json, DNAInstrument& instrument, juce::String& error);

    /** Writes `value` as `file` through a temporary file beside it (UTF-8 without a byte-order mark,
        CR LF line ends). */
    static juce::Result ecrireJson (const juce::File& file, const juce::var& value);

    /** The instrument folder that `chosen` designates (itself or its parent, whichever holds
        instrument.json), or an empty path. */
    static juce::File trouverDossier (const juce::File& chosen);

    /** Re-reads the folder's instrument.json, lets `edit` change the parsed tree (existing keys keep
        their place, new keys are appended) and writes it back, all under one process-wide lock so
        that no writer's change is lost. `edit` returns false to write nothing. Thread: any but audio. */
    static juce::Result modifier (const juce::File& folder, const std::function<bool (juce::var& root)>& edit);

    /** "C4 (60)": the note's name with sharps and octave (60 is C4), then its number in brackets. */
    static juce::String etiquette (int note);
    /** "C4", "A#-1": the note's name and octave (60 is C4). */
    static juce::String nomNote (int note);

    /** True when v is a number (integer or floating) and finite; its value into out. */
    static bool nombre (const juce::var& v, double& out);
    /** True when v is an object holding the named property. */
    static bool a (const juce::var& v, const juce::Identifier& name);
    /** Reads one zone's dna; false when it is incomplete. */
    static bool lireDna (const juce::var& v, DNAInstrument::Dna& out);
    /** True when `zone` is an object whose "note" is the whole number `note` and whose "layer" is `layer`. */
    static bool memeZone (const juce::var& zone, int note, const juce::String& layer);
    /** The folder's child at `relative` when the path stays inside the folder, else an empty path. */
    static juce::File dansLeDossier (const juce::File& folder, const juce::String& relative);

private:
    static bool lireAncres (const juce::var& grid, DNAInstrument& instrument, juce::String& error);
    static bool lireCouches (const juce::var& grid, DNAInstrument& instrument, juce::String& error);
};
