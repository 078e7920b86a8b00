#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>

class LiveMidiQueue;

struct _jack_client;
struct _jack_port;
struct JackLink;

/** The instrument's own JACK client: the outputs `out_1` and `out_2`, and the MIDI input
    `midi_in`, whose events go into the same live MIDI queue the ALSA inputs feed, stamped by the
    cycle's start and their frame so that the block places each one at its frame (the cycle's
    start is handed to the callback as its host time). The client (named after the
    application) exists while the device is open; opening connects the outputs to the ports of the
    chosen destination (the system playback ports by default). The rate and block size are the
    server's. A cycle that comes after one missed or more (by the server's frame time, which moves
    one period a cycle) marks the loss in the queue: the keys held from `midi_in` are then in
    doubt (LiveMidiFeed). The device also counts its cycles, the late ones (whose own work, the processor
    time its thread spent in the cycle, took longer than the period), the stalled ones (longer than
    the period by the clock only: the machine held the thread) and the server's xruns, and
    measures its load.

    Thread: message, except where a function says otherwise. */
class JackDevice : public juce::AudioIODevice
{
public:
    /** What the device measured since it opened. */
    struct Figures
    {
        juce::int64 cycles = 0, late = 0, stalled = 0, xruns = 0;
        /** Cycles that came after one or more periods the client missed, and those periods. */
        juce::int64 gaps = 0, missedPeriods = 0;
        /** A cycle's time by the clock against its period: the mean and the largest, 0..1 and more. */
        double meanLoad = 0.0, maxLoad = 0.0;
        /** The largest own work of a cycle against its period and that cycle's number (counted
            from 1), and the number of the first late cycle (0 when none was late). */
        double maxWork = 0.0;
        juce::int64 maxWorkCycle = 0, firstLate = 0;
    };

    /** `destination` is the JACK client whose audio inputs the outputs are connected to when the
        device opens; `rate` and `block` are the server's, as the last scan found them. */
    JackDevice (const juce::String& destination, double rate, int block, LiveMidiQueue* midiQueue);
    ~JackDevice() override;

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { getCurrentSampleRate() }; }
    juce::Array<int> getAvailableBufferSizes() override { return { getCurrentBufferSizeSamples() }; }
    int getDefaultBufferSize() override { return getCurrentBufferSizeSamples(); }

    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                       double sampleRate, int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override { return client != nullptr; }
    void start (juce::AudioIODeviceCallback*) override;
    void stop() override;
    bool isPlaying() override { return callback.load() != nullptr; }
    juce::String getLastError() override { return lastError; }

    int getCurrentBufferSizeSamples() override;
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override;
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override { return 0; }
    int getXRunCount() const noexcept override { return (int) xruns.load(); }

    /** True once the server has shut down under the open device. Thread: any. */
    bool serverGone() const noexcept { return gone.load(); }
    /** Prepares the callback again when the server's block size changed; true when it did. */
    bool followServer();
    /** What the device measured since it opened. Thread: any. */
    Figures figures() const noexcept;

    /** The names of the ports, as other clients see them after the client's name. */
    static constexpr const char* midiPortName = "midi_in";

private:
    friend struct JackCallbacks;
    /** One cycle of the server. Thread: audio. */
    void process (int frames);
    /** Waits (at most two seconds) until the audio thread has left the callback. */
    void waitForCycleEnd() const;
    void connectOutputs();

    juce::String destination, lastError;
    double knownRate;
    int knownBlock;
    LiveMidiQueue* queue;
    /** How long a close waits for the server to let the client go. */
    static constexpr int closeWaitMs = 3000;
    _jack_client* client = nullptr;
    JackLink* link = nullptr;
    _jack_port* outs[2] {};
    _jack_port* midiIn = nullptr;
    /** The callback, swapped by start and stop; `inside` tells them the audio thread is using it. */
    std::atomic<juce::AudioIODeviceCallback*> callback { nullptr };
    std::atomic<bool> inside { false }, gone { false };
    std::atomic<int> serverBlock { 0 };
    int preparedBlock = 0;
    /** The server's frame time the next cycle starts at when none is missed. Thread: audio. */
    std::uint32_t expectedFrame = 0;
    bool frameKnown = false;
    std::atomic<juce::int64> cycles { 0 }, late { 0 }, stalled { 0 }, xruns { 0 }, gaps { 0 }, missedPeriods { 0 };
    std::atomic<juce::int64> firstLate { 0 }, workMaxCycle { 0 };
    std::atomic<double> loadSum { 0.0 }, loadMax { 0.0 }, workMax { 0.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackDevice)
};
