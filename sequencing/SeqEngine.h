#pragma once
#include "core/midi/MidiBatch.h"
#include "sequencing/SeqSong.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace Seq
{
/** Plays the song as MPE MIDI inside the audio callback (own or host transport, loop, count-in,
    a member channel 2..16 per note, auditions, metronome) and records what is played.

    Thread: processBlock, renderClick and the private audio helpers on the audio thread; preview,
    record, readInput, take, commit and finishRecording on the message thread. The transport
    settings are atomics the MIDI page writes. */
class Engine
{
public:
    explicit Engine (Song& songToPlay);
    ~Engine();

    //==============================================================================
    // Playback.
    std::atomic<bool> metronome { false }, loop { false }, followHost { false };
    std::atomic<int> countInBars { 1 };
    int recordTrack = 0;
    Song* song;
    std::atomic<bool> playing { false }, recording { false }, hostPlaying { false };
    std::atomic<bool> restart { false }, allOff { false };
    std::atomic<double> position { 0.0 }, blockPosition { 0.0 }, bpm { 120.0 };
    std::atomic<int> countIn { 0 };

    /** One scheduled song note. */
    struct Active
    {
        double start = 0.0, end = 0.0, gestureEnd = 0.0, maxLength = 0.0;
        int channel = 2, pitch = 60, track = 0, clipId = 0, noteId = 0;
        bool ended = false;
    };
    /** One MIDI member channel's allocation state. */
    struct ChannelUse
    {
        double freeAt = -1e18;
        juce::uint32 lastUse = 0;
        int previewLeft = 0;
        int previewPitch = -1;
    };

    /** The block's events as they are scheduled, added to the block together. */
    MidiBatch batch;
    static constexpr int maxActive = 256;
    std::vector<Active> active;
    std::array<ChannelUse, 17> channels {};
    juce::uint32 useCounter = 0;
    bool running = false, blockRunning = false;
    double nextBlockStart = 0.0, scheduledTo = 0.0, blockStart = 0.0, blockEnd = 0.0;
    double sampleRate = 44100.0, clockMs = 0.0;
    double clickPhase = 0.0, clickFreq = 1000.0;
    int clickLeft = 0;

    /** The block's work: transport, input capture, scheduling under a try-lock of the song,
        auditions. Returns the song position of the block. Thread: audio. */
    double processBlock (juce::MidiBuffer& buffer, int numSamples, double processorRate,
                         juce::AudioPlayHead* playHead) noexcept;
    /** Adds the metronome click of the block (set up by processBlock) to every channel. Thread: audio. */
    void renderClick (juce::AudioBuffer<float>& out, int numSamples) noexcept;

    /** Queues an audition note; dropped when fewer than two of the 64 slots are free. Thread: message. */
    void preview (int pitch, int velocity) noexcept;

    // Audio-thread parts of the block, public for the tests.
    void startNote (MidiBatch& buffer, Note& note, int clipId, int numSamples, double t, double maxLength,
                    double blockStartBeat, double blockEndBeat, double beatsPerSample) noexcept;
    int allocate (double t) noexcept;
    void allNotesOff (MidiBatch& buffer, int sampleOffset) noexcept;
    void playPreviews (MidiBatch& buffer, int numSamples) noexcept;

    //==============================================================================
    // Recording.
    struct InEvent { double beat = -1e9, ms = 0.0; juce::uint8 bytes[3] {}; int size = 0; };
    struct ExprAt { double beat = 0.0, ms = 0.0; int kind = -1, value = 0; };
    struct Played
    {
        double onMs = 0.0, offMs = -1.0, onBeat = 0.0, offBeat = -1e9;
        int pitch = 60, velocity = 100, channel = 1;
        std::vector<ExprAt> gestures;
    };
    struct Held { bool open = false; double start = 0.0; int pitch = 60, velocity = 100; std::vector<Expr> gestures; };
    struct Committed { int clipId = -1, noteId = -1; double start = 0.0, end = 0.0; };

    static constexpr int inputCapacity = 16384;
    static constexpr size_t maxPlayed = 512;
    std::vector<Played> played;
    std::array<Held, 17> held;
    std::array<Committed, 17> committed;
    std::array<std::array<ExprAt, 3>, 17> lastExpr;
    int recordClipId = -1;
    std::atomic<bool> songChanged { false };

    /** The record control. Thread: message. */
    void record();
    /** Takes every queued input event. Thread: message. */
    void readInput();
    /** One queued input event into the history and, while recording, the song. Thread: message. */
    void take (const InEvent& e);
    /** Stores the held note of a channel ending at timeline time t. Thread: message. */
    void commit (int channel, double t);
    /** Ends recording; held notes are stored up to the current block position. Thread: message. */
    void finishRecording();

    /** Queues one input event, as the block's capture does (false when the queue is full). Thread: audio. */
    bool pushInput (const InEvent& e) noexcept;

private:
    void scheduleSegment (MidiBatch& buffer, int n, double p, double s, double e, double bps) noexcept;
    void sendPoint (MidiBatch& buffer, int channel, const Expr& point, int sample) noexcept;
    int sampleAt (double t, int n, double bps) const noexcept;
    void captureInput (const juce::MidiBuffer& buffer, double bps) noexcept;
    void addPointToCommitted (int channel, double beat, int kind, int value);

    std::unique_ptr<InEvent[]> inputQueue;
    std::atomic<int> inputRead { 0 }, inputWrite { 0 };

    struct PreviewRequest { int pitch = 60, velocity = 100; };
    static constexpr int previewCapacity = 64;
    std::array<PreviewRequest, previewCapacity> previewQueue {};
    std::atomic<int> previewRead { 0 }, previewWrite { 0 };

    double clickStartFreq = 1000.0;
    double songBeats = 64 * 4.0;   // the song's length, read under the try-lock
};
} // namespace Seq
