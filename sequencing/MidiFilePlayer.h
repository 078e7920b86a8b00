#pragma once
#include "core/midi/MidiBatch.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <vector>

/** One note of a played MIDI file. */
struct MidiNote
{
    double start = 0.0;    ///< beats
    double length = 0.25;  ///< beats, at least 1/16
    int key = 60, velocity = 100, channel = 1;
};

/** One expression event of a played MIDI file. */
struct MidiCC
{
    double time = 0.0;   ///< beats
    int code = 74;       ///< 74 timbre, 128 channel pressure, 129 pitch bend
    int value = 0;       ///< 0..127, or 0..16383 for pitch bend
    int channel = 1;
};

/** Plays a Standard MIDI File into the block's MIDI buffer on its own clock at the file's tempo,
    with its notes' pressure, timbre and pitch bend on the file's channels. The processor owns two:
    the take player (started only by the offline preview renderer) and the demo player (jouerDemo).

    The notes and events are kept sorted by time (notes also by their end), so a block finds its
    events by binary search instead of walking the whole file.

    Thread: loadFile, requestStart and requestStop on the message thread; processBlock, allNotesOff
    and stopFromAudio on the audio thread (which only try-locks `lock`). */
class MidiFilePlayer
{
public:
    MidiFilePlayer();

    /** One sounding note. */
    struct ActiveNote { juce::uint8 key = 0; int channel = 1; };

    /** Replaces the contents with the file's; false (contents kept) when it is not a readable MIDI
        file. Does not start or stop the player. Thread: message. */
    bool loadFile (const juce::File& file);

    /** Asks the audio thread to end every sounding note and stop at the next block (playing goes
        off at once). Thread: message. */
    void requestStop() noexcept;
    /** Asks the audio thread to start playing from this beat at its next block. Thread: message. */
    void requestStart (double beat = 0.0) noexcept;
    /** The demo stop rule: stops at once, keeping the position where the last block started. Thread: audio. */
    void stopFromAudio() noexcept;

    /** Adds the block's events to the buffer. The play head is accepted and never followed: the
        player runs on its own clock. Thread: audio. */
    void processBlock (juce::MidiBuffer& buffer, juce::AudioPlayHead* playHead, int numSamples, double sampleRate) noexcept;
    /** Room for `bytes` bytes of one block's events over blocks of up to `maxBlock` samples.
        Thread: message; allocates. */
    void reserve (int bytes, int maxBlock) { batch.reserve (bytes, maxBlock); }
    /** A note-off for every sounding note at this sample; the list is emptied. Thread: audio. */
    void allNotesOff (juce::MidiBuffer& buffer, int sampleOffset) noexcept;

    /** Guards the lists between loading and playing. */
    juce::CriticalSection lock;
    std::vector<MidiNote> notes;    ///< sorted by start (file order among equal starts)
    std::vector<MidiCC> events;     ///< sorted by time (file order among equal times)
    juce::String path;
    double length = 16.0;           ///< beats, rounded up to whole bars
    int beatsPerBar = 4;
    std::atomic<float> bpm { 120.0f };
    std::atomic<bool> playing { false };
    std::atomic<bool> stopRequest { false };
    /** Beats: where the next block starts, and where the last processed block started (for display). */
    std::atomic<double> position { 0.0 }, lastStart { 0.0 };
    double pending = -1.0;
    std::vector<ActiveNote> sounding;
    double blockStart = 0.0, blockEnd = 0.0, samplesPerBeat = 0.0;

    /** Notes that can sound at once; further note-ons are still sent but not tracked. */
    static constexpr size_t maxSounding = 1024;

private:
    /** The block's events, in the order they are found, added to the block together. */
    MidiBatch batch;
    void scheduleBlock (int numSamples, double sampleRate) noexcept;
    void endSounding (int sampleOffset) noexcept;

    std::vector<int> byEnd;   ///< note indices sorted by end
    double playLength = 16.0; ///< `length` as read under the lock by the last scheduled block
    std::atomic<bool> startRequest { false };
    std::atomic<double> startBeat { 0.0 };
};
