#pragma once
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/SynthLAF.h"

struct DNALayerParams;

/** One play parameter of the DNA layer: its label, a modulatable rotary knob bound to the row
    (bindKnob) and the value text below (14 + 64 + 16 px). Every move stores the clamped value
    into the layer's parameter; a right-click offers the parameter's modulation. Thread: message. */
class DNAKnob : public juce::Component
{
public:
    /** The knob's look: the rotary face 40 x 40 in the middle of the slider, no text box. */
    class Laf : public SynthLAF
    {
    public:
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    DNAKnob (DNALayerParams& params, int index, const juce::String& tooltip);
    ~DNAKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The value text shown under the knob. */
    juce::String texteValeur() const;

    DNALayerParams& params;
    const int index;
    Laf laf;
    ModulatableSlider slider;
};
