#include "ui/bricks/Cellule.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
bool Cellule::pasEntier (int i) noexcept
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

Cellule::Cellule (PhysiqueEngine& engine, const juce::String& idPrefix, std::function<void (int)> onChange,
                  const juce::String& captionText, int index, double midValue, const juce::String& tooltip)
    : caption (captionText), paramIndex (index)
{
    if (! lier (slider, modTarget, engine, idPrefix, paramIndex, pasEntier (paramIndex)))
        return;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    const auto& d = PhysiqueParams::desc (paramIndex);
    if (midValue > d.minimum && midValue < d.maximum)
        slider.setSkewFactorFromMidPoint (midValue);
    slider.setTooltip (infobulle (tooltip, false));

    slider.onValueChange = [this, &engine, onChange = std::move (onChange)] {
        const float v = (float) slider.getValue();
        if (! (valueHook && valueHook (v)))
            ecrire (engine, paramIndex, v);
        repaint();
        if (onChange)
            onChange (paramIndex);
    };
    addAndMakeVisible (slider);
}

void Cellule::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (inactive ? SynthUI::TEXT_LO : SynthUI::TEXT_MID);
    g.drawText (caption, 0, 0, w, 14, juce::Justification::centred, false);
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
    g.drawText (valueFormatter ? valueFormatter (v) : PhysiqueUI::formater (paramIndex, v), 0, 78, w, 16,
                juce::Justification::centred, false);
}

void Cellule::resized() { slider.setBounds ((getWidth() - 64) / 2, 14, 64, 64); }
} // namespace PhysiqueBriques
