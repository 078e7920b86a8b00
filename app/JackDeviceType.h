#pragma once
#include <juce_audio_devices/juce_audio_devices.h>

class LiveMidiQueue;

/** The "JACK" device type of the application's device manager, in place of the framework's (which
    has no MIDI): its devices are JackDevice. A device is named after the JACK client its outputs
    go to; the list holds every client with audio inputs, the system playback first. A scan opens
    a short-lived client without starting a server, so an absent server costs nothing and says
    nothing. Thread: message. */
class JackDeviceType : public juce::AudioIODeviceType
{
public:
    /** `midiQueue` receives the events of the devices' MIDI input. */
    explicit JackDeviceType (LiveMidiQueue* midiQueue);

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames = false) const override;
    int getDefaultDeviceIndex (bool forInput) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    /** True when the last scan reached a server. */
    bool serverFound() const noexcept { return found; }

private:
    LiveMidiQueue* queue;
    juce::StringArray names;
    double rate = 48000.0;
    int block = 256;
    bool found = false;
};
