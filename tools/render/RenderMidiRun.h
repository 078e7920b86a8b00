#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

class OndavellProcessor;

/** A MIDI file played through the processor offline, as the renderer and the application's batch
    run do it: every event of every track read with its time in seconds, then handed to the
    processor block by block at its sample position. Thread: the caller's (the processor is not
    running on an audio device meanwhile). */
namespace RenderMidiRun
{
/** Reads `file` as MidiFileReader reads it; false with the reason (the file named) when it cannot
    be read or is not a MIDI file. */
bool readMidi (const juce::File& file, juce::MidiMessageSequence& out, double& lengthSeconds, juce::String& error);

/** Plays the first `seconds` of `sequence` through the prepared processor in blocks of `block`
    samples at `rate`, the output discarded (the processor's state is what the run is for). */
void playDiscarded (OndavellProcessor& processor, const juce::MidiMessageSequence& sequence, double seconds,
                    double rate, int block);
} // namespace RenderMidiRun
