#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/modulation/ModulationTarget.h"
#include <array>

class ModulatableSlider;

/** The play-controls pop-up of one parameter: the six play-control depths (timbre, pressure,
    pitch bend, velocity, mod wheel, note) and the rise and fall slews of its ModAmounts, written
    at every edit and re-read every 66 ms. Opened from a knob, it holds a weak pointer to it and
    neither writes nor re-reads once the knob is gone. Owned by its call-out box. Thread: message. */
class ModulationPopup : public juce::Component, private juce::Timer
{
public:
    explicit ModulationPopup (ModulationTarget& target, ModulatableSlider* knob = nullptr);
    ~ModulationPopup() override;

    /** Copies the record into the eight sliders, leaving alone a slider a button is held on. */
    void syncFromAmounts();
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    ModulationTarget& target;
    static constexpr int numRows = 6;
    std::array<juce::Slider, numRows> amountSliders;
    std::array<juce::Label, numRows> sourceLabels;
    std::array<juce::TextButton, numRows> zeroButtons;
    juce::Label slewLabel, riseLabel, fallLabel;
    juce::Slider riseSlider, fallSlider;

private:
    bool vivant() const;
    std::atomic<float>* amountField (int row) const;
    void notifyChanged();
    juce::Component::SafePointer<juce::Component> knob;
    bool guarded;
    juce::String titre;
};

namespace ModulationLook
{
/** The colour with each of red, green and blue c made 255 - (255 - c) / f (truncated), alpha kept. */
juce::Colour brightened (juce::Colour, float f);
/** A depth row's slider: linear, interval 0.001, editable box on the right 58 x 22, smart value
    text followed by the unit, track and thumb in the row colour. */
void setUpSlider (juce::Slider&, const ModulationTarget&, juce::Colour row, juce::Colour background, float brighten);
/** A depth row's caption and "0" button (named after the row's member), made visible children of
    parent. */
void setUpLabelAndZero (juce::Component& parent, juce::Label&, juce::TextButton&, const juce::String& member,
                            const char* caption, float fontHeight, juce::Colour captionColour, juce::Colour zeroText);
/** Whether a mouse button is held on the component right now. */
bool isHeld (const juce::Component&);
} // namespace ModulationLook
