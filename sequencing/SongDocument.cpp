/*
 * Runs the document commands on the song and turns each outcome into a status text. The song's
 * `file`, `title` and `dirty` carry the document state: `name` and `titleText` read them, `saveTo`
 * and `newSong` set them. The extension of the chosen file decides which format `saveTo` writes.
 * Opening and starting anew both stop the transport before the song is replaced.
 */
#include "sequencing/SongDocument.h"
#include "sequencing/SeqSongFile.h"
#include "sequencing/SongTransport.h"

namespace Seq::SongDocument
{
bool isMidiFile (const juce::File& f)
{
    return f.hasFileExtension ("mid;midi");
}

juce::String name (const Song& song)
{
    if (song.file != juce::File())
        return song.file.getFileNameWithoutExtension();
    return song.title.isNotEmpty() ? song.title : juce::String ("Untitled");
}

juce::String titleText (const Song& song)
{
    // A song that has no song file of its own (new, or imported from a MIDI file) was never saved.
    const bool saved = ! song.dirty && song.file != juce::File();
    return name (song) + (saved ? "  -  saved" : "  -  not saved");
}

juce::File proposedSaveFile (const Song& song, const juce::File& folder)
{
    // A title may hold characters that a file name cannot, such as a slash, so it is made legal
    // first.
    return folder.getChildFile (juce::File::createLegalFileName (name (song)) + ".ondaseq");
}

juce::File saveChoice (const juce::File& chosen)
{
    // An unknown extension is replaced, not appended to: "tune.txt" becomes "tune.ondaseq".
    return chosen.hasFileExtension ("mid;midi;ondaseq") ? chosen : chosen.withFileExtension (".ondaseq");
}

juce::File exportChoice (const juce::File& chosen)
{
    return chosen.withFileExtension ("mid");
}

Result saveTo (Song& song, const juce::File& file)
{
    if (isMidiFile (file))
    {
        if (! song.writeMidi (file, true))
            return { false, "Could not save " + file.getFullPathName() };
        return { true, "Saved: " + file.getFileName() };
    }
    juce::String reason;
    if (! SongFile::saveSongFile (song, file, &reason))
        return { false, "Could not save " + file.getFullPathName() + (reason.isNotEmpty() ? " (" + reason + ")" : juce::String()) };
    {
        // Reached only after a successful write, so a failed save keeps the old file, title and
        // dirty flag.
        const juce::ScopedLock sl (song.lock);
        song.file = file;
        song.title = file.getFileNameWithoutExtension();
        song.dirty = false;
    }
    song.notifyChanged();
    return { true, "Saved: " + file.getFileName() };
}

Result exportMidi (Song& song, const juce::File& file)
{
    if (! song.writeMidi (file, true))
        return { false, "Could not export " + file.getFullPathName() };
    return { true, "Exported: " + file.getFileName() };
}

Result openFile (Song& song, Engine& engine, const juce::File& file)
{
    // A running recording is finished here, before the load replaces the song it belongs to. The
    // transport stays stopped when the load then fails.
    Transport::stop (engine);
    juce::String reason;
    if (! song.load (file, &reason))
        return { false, "Could not open " + file.getFileName() + (reason.isNotEmpty() ? ": " + reason : juce::String()) };
    // A file tempo of 400 becomes 300 in both song and engine, so the two agree before the next
    // start.
    Transport::alignTempo (song, engine);
    // Stopping a running transport leaves the cursor where it was, so it is reset here; while a
    // followed host still runs, the cursor is left alone.
    if (! Transport::runs (engine))
        engine.position = 0.0;
    if (isMidiFile (file))
        return { true, "Opened " + file.getFileName() + ". Save asks where to keep it; a song file (.ondaseq) keeps clips and all." };
    if (song.skippedOnLoad > 0)
        return { true, "Opened " + file.getFileName() + " (" + juce::String (song.skippedOnLoad) + " damaged notes left out)." };
    return { true, "Opened " + file.getFileName() + "." };
}

void newSong (Song& song, Engine& engine)
{
    Transport::stop (engine);
    {
        const juce::ScopedLock sl (song.lock);
        song.track.clips.clear();
        song.track.mute = false;
        song.track.solo = false;
        song.loopStart = 0.0;
        song.loopEnd = 16.0;
        song.file = juce::File();
        song.title = {};
        // The history goes with the clips, so undo cannot bring the former song back into the new
        // one.
        song.undo.clear();
        song.redo.clear();
        song.dirty = false;
        song.reindex();
    }
    song.notifyChanged();
}

double fitBeats (const Song& song)
{
    double extent = 16.0;
    for (const auto& c : song.track.clips)
        extent = std::max (extent, c.start + c.length);
    // A last clip ending at beat 40 gives 44; an empty song gives 17.6.
    return extent * 1.1;
}
} // namespace Seq::SongDocument
