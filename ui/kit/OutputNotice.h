#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The strip across the window that says the audio output does not play (no device
    open, or the device has gone away), with a button to the device settings. It shows only while
    OutputStatus has a problem and follows its changes. Thread: message. */
class OutputNotice : public juce::Component, private juce::ChangeListener
{
public:
    static constexpr int height = 30;

    OutputNotice();
    ~OutputNotice() override;

    /** Opens the device settings from the button; unset, the button opens OutputStatus's. */
    std::function<void()> onOpenSettings;
    /** Called when it shows or hides, so the parent can lay out again. */
    std::function<void()> onVisibilityChange;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label message;
    juce::TextButton settingsButton { "Audio/MIDI Settings..." };

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void follow();
};
