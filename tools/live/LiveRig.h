#pragma once
// Two JACK clients around a JACK instrument (ours or a peer's): a player that writes a score's MIDI
// events into the instrument's MIDI input at their frames, and a recorder that takes two of its
// outputs from the same frame on. Both place what they do by the server's frame time of the cycle
// (the recorder runs after the instrument, which runs after the player), so the recording's first
// frame is the score's time 0, and a cycle a client misses leaves a gap where it was rather than
// shifting what follows. While the score plays it counts the server's xruns and samples the
// server's DSP load. Used by the live test area and by ondavell-live-play (bench/live.sh).
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <limits>
#include <vector>

struct _jack_client;
struct _jack_port;

namespace live
{
class LiveRig
{
public:
    struct Event
    {
        juce::int64 frame;
        juce::uint8 bytes[3];
        int size;
    };

    ~LiveRig();
    /** Opens the two clients; `why` says what failed. */
    bool open (juce::String& why);
    /** Waits (at most `ms`) until every port in `ports` exists on the server. */
    bool waitForPorts (const juce::StringArray& ports, int ms);
    /** Connects the player to the port `midiIn` and the ports `left` and `right` to the recorder. */
    bool connect (const juce::String& midiIn, const juce::String& left, const juce::String& right, juce::String& why);
    /** The same for a client with the ports midi_in, out_1 and out_2 (the application's). */
    bool connect (const juce::String& client, juce::String& why)
    {
        return connect (client + ":midi_in", client + ":out_1", client + ":out_2", why);
    }
    /** A signal the player sends to a process at a score frame, from its own cycle (after writing
        that cycle's events): a program stopped and let go on again at exact cycles. */
    struct Signal
    {
        juce::int64 frame;
        int pid, number;
    };
    /** The signals the next play sends. */
    void signalAt (std::vector<Signal> list) { signals = std::move (list); }

    /** Plays `events` from a frame about half a second ahead, recording `frames` frames from it. */
    void play (std::vector<Event> events, juce::int64 frames);
    /** Waits (at most `ms`) until the recording is whole, sampling the server's DSP load. */
    bool waitDone (int ms);
    /** The server's DSP load while the score played, in percent: mean and largest sample. */
    double meanLoad() const noexcept { return loadCount > 0 ? loadSum / loadCount : 0.0; }
    double maxLoad() const noexcept { return loadMax; }

    /** The score's frame the server is at now: negative before the score's first frame, and
        `notStarted` until the player has placed it. Thread: any. */
    juce::int64 scoreFrame() const noexcept;
    static constexpr juce::int64 notStarted = std::numeric_limits<juce::int64>::min();

    int rate() const noexcept { return sampleRate; }
    int period() const noexcept { return blockSize; }
    /** The recording, channel 0 and 1. */
    const std::vector<float>& recorded (int channel) const { return take[(size_t) channel]; }
    /** The server's xruns while the score played; events the player wrote late. */
    juce::int64 xrunsWhilePlaying() const noexcept { return xruns.load(); }
    juce::int64 lateEvents() const noexcept { return late.load(); }
    /** Whether the score's event i (in the order played) was written late, in a later cycle than
        its own (a cycle the player missed): read once the recording is whole. */
    bool wasLate (size_t i) const noexcept { return i < lateMarks.size() && lateMarks[i] != 0; }

private:
    friend struct RigCallbacks;
    void playCycle (int frames);
    void recordCycle (int frames);

    _jack_client* player = nullptr;
    _jack_client* recorder = nullptr;
    _jack_port* midiOut = nullptr;
    _jack_port* ins[2] {};
    int sampleRate = 0, blockSize = 0;
    std::vector<Event> score;
    std::vector<char> lateMarks;
    std::vector<Signal> signals;
    size_t next = 0, nextSignal = 0;
    std::vector<float> take[2];
    std::atomic<bool> armed { false }, done { false };
    std::atomic<juce::int64> xruns { 0 }, late { 0 };
    /** The server's frame time of the score's first frame (-1 before the player set it). */
    std::atomic<juce::int64> anchor { -1 };
    /** Frames between the cycle the player starts in and the score's first frame. */
    juce::int64 lead = 0;
    double loadSum = 0.0, loadMax = 0.0;
    int loadCount = 0;
};
} // namespace live
