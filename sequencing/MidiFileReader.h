#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** Reads a Standard MIDI File keeping every track's events in file order (the framework's reader
    moves note-offs before note-ons of the same tick, which turns a zero-length note into one that
    lasts until the key's next note-off). Channel messages, tempo and time-signature events and
    track and instrument names are kept, with their times in ticks; other meta events, system exclusive and system messages are
    dropped. Every length is bounded by the bytes present. Thread: any. */
namespace MidiFileReader
{
/** Files larger than this are refused. */
constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

struct Contents
{
    std::vector<std::vector<juce::MidiMessage>> tracks;
    /** The file's ticks per quarter note; 480 for a time-code file. */
    double ticksPerQuarter = 480.0;
    /** The header's format: 0 one track holding every channel, 1 parallel tracks, 2 patterns. */
    int format = 1;
};

/** False when the bytes are not a MIDI file (no header); a truncated track keeps what it holds. */
bool parse (const void* data, size_t size, Contents& out);
/** Reads and parses a file (refused above maxFileBytes); false sets `error` (when not null) to
    the reason. */
bool read (const juce::File& file, Contents& out, juce::String* error = nullptr);
} // namespace MidiFileReader
