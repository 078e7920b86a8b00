#pragma once
#include "core/midi/MidiBatch.h"
#include "sequencing/InputRecorder.h"
#include "sequencing/SeqSong.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <vector>

namespace Seq
{
/** Plays the song as MPE MIDI inside the audio callback (own or host transport, loop, count-in,
    a member channel 2..16 per note, auditions, metronome) and records what is played.

    Thread: processBlock, renderClick and the private audio helpers on the audio thread; preview,
    record and the recorder (InputRecorder) on the message thread. The transport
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
    /** What is played: the input queue, the history and, while recording, the held notes. */
    InputRecorder recorder { *this };
    int recordTrack = 0;
    std::atomic<bool> songChanged { false };

    /** The record control. Thread: message. */
    void record();

    /** x brought into the loop [ls, le) once it has passed le (as it is when the loop is empty). */
    static double wrapIntoLoop (double x, double ls, double le) noexcept;

private:
    void scheduleSegment (MidiBatch& buffer, int n, double p, double s, double e, double bps) noexcept;
    void sendPoint (MidiBatch& buffer, int channel, const Expr& point, int sample) noexcept;
    int sampleAt (double t, int n, double bps) const noexcept;
    void captureInput (const juce::MidiBuffer& buffer, double bps) noexcept;

    struct PreviewRequest { int pitch = 60, velocity = 100; };
    static constexpr int previewCapacity = 64;
    std::array<PreviewRequest, previewCapacity> previewQueue {};
    std::atomic<int> previewRead { 0 }, previewWrite { 0 };

    double clickStartFreq = 1000.0;
    double songBeats = 64 * 4.0;   // the song's length, read under the try-lock
};
} // namespace Seq
