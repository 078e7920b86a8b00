#pragma once
#include "ui/modulation/ModulatableSlider.h"

/** A knob that knows when a change comes from the user's own press, drag, wheel or typed text,
    rather than from a macro or a program. Thread: message. */
class GestureKnob : public ModulatableSlider
{
public:
    /** True while the knob handles a press, a wheel turn or a typed value of the user. */
    bool inGesture() const { return isMouseButtonDown (true) || wheeling || typing; }

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    double getValueFromText (const juce::String&) override;

private:
    bool wheeling = false, typing = false;
};
