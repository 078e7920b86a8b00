#pragma once
#include "sequencing/SeqSong.h"
#include "sequencing/MidiFileReader.h"
#include "core/json/JsonLecture.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** The song file (.ondaseq, JSON), the import of Standard MIDI Files into a song and the MPE
    MIDI export. Thread: message (the song's lock is taken where the song is read or changed). */
namespace Seq::SongFile
{
/** Files larger than this are refused before parsing. */
constexpr juce::int64 maxFileBytes = MidiFileReader::maxFileBytes;
/** The bounds of the song file, the same for its writer and its reader: nothing is saved that
    could not be opened again. */
constexpr JsonLecture::Limits limits { maxFileBytes, maxFileBytes / 2 };
/** Times and lengths read from files are kept inside this many beats. */
constexpr double maxBeats = 40000.0;
/** Song length limit in bars. */
constexpr int maxBars = 10000;

/** A .mid/.midi file is imported, anything else read as a song file; false leaves the song
    unchanged and sets `error` (when not null) to the reason. */
bool load (Song& song, const juce::File& file, juce::String* error = nullptr);
/** Reads a song file; false (song unchanged, `error` set to the reason) when it is missing, too
    large, not readable JSON under the song file's bounds, or its "app" is not "Ondavell". */
bool readSongFile (Song& song, const juce::File& file, juce::String* error = nullptr);
/** Replaces the clips with one clip per part of the MIDI file, holding the part's notes and
    controllers: a part is a track with notes, or in a single-track (format 0) file a channel with
    notes; a file that sets up an MPE zone keeps its channels together. */
bool importMidi (Song& song, const juce::File& file, juce::String* error = nullptr);
/** The song file's JSON value. Caller holds the song's lock. */
juce::var toVar (const Song& song);
/** Writes the JSON text to the file through a temporary file beside it. A song whose text would
    pass the song file's bounds is refused before anything is written (the file is left as it
    was); false sets `error` (when not null) to the reason. */
bool saveSongFile (Song& song, const juce::File& file, juce::String* error = nullptr);
/** The whole song as heard, from beat 0 or from its first clip. */
bool writeMidi (Song& song, const juce::File& file, bool fromSongStart);
/** Writes heard notes and controllers (song times) as an MPE MIDI file (format 1, 480 PPQ). */
bool exportMidi (const juce::File& file, const std::vector<HeardNote>& notes,
                 const std::vector<Cc>& controllers, double from, double bpm);
/** The MPE MIDI file of exportMidi as bytes. */
juce::MemoryBlock exportMidiBytes (const std::vector<HeardNote>& notes, const std::vector<Cc>& controllers,
                                   double from, double bpm);
/** Writes bytes to a temporary file beside the target and moves it into place. */
bool replaceFile (const juce::File& file, const void* data, size_t size);
} // namespace Seq::SongFile
