#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The "MEMBRANE" pane of the macro panel's menu: the membrane's opacity as a percentage.
    Lives in the call-out box that shows it. Thread: message. */
class PreferencesContent : public juce::Component
{
public:
    explicit PreferencesContent (float initialValue);
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Called with the new value 0..1. */
    std::function<void (float)> onChange;
    juce::Label titleLabel, valueLabel;
    juce::Slider slider;

private:
    void showValue();
};
