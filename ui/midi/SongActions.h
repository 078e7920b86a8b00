#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The batch run's song actions, which need only the processor:
    "song-open:FILE" loads a song file or a MIDI file into the processor's song. Thread: message. */
namespace SongActions
{
const juce::StringArray& names();
/** Runs one action; false with `error` set to the reason when it was refused. */
bool run (OndavellProcessor&, const juce::String& name, const juce::String& arg, juce::StringArray& lines, juce::String& error);
} // namespace SongActions
