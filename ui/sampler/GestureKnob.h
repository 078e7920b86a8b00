#pragma once
#include "ui/modulation/ModulatableSlider.h"

/** A knob that knows when a change comes from the user's own press, drag, wheel or typed text,
    rather than from a macro or a program. Thread: message. */
class GestureKnob : public ModulatableSlider
{
public:
    /** True while the knob handles a press, a wheel turn or a typed value of the user. */
    bool enGeste() const { return isMouseButtonDown (true) || roulette || saisie; }

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    double getValueFromText (const juce::String&) override;

private:
    bool roulette = false, saisie = false;
};
