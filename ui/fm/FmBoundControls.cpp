/*
 * Binds a captioned knob to one engine parameter and paints the caption and value text around the
 * slider. A move repaints the text first, then runs afterChange, then the onChange given to lier.
 */
#include "ui/fm/FmBoundControls.h"
#include "engines/fm/FmEngine.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

void FmKnob::lier (const juce::String& captionText, int index, const juce::String& tooltip, std::function<void()> onChange)
{
    caption = captionText;
    // An index out of range is clamped before desc and ref use it: -1 binds parameter 0.
    paramIndex = juce::jlimit (0, FmParams::nombre - 1, index);
    const auto& d = FmParams::desc (paramIndex);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    KnobOptions options;
    options.wholeSteps = ! (paramIndex == FmIdx::levelDb || paramIndex == FmIdx::glide || paramIndex == FmIdx::cutoff
                            || paramIndex == FmIdx::reso);
    options.tooltip = tooltip;
    // afterChange is looked up at each move, so it may be set after lier; onChange is copied into
    // the callback here.
    bindKnob (knob, engine.params.ref (paramIndex), juce::String ("fm_") + d.id, [this, onChange]
    {
        repaint();
        if (afterChange)
            afterChange();
        if (onChange)
            onChange();
    }, std::move (options));
    addAndMakeVisible (knob);
}

juce::String FmKnob::texteValeur() const { return knob.textFromValueFunction != nullptr ? knob.textFromValueFunction (knob.getValue()) : juce::String(); }

// The 64 px knob starts under the 14 px caption and ends at 78, where paint puts the value, so
// these numbers change together.
void FmKnob::resized() { knob.setBounds ((getWidth() - 64) / 2, 14, 64, 64); }

void FmKnob::paint (juce::Graphics& g)
{
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (caption, 0, 0, getWidth(), 14, juce::Justification::centred, false);
    g.setFont (PhysiqueUI::mono (12.0f));
    g.setColour (SynthUI::TEXT_HI);
    g.drawText (texteValeur(), 0, 78, getWidth(), 16, juce::Justification::centred, false);
}
