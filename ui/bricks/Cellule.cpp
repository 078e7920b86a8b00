/*
 * Draws a captioned rotary knob and ties it to one engine parameter, or for a while to a
 * substitute row. The constructor checks the index, then calls bindRow, which hands the slider a
 * text callback, a write hook and a change callback. A move of the knob goes through these,
 * repaints the cell and reports paramIndex to the owner. Painting reads the slider back, so
 * caption, knob and value text share one source.
 */
#include "ui/bricks/Cellule.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
bool Cellule::isWholeStep (int i) noexcept
{
    using namespace PhysIdx;
    switch (i)
    {
        case saxTune: case sympRoot: case sympCount: case aTune: case aFine: case bTune: case bFine:
        case windTune: case windFine: case gtrTune: case gtrFine:
            return true;
        default:
            return false;
    }
}

Cellule::Cellule (PhysiqueEngine& e, const juce::String& prefix, std::function<void (int)> onChangeFn,
                  const juce::String& captionText, int index, double mid, const juce::String& tooltipText)
    : caption (captionText), paramIndex (index), engine (e), idPrefix (prefix), tooltip (tooltipText),
      onChange (std::move (onChangeFn)), midValue (mid)
{
    // The test comes before any binding, so with a bad index the slider is neither bound nor added
    // as a child.
    if (! isValidIndex (paramIndex))
    {
        jassertfalse;
        return;
    }
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    bindRow (nullptr);
    addAndMakeVisible (slider);
}

void Cellule::bindRow (const ParamDesc* row, float value)
{
    // The callbacks capture this and look up valueHook and valueFormatter when they run, so an
    // owner may set or replace either after binding.
    KnobOptions options;
    options.tooltip = tooltip;
    options.onValue = [this] (double v) { return valueHook && valueHook ((float) v); };
    options.text = [this] (double v) {
        return valueFormatter ? valueFormatter ((float) v) : PhysiqueUI::formater (paramIndex, (float) v);
    };
    auto changed = [this] {
        repaint();
        if (onChange)
            onChange (paramIndex);
    };
    if (row == nullptr)
    {
        options.midPoint = midValue;
        lier (slider, engine, idPrefix, paramIndex, isWholeStep (paramIndex), std::move (changed), std::move (options));
        if (slider.target != nullptr)   // the right-click end names menus only a modulatable row has
            slider.setTooltip (boundTooltip (tooltip, false));
        return;
    }
    // The reader returns a copy of value, so the knob does not follow later changes until bindRow
    // is called again. The writer is empty and the target null, which leaves valueHook as the way
    // out for an edit.
    bindKnob (slider, { *row, [value] { return value; }, {}, nullptr }, slider.paramId, std::move (changed), std::move (options));
}

void Cellule::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (inactive ? SynthUI::TEXT_LO : SynthUI::TEXT_MID);
    g.drawText (caption, 0, 0, w, 14, juce::Justification::centred, false);
    // An inactive cell returns here, so highlight has no effect on it.
    if (inactive)
    {
        g.setFont (PhysiqueUI::police (10.0f, true));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText ("no effect", 0, 78, w, 16, juce::Justification::centred, false);
        return;
    }
    const float v = (float) slider.getValue();
    g.setFont (PhysiqueUI::mono (12.0f));
    g.setColour (highlight ? SynthUI::ACCENT : SynthUI::TEXT_HI);
    g.drawText (slider.getTextFromValue (v), 0, 78, w, 16,
                juce::Justification::centred, false);
}

// The 64 px knob is centred below the 14 px caption and ends at y = 78, where paint puts the 16 px
// value text.
void Cellule::resized() { slider.setBounds ((getWidth() - 64) / 2, 14, 64, 64); }
} // namespace PhysiqueBriques
