#include "ui/dna/DNAKnob.h"
#include "engines/dna/DNAParams.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
const ParamDesc& row (int index) { return DNALayerParams::desc[(size_t) juce::jlimit (0, 9, index)]; }
} // namespace

juce::Slider::SliderLayout DNAKnob::Laf::getSliderLayout (juce::Slider& s)
{
    if (! s.isRotary())
        return SynthLAF::getSliderLayout (s);
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { (s.getWidth() - 40) / 2, (s.getHeight() - 40) / 2, 40, 40 };
    return layout;
}

DNAKnob::DNAKnob (DNALayerParams& p, int i, const juce::String& tooltip) : params (p), index (juce::jlimit (0, 9, i))
{
    const auto& d = row (index);
    setName ("dnaKnob_" + juce::String (d.id));
    slider.setLookAndFeel (&laf);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setRange (d.minimum, d.maximum, 0.0);
    const double mid = index == 0 ? -6.0 : index == 6 ? 300.0 : index == 8 ? 1000.0 : std::nan ("");
    if (! std::isnan (mid))
        slider.setSkewFactor (std::log (0.5) / std::log ((mid - d.minimum) / (d.maximum - d.minimum)));
    slider.setDoubleClickReturnValue (true, d.defaultValue);
    slider.setValue (params.value[(size_t) index].load(), juce::dontSendNotification);
    slider.setTooltip (tooltip + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro")));
    target.name = d.label;
    target.unit = d.unit;
    target.modMin = (float) -(d.maximum - d.minimum);
    target.modMax = (float) (d.maximum - d.minimum);
    target.amounts = &params.mod[(size_t) index];
    slider.target = &target;
    slider.paramId = "dna_" + juce::String (d.id);
    slider.setName (slider.paramId);
    slider.setComponentID (slider.paramId);
    slider.onValueChange = [this]
    {
        const auto& r = row (index);
        params.value[(size_t) index].store (juce::jlimit ((float) r.minimum, (float) r.maximum, (float) slider.getValue()));
        repaint();
    };
    addAndMakeVisible (slider);
}

DNAKnob::~DNAKnob()
{
    slider.setLookAndFeel (nullptr);
}

juce::String DNAKnob::texteValeur() const
{
    return DNATabTextes::valeur (row (index).unit, (float) slider.getValue());
}

void DNAKnob::paint (juce::Graphics& g)
{
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (row (index).label, 0, 0, getWidth(), 14, juce::Justification::centred, false);
    g.setFont (SynthUI::valueFont());
    g.setColour (SynthUI::TEXT_HI);
    g.drawText (texteValeur(), 0, 78, getWidth(), 16, juce::Justification::centred, false);
}

void DNAKnob::resized()
{
    slider.setBounds ((getWidth() - 64) / 2, 14, 64, 64);
}
