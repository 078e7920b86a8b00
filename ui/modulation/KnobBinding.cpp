#include "ui/modulation/KnobBinding.h"
#include "core/events/EditCounter.h"
#include "ui/style/ValueFormatter.h"
#include "ui/modulation/ModulatableSlider.h"

void bindKnob (ModulatableSlider& knob, ParamRef ref, const juce::String& macroId, std::function<void()> onChanged)
{
    const auto& d = ref.desc;
    knob.onValueChange = nullptr;
    knob.setRange (d.minimum, d.maximum, d.step > 0.0 ? d.step : 0.0);
    knob.setSkewFactor (d.skew > 0.0 ? d.skew : 1.0);
    knob.setDoubleClickReturnValue (true, d.defaultValue);
    knob.setTextValueSuffix ({});
    const juce::String unit (d.unit);
    const double step = d.step;
    knob.textFromValueFunction = [unit, step] (double v) { return ValueFormatter::text (v, unit, step); };
    knob.valueFromTextFunction = [unit] (const juce::String& t) { return ValueFormatter::parse (t, unit); };
    if (ref.read)
        knob.setValue (ref.read(), juce::dontSendNotification);
    knob.updateText();

    if (macroId.isNotEmpty())
        knob.paramId = macroId;
    knob.offerMacroMenu = true;
    if (ref.amounts != nullptr)
    {
        knob.boundTarget = { d.label, d.depthUnit(), (float) -d.depthRange(), (float) d.depthRange(), ref.amounts, onChanged };
        knob.target = &knob.boundTarget;
    }
    else
    {
        knob.target = nullptr;
    }

    knob.onValueChange = [&knob, write = std::move (ref.write), onChanged] {
        if (write)
            write ((float) knob.getValue());
        EditCounter::bump();
        if (onChanged)
            onChanged();
    };
}
