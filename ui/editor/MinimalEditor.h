#pragma once
#include <juce_audio_utils/juce_audio_utils.h>

class OndavellProcessor;

/** The window shown until the full editor exists: the product name, an on-screen keyboard that
    plays the instrument, and the master level. Thread: message. */
class MinimalEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit MinimalEditor (OndavellProcessor&);
    ~MinimalEditor() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;

    OndavellProcessor& processor;
    juce::MidiKeyboardComponent keyboard;
    float levelL = 0.0f, levelR = 0.0f;
};
