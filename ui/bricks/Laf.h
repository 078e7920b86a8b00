#pragma once
#include "ui/style/SynthLAF.h"

namespace PhysiqueBriques
{
/** The physical pages' look: SynthLAF with its own horizontal slider (a thin track, the accent
    fill unless the slider's `sansRemplissage` property is true, a round thumb) and the layouts
    of the rows and knob cells. Thread: message. */
class Laf : public SynthLAF
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
};
} // namespace PhysiqueBriques
