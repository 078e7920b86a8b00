#pragma once
#include "sequencing/SeqSong.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace Seq
{
class Engine;

/** What the song engine hears played: the queue the block's capture fills, the history of played
    notes with their gestures (for capture), and, while the engine records, the notes held on each
    channel and stored into the song as they end.

    Thread: pushInput on the audio thread; everything else on the message thread. */
class InputRecorder
{
public:
    explicit InputRecorder (Engine& owner);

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
    int recordClipId = -1;

    /** Takes every queued input event. Thread: message. */
    void readInput();
    /** One queued input event into the history and, while recording, the song. Thread: message. */
    void take (const InEvent& e);
    /** Ends recording; held notes are stored up to the current block position. Thread: message. */
    void finishRecording();

    /** Queues one input event, as the block's capture does (false when the queue is full). Thread: audio. */
    bool pushInput (const InEvent& e) noexcept;

private:
    std::array<Held, 17> held;
    std::array<Committed, 17> committed;
    std::array<std::array<ExprAt, 3>, 17> lastExpr;

    /** Stores the held note of a channel ending at timeline time t. */
    void commit (int channel, double t);
    void addPointToCommitted (int channel, double beat, int kind, int value);

    Engine& engine;
    std::unique_ptr<InEvent[]> inputQueue;
    std::atomic<int> inputRead { 0 }, inputWrite { 0 };
};
} // namespace Seq
