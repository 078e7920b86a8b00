#include "ui/fm/FmBoundControls.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include <cmath>

void FmPotard::lier (const juce::String& captionText, int index, const juce::String& tooltip, std::function<void()> onChange)
{
    caption = captionText;
    paramIndex = juce::jlimit (0, FmParams::nombre - 1, index);
    const auto& d = FmParams::desc (paramIndex);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    bindKnob (knob, engine.params.ref (paramIndex), juce::String ("fm_") + d.id, [this, onChange]
    {
        repaint();
        if (afterChange)
            afterChange();
        if (onChange)
            onChange();
    });
    const bool continu = paramIndex == FmIdx::levelDb || paramIndex == FmIdx::glide || paramIndex == FmIdx::cutoff
                         || paramIndex == FmIdx::reso;
    knob.setRange (d.minimum, d.maximum, continu ? 0.0 : 1.0);
    knob.setSkewFactor (1.0);
    if (paramIndex == FmIdx::glide && 200.0 > d.minimum && 200.0 < d.maximum)
        knob.setSkewFactorFromMidPoint (200.0);
    knob.setDoubleClickReturnValue (true, d.defaultValue);
    knob.setValue (engine.params.get (paramIndex), juce::dontSendNotification);
    knob.setTooltip (d.modulatable ? tooltip + juce::String::fromUTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro")
                                   : tooltip);
    addAndMakeVisible (knob);
}

juce::String FmPotard::texteValeur() const { return FmUI::texteValeur (paramIndex, (float) knob.getValue()); }

void FmPotard::resized() { knob.setBounds ((getWidth() - 64) / 2, 14, 64, 64); }

void FmPotard::paint (juce::Graphics& g)
{
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (caption, 0, 0, getWidth(), 14, juce::Justification::centred, false);
    g.setFont (PhysiqueUI::mono (12.0f));
    g.setColour (SynthUI::TEXT_HI);
    g.drawText (texteValeur(), 0, 78, getWidth(), 16, juce::Justification::centred, false);
}
