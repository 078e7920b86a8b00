#pragma once
#include "ui/modulation/ModulatableSlider.h"

/** The depth pop-up of one LFO or envelope of a knob's parameter: a slider over the target's
    depth range, written at every change. It holds a weak pointer to its knob and writes nothing,
    nor reads the binding, once the knob is gone. Owned by its call-out box. Thread: message. */
class ModulatableSlider::LfoDepthBox : public juce::Component
{
public:
    LfoDepthBox (ModulationTarget& target, int index, bool isEnv, ModulatableSlider* knob = nullptr);
    void paint (juce::Graphics&) override;
    void resized() override;

    ModulationTarget& target;
    const int index;
    const bool isEnv;
    std::atomic<float>* depth;
    juce::Colour colour;
    juce::Slider slider;

private:
    bool vivant() const { return ! guarded || knob != nullptr; }
    juce::Component::SafePointer<ModulatableSlider> knob;
    bool guarded;
};

/** The range pop-up of one macro mapping of a knob: a two-value slider over the knob's range,
    "Invert" and "Remove". Opening it maps the knob with the range shown: the mapping's own range,
    or for a new mapping the knob's whole range, not inverted. Owned by its call-out box; does
    nothing once the knob is gone. Thread: message. */
class ModulatableSlider::MacroRangeBox : public juce::Component
{
public:
    MacroRangeBox (ModulatableSlider& knob, int macroIndex);
    /** Maps the knob to the macro with the slider's range (swapped when inverted). */
    void commit();
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Component::SafePointer<ModulatableSlider> knob;
    const int macroIndex;
    juce::Slider rangeSlider;
    juce::TextButton invertButton { "Invert" };
    juce::TextButton removeButton { "Remove" };
};
