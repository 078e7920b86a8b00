#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include "instrument/SongParts.h"

/** The MIDI page's views shown alone over the processor's song, without the editor:
    "midi/lanes" (the arrangement with its track header), "midi/pianoroll" (the piano roll on the
    first clip), "midi/drums" (the same in drum-grid mode with every drum row) and "midi/bend"
    (the piano roll showing its BEND lane). They stand in for the MIDI page until it places these
    views. Thread: message. */
namespace MidiViewPages
{
bool handles (const juce::String& page);
juce::StringArray names();
/** The page's component over the processor's song and engine; null for a name it does not handle. */
std::unique_ptr<juce::Component> build (const juce::String& page, SongParts);
} // namespace MidiViewPages
