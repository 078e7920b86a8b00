#include "ui/kit/SliderBinding.h"
#include "core/events/EditCounter.h"
#include "ui/style/ValueFormatter.h"
#include <cmath>

namespace
{
const juce::Identifier boundKey ("boundRow");
} // namespace

BoundRow& bindSlider (juce::Slider& s, ParamRef ref, std::function<void()> onChanged, KnobOptions o, const juce::String& tooltipEnd)
{
    const auto& d = ref.desc;
    s.onValueChange = nullptr;
    const double step = o.wholeSteps ? 1.0 : (d.step > 0.0 ? d.step : 0.0);
    s.setRange (d.minimum, d.maximum, step);
    if (! std::isnan (o.midPoint) && o.midPoint > d.minimum && o.midPoint < d.maximum)
        s.setSkewFactorFromMidPoint (o.midPoint);
    else
        s.setSkewFactor (d.skew > 0.0 ? d.skew : 1.0);
    const double resetValue = std::isnan (o.resetValue) ? d.defaultValue : o.resetValue;
    s.setDoubleClickReturnValue (! o.noReset, o.noReset ? 0.0 : resetValue);
    s.setTextValueSuffix ({});
    const juce::String unit (d.unit);
    if (o.text)
        s.textFromValueFunction = o.text;
    else
        s.textFromValueFunction = [unit, step] (double v) { return ValueFormatter::text (v, unit, step); };
    s.valueFromTextFunction = [unit] (const juce::String& t) { return ValueFormatter::parse (t, unit); };
    if (ref.read)
        s.setValue (ref.read(), juce::dontSendNotification);
    s.updateText();

    const auto sep = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    if (o.tooltip.isNotEmpty())
        s.setTooltip (tooltipEnd.isEmpty() ? o.tooltip : o.tooltip + sep + tooltipEnd);
    else if (s.getTooltip().isEmpty())
        s.setTooltip (tooltipEnd.isEmpty() ? juce::String (d.label) : juce::String (d.label) + sep + tooltipEnd);

    auto* bound = new BoundRow();
    bound->desc = d;
    bound->resetValue = resetValue;
    bound->reset = ! o.noReset;
    bound->wholeSteps = o.wholeSteps;
    bound->ownText = (bool) o.text;
    s.getProperties().set (boundKey, juce::var (bound));

    s.onValueChange = [&s, write = std::move (ref.write), hook = std::move (o.onValue), edit = o.edit,
                       onChanged = std::move (onChanged)] {
        const double v = s.getValue();
        if (! (hook && hook (v)) && write)
            write ((float) v);
        if (edit)
            EditCounter::bump();
        if (onChanged)
            onChanged();
    };
    return *bound;
}

const BoundRow* boundRow (const juce::Slider& s)
{
    return dynamic_cast<const BoundRow*> (s.getProperties()[boundKey].getObject());
}

void unbindSlider (juce::Slider& s)
{
    s.onValueChange = nullptr;
    s.textFromValueFunction = nullptr;
    s.valueFromTextFunction = nullptr;
    s.setTooltip ({});
    s.setDoubleClickReturnValue (false, 0.0);
    s.setSkewFactor (1.0, false);
    s.getProperties().remove (boundKey);
}
