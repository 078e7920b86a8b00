/*
 * Connects a slider to one engine parameter. lier fills the options the caller left open from the
 * parameter's own description, then passes them to bindKnob with a reference to the stored value.
 * ecrire is the direct write by index, and boundTooltip builds the hint text.
 */
#include "ui/bricks/Liaison.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/PhysicalStartValues.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/kit/Utf8.h"
#include <cmath>

namespace PhysiqueBriques
{
bool isValidIndex (int paramIndex) noexcept { return paramIndex >= 0 && paramIndex < PhysiqueParams::nombre; }

bool lier (ModulatableSlider& slider, PhysiqueEngine& engine, const juce::String& idPrefix, int paramIndex, bool entier,
           std::function<void()> onChanged, KnobOptions options)
{
    jassert (isValidIndex (paramIndex));
    // jassert does nothing in a release build, so this test is what keeps a bad index away from
    // desc and ref below.
    if (! isValidIndex (paramIndex))
        return false;

    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    options.wholeSteps = options.wholeSteps || entier;
    // NaN stands for "no reset value given", so zero remains a usable reset value.
    if (std::isnan (options.resetValue))
        options.resetValue = PhysicalStartValues::depart (engine.getModele(), paramIndex);
    if (! options.text)
        options.text = [paramIndex] (double v) { return PhysiqueUI::formater (paramIndex, (float) v); };
    if (options.tooltip.isEmpty() && slider.getTooltip().isEmpty())
        options.tooltip = rowTooltip (PhysiqueParams::desc (paramIndex));
    // options is moved from here, so its defaults must be filled in above.
    bindKnob (slider, engine.params.ref (paramIndex), idPrefix + PhysiqueParams::desc (paramIndex).id,
              std::move (onChanged), std::move (options));
    slider.setName (slider.paramId);
    return true;
}

juce::String boundTooltip (const juce::String& tooltip, bool separatorAlone)
{
    if (tooltip.isEmpty() && ! separatorAlone)
        return rightClickEnd;
    return tooltip + utf8 (" \xc2\xb7 ") + rightClickEnd;
}

void ecrire (PhysiqueEngine& engine, int paramIndex, double value) noexcept
{
    engine.params.set (paramIndex, (float) value);
}
} // namespace PhysiqueBriques
