#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include "instrument/SongParts.h"

/** The batch run's song actions, which need only the processor's song:
    "song-open:FILE" loads a song file or a MIDI file into the processor's song; "song-save:OUT"
    saves it (a song file, or a MIDI file for .mid/.midi); "song-export:OUT" writes the whole song
    as a MIDI file; "song-new" empties it; "take-song:N" stores the whole song as take N (1..5)
    of the current preset, on the MIDI page only. Thread: message. */
namespace SongActions
{
const juce::StringArray& names();

/** The shown MIDI page's own document commands, when there is one: the actions then go through
    them, so the page shows what it would after the same command by hand. Each returns whether
    it worked and leaves its status text in `status`. */
struct Document
{
    std::function<bool (const juce::File&, juce::String& status)> open, save;
    std::function<void()> newSong;
    /** Stores the whole song as take `slot` (0..4) of the current preset. */
    std::function<bool (int slot, juce::String& status)> storeSong;
};

/** Runs one action; false with `error` set to the reason when it was refused. */
bool run (SongParts, const juce::String& name, const juce::String& arg, juce::StringArray& lines, juce::String& error,
          const Document& page = {});
} // namespace SongActions
