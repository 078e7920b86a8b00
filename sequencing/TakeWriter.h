#pragma once
#include "sequencing/SeqSong.h"

/** Storing a demo take from the MIDI page: the notes of the selection (the piano roll's selected
    notes when it is the source, else the selected clips as heard with their controllers), and
    the writes of a selection or of the whole song into a take file. Thread: message. */
namespace Seq::TakeWriter
{
/** Where the selection comes from: the piano roll's clip (`fromPianoRoll`), else the lanes. */
struct Source
{
    bool fromPianoRoll = false;
    int track = 0, clipId = -1;
};

/** A gathered selection: notes and controllers in song time, timed from `start`. */
struct Selection
{
    std::vector<HeardNote> notes;
    std::vector<Cc> controllers;
    double start = 0.0;
};

/** How many notes storing the selection would write (the piano roll's count includes muted
    notes). Takes the song's lock. */
int selectionCount (Song&, const Source&);
/** The selection's notes and controllers. Takes the song's lock. */
Selection gather (Song&, const Source&);

/** The outcome of a store: whether a file was written, and the status text (empty: no message). */
struct Result
{
    bool written = false;
    juce::String status;
};
/** Writes a gathered selection as take `slot` (0..4) to `file`; nothing without notes. */
Result storeSelection (Song&, const Selection&, int slot, const juce::File& file);
/** Writes the whole song, timed from its first clip, as a take. A song without heard notes says
    "Nothing to store: the song has no notes."; a failed write names the file. */
Result storeSong (Song&, const juce::File& file);
} // namespace Seq::TakeWriter
