#include "ui/bricks/Liaison.h"
#include "engines/physical/PhysiqueEngine.h"

namespace PhysiqueBriques
{
const char* const finInfobulle = "right-click: LFO, Envelope, Play controls, Macro";

juce::String infobulle (const juce::String& tooltip, bool separateurSeul)
{
    if (tooltip.isEmpty() && ! separateurSeul)
        return finInfobulle;
    return tooltip + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + finInfobulle;
}

bool indexValide (int paramIndex) noexcept { return paramIndex >= 0 && paramIndex < PhysiqueParams::nombre; }

bool lier (ModulatableSlider& slider, ModulationTarget& target, PhysiqueEngine& engine,
           const juce::String& idPrefix, int paramIndex, bool entier)
{
    jassert (indexValide (paramIndex));
    if (! indexValide (paramIndex))
        return false;

    const auto& d = PhysiqueParams::desc (paramIndex);
    slider.onValueChange = nullptr;
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setRange (d.minimum, d.maximum, entier ? 1.0 : 0.0);
    slider.setDoubleClickReturnValue (true, engine.depart (paramIndex));
    slider.setValue (engine.params.get (paramIndex), juce::dontSendNotification);

    const float span = (float) (d.maximum - d.minimum);
    target.name = d.label;
    target.unit = d.unit;
    target.modMin = -span;
    target.modMax = span;
    target.amounts = &engine.params.mods[(size_t) paramIndex];
    target.onChanged = nullptr;
    slider.target = &target;

    slider.paramId = idPrefix + d.id;
    slider.setName (slider.paramId);
    return true;
}

void ecrire (PhysiqueEngine& engine, int paramIndex, double value) noexcept
{
    engine.params.set (paramIndex, (float) value);
}
} // namespace PhysiqueBriques
