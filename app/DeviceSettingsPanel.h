#pragma once
#include <juce_audio_utils/juce_audio_utils.h>

/** The content of the Audio/MIDI settings dialog: the framework's device selector (device type,
    device, rate, block size, the MIDI inputs with their switches), always as tall as what it shows,
    so the dialog grows when a device type shows more rows (JACK) and the MIDI list never falls
    below its edge. Taller than the screen allows, it scrolls. Thread: message. */
class DeviceSettingsPanel : public juce::Component, private juce::ChangeListener
{
public:
    explicit DeviceSettingsPanel (juce::AudioDeviceManager&);
    ~DeviceSettingsPanel() override;

    /** Opens the dialog (not modal) over the application's windows. */
    static void open (juce::AudioDeviceManager&);

    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** Lets the selector take its natural height and sizes the panel to it. */
    void fit();

    static constexpr int width = 560;
    juce::AudioDeviceManager& manager;
    juce::AudioDeviceSelectorComponent selector;
    juce::Viewport viewport;
    bool fitting = false;
};
