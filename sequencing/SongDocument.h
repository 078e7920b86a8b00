#pragma once
#include "sequencing/SeqEngine.h"

/** The song as a document: its title and saved state, new, open, save and export, with the
    status line each leaves. An imported MIDI file stays untitled (the song keeps its name only in
    `Song::title`), so Save asks where to keep it and never writes the song's MPE export over the
    user's MIDI file. Files are written through a temporary file beside the target. Thread: message. */
namespace Seq::SongDocument
{
/** ".mid" or ".midi", in any case. */
bool isMidiFile (const juce::File&);
/** The song file's name without extension, else the imported file's name, else "Untitled". */
juce::String name (const Song&);
/** The name followed by "  -  saved" when the song has its song file and no change since,
    else by "  -  not saved" (a new or imported song has never been saved). */
juce::String titleText (const Song&);

/** The name Save As proposes in `folder`: the document's name with ".ondaseq". */
juce::File proposedSaveFile (const Song&, const juce::File& folder);
/** What a Save As choice writes: an extension other than mid, midi or ondaseq becomes .ondaseq. */
juce::File saveChoice (const juce::File& chosen);
/** What an export choice writes: always the .mid extension. */
juce::File exportChoice (const juce::File& chosen);

/** The outcome of an operation: whether it worked and the status line's text. */
struct Result
{
    bool ok = false;
    juce::String status;
};

/** Writes the song: a MIDI file for .mid/.midi (the document stays as it was: a MIDI file keeps
    no clips), else the song file, which becomes the document and is marked saved. A failure
    leaves the document, its saved state and the file on disk as they were. */
Result saveTo (Song&, const juce::File&);
/** The whole song as a MIDI file from beat 0 (the document is not changed). */
Result exportMidi (Song&, const juce::File&);
/** Stops the transport, loads the file, holds the tempo inside 20..300 and, stopped, goes back
    to beat 0. */
Result openFile (Song&, Engine&, const juce::File&);
/** Stops the transport and empties the song: no clips, loop 0..16, untitled, no history, saved.
    The track name, tempo and length stay. */
void newSong (Song&, Engine&);

/** The beats the arrangement shows across its width after an open: the end of the last clip,
    at least 16 beats, and a tenth more. Caller holds the song's lock. */
double fitBeats (const Song&);
} // namespace Seq::SongDocument
