/*
 * Shows one DNA parameter as a knob: the constructor ties the slider to the stored parameter,
 * paint() writes the label above it and the value text below, and resized() centres the 64 px
 * slider between the two. The binding gets a repaint callback so that the painted text can follow
 * the slider.
 */
#include "ui/dna/DNAKnob.h"
#include "engines/dna/DNAParams.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"

namespace
{
// The index is clamped to 0..9: -1 reads row 0 and 12 reads row 9.
const ParamDesc& row (int index) { return DNALayerParams::desc[(size_t) juce::jlimit (0, 9, index)]; }
} // namespace

juce::Slider::SliderLayout DNAKnob::Laf::getSliderLayout (juce::Slider& s)
{
    if (! s.isRotary())
        return SynthLAF::getSliderLayout (s);
    juce::Slider::SliderLayout layout;
    // On the 64 px slider this leaves (64 - 40) / 2 = 12 px around the face.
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
    KnobOptions options;
    options.tooltip = tooltip;
    bindKnob (slider, params.ref (index), "dna_" + juce::String (d.id), [this] { repaint(); }, std::move (options));
    slider.setName (slider.paramId);
    slider.setComponentID (slider.paramId);
    addAndMakeVisible (slider);
}

DNAKnob::~DNAKnob()
{
    // JUCE requires that no component still uses a LookAndFeel when it is deleted, so the slider
    // lets go of laf first.
    slider.setLookAndFeel (nullptr);
}

juce::String DNAKnob::texteValeur() const
{
    return slider.textFromValueFunction != nullptr ? slider.textFromValueFunction (slider.getValue()) : juce::String();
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
