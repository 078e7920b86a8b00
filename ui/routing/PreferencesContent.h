#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The "MEMBRANE" pane of the macro panel's menu: the membrane's opacity as a percentage, and
    the way to the window's settings place (devices, catalogue, assistant, calibration, size).
    Lives in the call-out box that shows it. Thread: message. */
class PreferencesContent : public juce::Component
{
public:
    explicit PreferencesContent (float initialValue);
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Called with the new value 0..1. */
    std::function<void (float)> onChange;
    /** Called by the Settings button (the button is hidden while unset). */
    std::function<void()> onSettings;
    juce::Label titleLabel, valueLabel;
    juce::Slider slider;
    juce::TextButton settingsButton { "Settings..." };

private:
    void showValue();
};
