#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/realtime/LiveMidiFeed.h"
#include "core/realtime/LiveMidiQueue.h"

/** Plays the processor on the open audio device, in place of the framework's player: the MIDI
    inputs (every enabled ALSA input, and the JACK device's port) push into a lock-free queue, and
    each block takes its events from it (LiveMidiFeed), so no event waits on a lock or is dropped
    because a block came late.

    It prepares the processor when the device starts and releases it when it stops; a block larger
    than the one prepared is played in parts. While the processor's callback lock is held elsewhere
    (a host's suspend), the block is silent and its events wait for the next one.

    Thread: message, except where a function says otherwise. */
class LivePlayer : public juce::AudioIODeviceCallback, public juce::MidiInputCallback
{
public:
    LivePlayer();
    ~LivePlayer() override;

    /** The processor to play (null: silence). Called while the player is not a device callback. */
    void setProcessor (juce::AudioProcessor* processor);

    /** The queue the MIDI sources push into. Thread: any. */
    LiveMidiQueue& queue() noexcept { return midiQueue; }
    /** The blocks' side of the queue (its counters). Thread: any. */
    const LiveMidiFeed& feed() const noexcept { return midiFeed; }

    /** Stamps and queues an ALSA input's message. Thread: the MIDI input's. */
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

    /** Thread: audio. */
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;

    /** The clock of the queue's stamps, in seconds. Thread: any. */
    static double now() noexcept { return juce::Time::getMillisecondCounterHiRes() * 0.001; }

private:
    void playPart (float* const* outputs, int numOutputs, int offset, int samples, double start) noexcept;

    LiveMidiQueue midiQueue;
    LiveMidiFeed midiFeed { midiQueue };
    juce::AudioProcessor* processor = nullptr;
    bool prepared = false;
    double rate = 0.0;
    int block = 0;
    juce::AudioBuffer<float> scratch;
    juce::MidiBuffer midi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LivePlayer)
};
