#pragma once
#include "core/midi/MidiPreparation.h"
#include "core/realtime/KeyboardQueue.h"
#include "sequencing/ArpData.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include <juce_audio_basics/juce_audio_basics.h>

class OndavellProcessor;

/** The MIDI stage of the audio road: the incoming MIDI prepared (MidiPreparation), the on-screen
    keys drained in, the held notes published, then the note sources in order: the song engine,
    the demo stop rule, the demo and take players, the per-channel MPE table, the arpeggiator and
    the re-sent expression of its notes. Owns the sources and their work buffers; writes the
    processor's MPE table and channel-1 controllers, and appends to its note-sources tap.
    Thread: built and prepared on the message thread; runStage on the audio thread. */
class NoteSources
{
public:
    explicit NoteSources (OndavellProcessor& processor) noexcept : processor (processor) {}

    /** Gives every buffer that trades places with the block's MIDI the same room, so none grows
        on the audio thread. Thread: message (audio stopped; allocates). */
    void prepare (int blockSize);

    /** The whole MIDI stage on one block, in place. Thread: audio. */
    void runStage (juce::MidiBuffer& midi, int n, double sampleRate) noexcept;

    /** The arpeggiator's settings, written by the ARP page, preset loads and the state reader. */
    ArpData arpData;
    /** The arpeggiator: switched on, its output becomes the block's MIDI. */
    ArpeggiatorEngine arpEngine;
    /** The take player (started only by the offline preview renderer), the song and its engine,
        the demo player. */
    MidiFilePlayer takePlayer;
    Seq::Song song;
    Seq::Engine songEngine { song };
    MidiFilePlayer demoPlayer;
    /** The on-screen keyboards' notes, queued by their state's listener for the audio thread. */
    KeyboardNoteQueue keyboardQueue;
    /** The song position of the current block (beats), written by the song step. */
    double songPosition = 0.0;

private:
    friend struct RoadAccess;

    /** The note sources, in the road's order, into the block's MIDI. */
    void run (juce::MidiBuffer& midi, int n, double sampleRate) noexcept;
    /** Applies the block's events to the per-channel MPE table and the channel-1 controllers. */
    void updateMpeTable (const juce::MidiBuffer& midi) noexcept;
    /** The arpeggiator at the host tempo (120 BPM without one), then, while it is on, the
        re-sending of each member channel's pressure, timbre and bend after every note-on. */
    void runArpeggiator (juce::MidiBuffer& midi, int n, double sampleRate, juce::AudioPlayHead* playHead) noexcept;

    OndavellProcessor& processor;
    /** Incoming-MIDI state: timbre tracking, channel-1 spreading and their work buffers. */
    MidiPreparation midiPrep;
    /** The block's MIDI with the re-sent expression, reserved in prepare. */
    juce::MidiBuffer reexpressMidi;

    JUCE_DECLARE_NON_COPYABLE (NoteSources)
};
